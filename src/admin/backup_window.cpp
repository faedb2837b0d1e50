// The backup window's two actions.
#include "admin/backup_window.h"

#include <QDir>
#include <QFileInfo>
#include <QStatusBar>
#include <QVBoxLayout>

#include "admin/backup_files.h"
#include "app/settings.h"
#include "app/windows/progress_counter.h"
#include "ui/interaction.h"

namespace admin {

// Both buttons are made not auto-default, so pressing Enter in the modal dialog presses neither;
// each click runs its action through a lambda bound to this window.
BackupWindow::BackupWindow(app::ProgressCounter& counter, std::function<void()> endProgram, QWidget* parent)
    : QDialog(parent), counter_(counter), endProgram_(std::move(endProgram)) {
  setObjectName("backupWindow");
  setWindowTitle("Salvare - Restaurare");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  backupButton_ = new QPushButton("Salveaza baza de date");
  backupButton_->setObjectName("backupButton");
  backupButton_->setToolTip("Salveaza toate datele programului.");
  restoreButton_ = new QPushButton("Restaureaza baza de date");
  restoreButton_->setObjectName("restoreButton");
  restoreButton_->setToolTip("Sterge toate datele programului si le inlocuieste cu o salvare anterioara.");
  for (QPushButton* button : {backupButton_, restoreButton_}) {
    button->setMinimumHeight(40);
    button->setAutoDefault(false);
    layout->addWidget(button);
  }
  auto* status = new QStatusBar;
  status->setSizeGripEnabled(false);
  status->showMessage("ESC - Iesire");
  layout->addWidget(status);
  connect(backupButton_, &QPushButton::clicked, this, [this] { backup(); });
  connect(restoreButton_, &QPushButton::clicked, this, [this] { restore(); });
}

// The counter is hidden on both paths, after a normal return and before rethrowing, so a failed
// backup or restore never leaves it shown and the caller still receives the error.
void BackupWindow::withCounter(const QString& caption, const std::function<void()>& work) {
  counter_.caption()->setText(caption);
  counter_.showOver(this);
  try {
    work();
  } catch (...) {
    counter_.hideFrom(this);
    throw;
  }
  counter_.hideFrom(this);
}

void BackupWindow::backup() {
  QString path =
      ui::interaction().saveFileName("Unde salvam arhiva ?", app::programFolder(), "Arhiva Varnela (*.vrz)", "vrz");
  if (path.isEmpty()) return;
  // The extension is added before the checks below, so the Data-folder test and the replace
  // question see the final name: "D:/copii/luni" becomes "D:/copii/luni.vrz".
  if (QFileInfo(path).suffix().isEmpty()) path += ".vrz";
  if (insideDataFolder(path, app::programFolder())) {
    ui::interaction().message(
        "Salvarea nu poate fi pusa in folderul Data, pe care il salveaza!\r\n"
        "Alegeti alt folder.",
        "Error", 0);
    return;
  }
  // Only the answer "DA" lets an existing archive be replaced; any other answer ends the backup
  // with nothing written.
  if (QFileInfo::exists(path) &&
      ui::interaction().message("Vreti sa inlocuiti salvarea " + QDir::toNativeSeparators(path) + "?", "Warning", 1) !=
          "DA")
    return;
  // The old archive is replaced only by a complete new one (written beside
  // it and renamed into place), never deleted first.
  std::vector<ArchiveSource> files = backupSources(app::programFolder());
  // Stays false whenever the work throws, so the success message below appears only after
  // saveBackup returned normally.
  bool saved = false;
  ui::guarded([&] {
    withCounter("Salvez starea actuala...", [&] {
      saveBackup(path, files, [this](int index, int count) {
        // Every progress call sets the counter's maximum to `count` before the position, so the
        // bar follows the archive's own count of files.
        app::ProgressCounter::maximumPosition() = count;
        counter_.setPosition(index);
      });
    });
    saved = true;
  });
  // The window closes whether or not the backup succeeded; only the message depends on `saved`.
  close();
  if (saved) ui::interaction().message("Salvare incheiata cu succes !", "Information", 0);
}

void BackupWindow::restore() {
  QString path = ui::interaction().openFileName("Indicati salvarea precedenta Varnela", app::programFolder(),
                                                "Salvari Varnela (*.vrz)");
  if (path.isEmpty()) return;
  // The picked file is checked again, since a name typed into the dialog may not exist.
  if (!QFileInfo::exists(path)) {
    ui::interaction().message("Salvarea " + QDir::toNativeSeparators(path) + " nu exista !", "Error", 0);
    return;
  }
  try {
    withCounter("Restaurez baza de date...", [&] {
      restoreBackup(path, app::programFolder(), [this](int position, int count) {
        app::ProgressCounter::maximumPosition() = count;
        counter_.setPosition(position);
      });
    });
  } catch (const std::exception& error) {
    // A refused archive changed nothing, so the program goes on.
    ui::interaction().errorBox(QString::fromUtf8(error.what()) +
                               "\r\nNu s-a restaurat nimic: datele au ramas neschimbate.");
    return;
  }
  // The success message is shown before the window closes and `endProgram_` runs, so the user is
  // told to restart before the program ends.
  ui::interaction().message("Restaurare incheiata cu succes !\r\nPorniti din nou programul!", "Information", 0);
  close();
  endProgram_();
}

}  // namespace admin
