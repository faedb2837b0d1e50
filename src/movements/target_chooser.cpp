// The target unit chooser.
#include "movements/target_chooser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/windows/input_helpers.h"
#include "ui/field_label.h"
#include "ui/interaction.h"

namespace movements {

TargetChooser::TargetChooser(QWidget* parent) : QDialog(parent) {
  setObjectName("targetChooser");
  setWindowTitle("Transfer Fisa");
  setModal(true);
  unitBox_ = new QComboBox;
  unitBox_->setObjectName("unitBox");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ui::fieldLabel("Transfera in gestiunea", unitBox_));
  layout->addWidget(unitBox_);
  // The pick is taken from unitBox_ by the caller through list() after choose returns true.
  auto* move = new QPushButton("TRANSFERA FISA");
  move->setObjectName("moveButton");
  auto* cancel = new QPushButton("RENUNT");
  cancel->setObjectName("cancelButton");
  auto* buttons = new QHBoxLayout;
  // With auto-default off, no button becomes the dialog's default, so Enter does not trigger
  // either button.
  for (QPushButton* button : {move, cancel}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);
  // Moving goes through confirm, which can refuse; cancelling rejects directly.
  connect(move, &QPushButton::clicked, this, [this] { confirm(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TargetChooser::choose() {
  // Reset on every call so an earlier confirmation does not carry over. The result comes from this
  // flag, which only confirm sets.
  accepted_ = false;
  ui::interaction().runDialog(*this);
  return accepted_;
}

void TargetChooser::confirm() {
  // A card moved to a blank unit name would be out of every list's reach.
  if (unitBox_->currentText().trimmed().isEmpty()) return app::showInputError("Alegeti un Beneficiar!", unitBox_);
  // Reached only when the unit text is not blank; choose then reports true.
  accepted_ = true;
  accept();
}

}  // namespace movements
