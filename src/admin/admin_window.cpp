// The administrator window: settings, password change, unlocking.
#include "admin/admin_window.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

#include "admin/password.h"
#include "admin/password_prompt.h"
#include "app/column_fit.h"
#include "app/settings.h"
#include "app/windows/input_helpers.h"
#include "ui/enter_moves_focus.h"
#include "ui/interaction.h"

namespace admin {

using app::readIniString;
using app::showInputError;
using app::writeIniString;
using app::writeRegistryValue;

namespace {

// Creates a line edit under a caption label in `form` and returns it. The label is made the edit's
// buddy, so the caption's shortcut moves focus to the edit. The object name lets the field be
// found by name.
QLineEdit* addField(QFormLayout* form, const QString& caption, const char* name) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  auto* label = new QLabel(caption);
  label->setBuddy(edit);
  form->addRow(label, edit);
  return edit;
}

}  // namespace

// Builds the window top to bottom: the general fields with their defaults, the password group, the
// unlock box, the data-check button and a status line. The signal wiring comes last, once every
// widget it names exists.
AdminWindow::AdminWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("adminWindow");
  setWindowTitle("Administrator program");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel("GENERAL");
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  layout->addWidget(heading);
  auto* general = new QFormLayout;
  institutionEdit_ = addField(general, "Denumire institutie", "institutionEdit");
  // A default that stays only until loadSettings finds a non-empty stored name.
  institutionEdit_->setText(kSampleInstitution);
  abbreviationEdit_ = addField(general, "Prescurtare Nota de Receptie", "abbreviationEdit");
  abbreviationEdit_->setText("N.I.R.");
  layout->addLayout(general);

  auto* group = new QGroupBox(" Schimbare parola  ");
  group->setToolTip("Schimbarea parolei administrator.");
  auto* passwords = new QFormLayout(group);
  newPasswordEdit_ = addField(passwords, "Parola noua", "newPasswordEdit");
  repeatPasswordEdit_ = addField(passwords, "Inca odata", "repeatPasswordEdit");
  // Both password fields hide what is typed and accept at most 32 characters.
  for (QLineEdit* edit : {newPasswordEdit_, repeatPasswordEdit_}) {
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(32);
  }
  changePasswordButton_ = new QPushButton("&Schimba parola");
  changePasswordButton_->setObjectName("changePasswordButton");
  changePasswordButton_->setToolTip("Inlocuieste parola veche cu cea scrisa acum.");
  changePasswordButton_->setAutoDefault(true);  // Enter on the focused button presses it
  passwords->addRow(changePasswordButton_);
  layout->addWidget(group);

  unlockedBox_ = new QCheckBox("PROGRAM DEBLOCAT");
  unlockedBox_->setObjectName("unlockedBox");
  unlockedBox_->setToolTip("Va da dreptul de a modifica date.");
  layout->addWidget(unlockedBox_);
  auto* check = new QPushButton("Verificare date");
  check->setObjectName("dataCheckButton");
  check->setToolTip("Verifica daca tabelele si contoarele se potrivesc intre ele.");
  // Not auto-default, so Enter pressed while this button has focus does not start the data check.
  check->setAutoDefault(false);
  layout->addWidget(check);
  connect(check, &QPushButton::clicked, this, [this] {
    // Until setDataCheck has supplied a function, the button does nothing.
    if (dataCheck_) ui::guarded(dataCheck_);
  });
  auto* status = new QStatusBar;
  status->setSizeGripEnabled(false);
  status->showMessage("ESC - Iesire din Administrare");
  layout->addWidget(status);

  // Enter in the first password field moves to the second, and Enter there moves to the button.
  // Because that button is auto-default, one more Enter presses it.
  ui::enterMovesFocus(newPasswordEdit_, repeatPasswordEdit_);
  ui::enterMovesFocus(repeatPasswordEdit_, changePasswordButton_);
  connect(changePasswordButton_, &QPushButton::clicked, this, [this] { ui::guarded([this] { changePassword(); }); });
  // Signal forwarded to signal: every toggle emits unlockedChanged with the new state, whether it
  // comes from a click or from setUnlocked.
  connect(unlockedBox_, &QCheckBox::toggled, this, &AdminWindow::unlockedChanged);
}

void AdminWindow::loadSettings() {
  QString name = readIniString("SETARI", "DENUMIRE");
  // An empty or missing stored value leaves the field's current text, so the built-in default
  // survives.
  if (!name.isEmpty()) institutionEdit_->setText(name);
  QString abbreviation = readIniString("SETARI", "DENUMREC");
  if (!abbreviation.isEmpty()) abbreviationEdit_->setText(abbreviation);
}

void AdminWindow::changePassword() {
  // The checks run in a fixed order: a mismatch first (the error goes to the button), then a
  // character that cannot be stored (the error goes to the first field). Nothing is written until
  // both pass.
  if (newPasswordEdit_->text() != repeatPasswordEdit_->text()) {
    showInputError("Nu ati scris parola noua la fel in cele doua casute !", changePasswordButton_);
    ui::interaction().beep();
    return;
  }
  if (std::optional<QString> bad = app::unstorableCharacter(newPasswordEdit_->text())) {
    showInputError(*bad, newPasswordEdit_);
    return;
  }
  if (!newPasswordEdit_->text().isEmpty()) {
    // A non-empty password is stored transformed under "Erori". Both fields are then cleared so
    // the password does not stay on screen.
    writeRegistryValue("Erori", transformPassword(newPasswordEdit_->text()));
    ui::interaction().message("Parola a fost schimbata cu succes!", "Information", 0);
    newPasswordEdit_->clear();
    repeatPasswordEdit_->clear();
    return;
  }
  // Reached only when both fields are empty. The stored password is cleared only on the answer
  // "DA"; any other answer leaves it as it was.
  QString answer = ui::interaction().message(
      QString(24, QLatin1Char(' ')) + "ATENTIE !\r\nDoriti sa dezactivati parola ?", "Warning", 1);
  if (answer == "DA") writeRegistryValue("Erori", QString());
}

void AdminWindow::done(int result) {
  // The INI file holds Windows-1250 text: a character it cannot hold keeps
  // the window open on that field, nothing written.
  for (QLineEdit* edit : {institutionEdit_, abbreviationEdit_}) {
    // The fields are checked in order, and the first bad one takes focus. Returning here skips
    // both the writes and QDialog::done, so the window stays open.
    if (std::optional<QString> bad = app::unstorableCharacter(edit->text())) {
      edit->setFocus();
      showInputError(*bad, edit);
      return;
    }
  }
  ui::guarded([this] {
    writeIniString("SETARI", "DENUMIRE", institutionEdit_->text());
    writeIniString("SETARI", "DENUMREC", abbreviationEdit_->text());
  });
  QDialog::done(result);
}

void AdminWindow::enterAsAdministrator() {
  // When the program is already unlocked, the window opens at once with no prompt.
  if (unlocked()) {
    ui::interaction().runDialog(*this);
    return;
  }
  std::optional<QString> typed = askPassword("IDENTIFICARE ADMIN", "PAROLA :");
  // A cancelled prompt returns silently.
  if (!typed) return;
  if (!isAdministratorPassword(*typed)) {
    ui::interaction().message("PAROLA INCORECTA !", "Error", 0);
    return;
  }
  // Ticking the box emits unlockedChanged. The window is not opened on this path, so reaching the
  // settings takes another call once the program is unlocked.
  setUnlocked(true);
}

}  // namespace admin
