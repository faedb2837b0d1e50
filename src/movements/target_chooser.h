// The target unit chooser ("Transfer Fisa"): picks the unit a whole card moves to. The
// caller fills the list before choose and reads its text after a true result.
#pragma once

#include <QComboBox>
#include <QDialog>

namespace movements {

class TargetChooser : public QDialog {
  Q_OBJECT
 public:
  explicit TargetChooser(QWidget* parent = nullptr);

  bool choose();
  void confirm();  // "TRANSFERA FISA"; refused while no unit is chosen
  QComboBox* list() const { return unitBox_; }

 private:
  QComboBox* unitBox_;
  bool accepted_ = false;
};

}  // namespace movements
