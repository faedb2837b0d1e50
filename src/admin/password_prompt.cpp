// The password prompt.
#include "admin/password_prompt.h"

#include <QStatusBar>
#include <QVBoxLayout>

#include "ui/enter_moves_focus.h"
#include "ui/interaction.h"

namespace admin {

// Builds the dialog once, and prepare() resets it for each use. The dialog is modal, so the window
// behind it waits until OK or Renunt closes it.
PasswordPrompt::PasswordPrompt(QWidget* parent) : QDialog(parent) {
  setObjectName("passwordPrompt");
  setWindowTitle("AUTENTIFICARE");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  prompt_ = new QLabel(this);
  prompt_->setObjectName("promptLabel");
  field_ = new QLineEdit(this);
  field_->setObjectName("passwordEdit");
  field_->setEchoMode(QLineEdit::Password);
  // The buddy lets the label's shortcut, when its text carries one, move focus to the field.
  prompt_->setBuddy(field_);
  ok_ = new QPushButton("OK", this);
  ok_->setObjectName("okButton");
  ok_->setToolTip("Verifica Parola.");
  ok_->setDefault(true);
  cancel_ = new QPushButton("Renunt", this);
  cancel_->setObjectName("cancelButton");
  cancel_->setToolTip("Renunt la autentificare.");
  auto* status = new QStatusBar(this);
  status->showMessage("ESC - Renunt");
  status->setSizeGripEnabled(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addWidget(prompt_);
  layout->addWidget(field_);
  layout->addLayout(buttons);
  layout->addWidget(status);
  // Enter in the field moves to OK, which a second Enter presses.
  ui::enterMovesFocus(field_, ok_);
  // OK accepts and Renunt rejects. Escape also rejects a QDialog, which is why the status line
  // names it.
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void PasswordPrompt::prepare(const QString& caption, const QString& prompt) {
  setWindowTitle(caption);
  prompt_->setText(prompt);
  // Cleared so that a password typed for an earlier question is neither shown nor sent again.
  field_->clear();
  field_->setFocus();
}

// The question goes through ui::interaction().askText with the same caption and prompt, not
// through a PasswordPrompt made here.
std::optional<QString> askPassword(const QString& caption, const QString& prompt) {
  return ui::interaction().askText(caption, prompt);
}

}  // namespace admin
