// Backup and restore of the whole Data folder ("Salvare - Restaurare").
#pragma once

#include <QDialog>
#include <QPushButton>
#include <functional>

namespace app {
class ProgressCounter;
}

namespace admin {

class BackupWindow : public QDialog {
  Q_OBJECT
 public:
  // `endProgram` ends the program after a restore.
  BackupWindow(app::ProgressCounter& counter, std::function<void()> endProgram, QWidget* parent = nullptr);

  // The two buttons: a backup of the Data folder into an archive the user
  // names, and a restore from one (which then ends the program).
  void backup();
  void restore();

  QPushButton* backupButton() const { return backupButton_; }
  QPushButton* restoreButton() const { return restoreButton_; }

 private:
  // Runs `work` with the counter shown over this window, disabled meanwhile.
  void withCounter(const QString& caption, const std::function<void()>& work);
  app::ProgressCounter& counter_;
  std::function<void()> endProgram_;
  QPushButton *backupButton_, *restoreButton_;
};

}  // namespace admin
