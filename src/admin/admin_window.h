// The administrator window ("Administrator program").
//
// Holds the institution name and the receipt-note abbreviation (loaded at
// start-up, saved on every close), the password change, and the check box
// "PROGRAM DEBLOCAT" whose state is the program's unlocked state.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace admin {

class AdminWindow : public QDialog {
  Q_OBJECT
 public:
  explicit AdminWindow(QWidget* parent = nullptr);

  static constexpr char kSampleInstitution[] = "SCOALA GIMNAZIALA NR. 1";

  // The institution and the abbreviation from the INI file; a stored value
  // replaces a field only when not empty.
  void loadSettings();
  // The values other windows print.
  QString institution() const { return institutionEdit_->text(); }
  QString receiptAbbreviation() const { return abbreviationEdit_->text(); }
  // Administrator access (the main window's " Admin", F10): this window
  // when the program is unlocked; otherwise the password prompt, and the
  // program unlocked when the password matches ("PAROLA INCORECTA !" when not).
  void enterAsAdministrator();
  bool unlocked() const { return unlockedBox_->isChecked(); }

  // "Schimba parola": the new password, typed twice, replaces the old one
  // (an empty one switches the password off after a confirmation).
  void changePassword();
  // "Verificare date" runs `check`, set by the program.
  void setDataCheck(std::function<void()> check) { dataCheck_ = std::move(check); }
  // Ticks or clears "PROGRAM DEBLOCAT", which applies the unlocked state.
  void setUnlocked(bool unlocked) { unlockedBox_->setChecked(unlocked); }

  QLineEdit* institutionEdit() const { return institutionEdit_; }
  QLineEdit* newPasswordEdit() const { return newPasswordEdit_; }
  QLineEdit* repeatPasswordEdit() const { return repeatPasswordEdit_; }
  QLineEdit* abbreviationEdit() const { return abbreviationEdit_; }
  QPushButton* changePasswordButton() const { return changePasswordButton_; }
  QCheckBox* unlockedBox() const { return unlockedBox_; }

 signals:
  // "PROGRAM DEBLOCAT" was ticked or cleared: the unlocked state is now `unlocked`.
  void unlockedChanged(bool unlocked);

 protected:
  void done(int result) override;  // every close saves the two settings

 private:
  QLineEdit *institutionEdit_, *abbreviationEdit_, *newPasswordEdit_, *repeatPasswordEdit_;
  QPushButton* changePasswordButton_;
  QCheckBox* unlockedBox_;
  std::function<void()> dataCheck_;
};

}  // namespace admin
