// The backup window's questions, messages and the end of the program after a
// restore.
#include <QFile>

#include "admin/backup_window.h"
#include "app/windows/progress_counter.h"
#include "shell_fixture.h"

namespace program::testing {
namespace {

// Checks the backup window's dialogs and results, with `script` answering the file dialogs and
// message boxes in the order they are queued. Backup writes an archive to the place chosen in the
// save dialog, adding ".vrz" when no extension was typed, and asks before replacing an existing
// archive. Restore copies the archived data back and calls the end callback, which counts calls in
// `ended`. A target inside the Data folder, a missing archive and a damaged archive are each
// refused, leaving the data files as they were.
class BackupWindowTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    QDir().mkpath(app::dataFolder());
    // The ledger file holds "ledger" so that a restore can be checked by its content.
    write(app::dataFolder() + "/Gestiuni.dbf", "ledger");
    // The archive name the window produces when "salvare" is typed without an extension.
    archive = home.filePath("salvare.vrz");
  }
  static void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // An ASSERT inside a void helper returns from the helper only, not from the test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  static QByteArray read(const QString& path) {
    QFile file(path);
    // An unreadable file reads as "<missing>", so a comparison fails plainly instead of matching
    // an empty expectation.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
  app::ProgressCounter counter;
  int ended = 0;
  // The window is built from `counter` and from a lambda over `ended`. Members are built in
  // declaration order, so those two must come first.
  admin::BackupWindow window{counter, [this] { ++ended; }};
  QString archive;
};

TEST_F(BackupWindowTest, BackupThenRestoreEndsTheProgram) {
  // The name is typed without an extension; the exists check below shows ".vrz" was added.
  script.answerSaveFile(home.filePath("salvare"));  // typed without extension
  script.answerMessage("OK");
  window.backup();
  EXPECT_EQ(script.shown().back().text, "Salvare incheiata cu succes !");
  EXPECT_EQ(script.shown()[0].text, "Unde salvam arhiva ?");
  ASSERT_TRUE(QFile::exists(archive));
  // After the backup the counter is hidden again and the window is enabled again.
  EXPECT_TRUE(counter.isHidden());
  EXPECT_TRUE(window.isEnabled());

  // The ledger is changed so that the restore's effect can be seen.
  write(app::dataFolder() + "/Gestiuni.dbf", "changed");
  script.answerOpenFile(archive);
  script.answerMessage("OK");
  window.restore();
  EXPECT_EQ(script.shown().back().text, "Restaurare incheiata cu succes !\r\nPorniti din nou programul!");
  EXPECT_EQ(read(app::dataFolder() + "/Gestiuni.dbf"), "ledger");
  // The end callback runs exactly once after a successful restore.
  EXPECT_EQ(ended, 1);
}

TEST_F(BackupWindowTest, ReplacingAnArchiveAsksFirst) {
  write(archive, "old archive");
  script.answerSaveFile(archive);
  // "NU" to the replace question leaves the old archive untouched.
  script.answerMessage("NU");
  window.backup();
  EXPECT_EQ(script.shown().back().text, "Vreti sa inlocuiti salvarea " + QDir::toNativeSeparators(archive) + "?");
  EXPECT_EQ(script.shown().back().kind, "Warning");
  EXPECT_EQ(read(archive), "old archive");
  // An empty path is a cancelled dialog; no message is queued because nothing is shown.
  script.answerSaveFile(QString());  // cancelled: nothing at all
  window.backup();
}

// A backup into the Data folder, or a folder below it, is refused before
// anything is written.
TEST_F(BackupWindowTest, BackupInsideTheDataFolderIsRefused) {
  QDir().mkpath(app::dataFolder() + "/sub");
  // The second target goes through "sub/../sub", so the refusal must hold after the path is
  // normalised.
  for (const QString& target : {app::dataFolder() + "/salvare.vrz", app::dataFolder() + "/sub/../sub/salvare"}) {
    script.answerSaveFile(target);
    script.answerMessage("OK");
    window.backup();
    ASSERT_FALSE(script.shown().empty());
    EXPECT_EQ(script.shown().back().text,
              "Salvarea nu poate fi pusa in folderul Data, pe care il salveaza!\r\n"
              "Alegeti alt folder.");
    EXPECT_EQ(script.shown().back().kind, "Error");
  }
  // Only the ledger remains and the sub-folder is empty: nothing was written for either target.
  EXPECT_EQ(QDir(app::dataFolder()).entryList(QDir::Files), QStringList{"Gestiuni.dbf"});
  EXPECT_TRUE(QDir(app::dataFolder() + "/sub").isEmpty());
}

TEST_F(BackupWindowTest, MissingOrDamagedArchiveChangesNothing) {
  script.answerOpenFile(home.filePath("nu.vrz"));
  script.answerMessage("OK");
  window.restore();
  EXPECT_EQ(script.shown().back().text,
            "Salvarea " + QDir::toNativeSeparators(home.filePath("nu.vrz")) + " nu exista !");
  EXPECT_EQ(script.shown().back().kind, "Error");
  // Writes a file that restore treats as damaged, per the check after the call.
  write(archive, QByteArray::fromHex("01000000 0d000000") + "Data\\X.dbf");
  script.answerOpenFile(archive);
  // The damaged archive is reported in an error box, which expectErrorBox takes in place of a
  // message answer.
  script.expectErrorBox();
  window.restore();
  EXPECT_TRUE(script.shown().back().text.contains("damaged"));
  EXPECT_EQ(read(app::dataFolder() + "/Gestiuni.dbf"), "ledger");
  // A failed restore does not end the program and leaves the window enabled.
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(window.isEnabled());
}

}  // namespace
}  // namespace program::testing
