// The administrator lock: unlocking, locking, the prompt, closing.
#include <QTest>
#include <QTimer>

#include "admin/password.h"
#include "program/shell.h"
#include "shell_fixture.h"

namespace program::testing {
namespace {

// Drives the administrator lock through a shown main window, with each prompt and message answered
// in advance on the fixture's scripted interaction, which records every prompt it shows. Each test
// gets a fresh shell, built after the fixture has pointed VARNELA_HOME and the registry file into
// a temporary home. Unlocked state is read from whether the receipts button is enabled. Answers
// must be queued before the press that uses them, and the fixture's TearDown fails a test that
// leaves any unused.
class UnlockTest : public ShellFixture {
 protected:
  void SetUp() override {
    // The base SetUp runs first so the shell is built only after the environment and registry file
    // point into the temporary home.
    ShellFixture::SetUp();
    shell = std::make_unique<program::Shell>();
    shell->mainWindow().show();
    shell->mainWindow().activateWindow();  // shortcuts work in the active window
    // Without an active window the key clicks in the tests below would reach nothing, so the test
    // stops here instead.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shell->mainWindow()));
  }
  MainWindow& main() { return shell->mainWindow(); }
  bool unlocked() { return main().button("receiptsButton")->isEnabled(); }
  void pressAdmin() { main().button("adminButton")->click(); }
  std::unique_ptr<program::Shell> shell;
};

TEST_F(UnlockTest, NoPasswordEmptyEntryUnlocksThenOpensTheWindow) {
  // With no stored password an empty entry unlocks, and the prompt is the only thing shown.
  script.answerText(QString());
  pressAdmin();
  EXPECT_TRUE(unlocked());
  for (const char* name : {"movementsButton", "reportsButton", "backupButton"})
    EXPECT_TRUE(main().button(name)->isEnabled());
  EXPECT_TRUE(main().adminShowsUnlockedPicture());
  ASSERT_EQ(script.shown().size(), 1u);
  EXPECT_EQ(script.shown()[0].kind, "IDENTIFICARE ADMIN");
  EXPECT_EQ(script.shown()[0].text, "PAROLA :");
  // Once unlocked, pressing the admin button opens a dialog instead of asking again; the answer
  // here checks that dialog's object name.
  script.answerDialog([](QDialog& dialog) { return dialog.objectName() == "adminWindow"; });
  pressAdmin();
  EXPECT_EQ(script.shown().back().what, "runDialog");
}

TEST_F(UnlockTest, SetPasswordRefusesEmptyAndWrongEntries) {
  // The stored value is the transformed form of "abc", and every wrong entry also shows an error
  // whose OK must be queued.
  app::writeRegistryValue("Erori", admin::transformPassword("abc"));
  // "ABC" shows the comparison keeps case, and "abcd" shows a longer entry with the right start is
  // still refused.
  for (const char* typed : {"", "ABC", "abcd"}) {
    script.answerText(QString(typed));
    script.answerMessage("OK");
    pressAdmin();
    EXPECT_FALSE(unlocked()) << typed;
    EXPECT_EQ(script.shown().back().text, "PAROLA INCORECTA !");
    EXPECT_EQ(script.shown().back().kind, "Error");
  }
  script.answerText(QString("abc"));
  // The same prompt is reached through the keyboard shortcut instead of a click.
  QTest::keyClick(&main(), Qt::Key_F10);  // F10 is " Admin"
  EXPECT_TRUE(unlocked());
}

TEST_F(UnlockTest, CancelChangesNothingAndClearingLocksAgain) {
  // std::nullopt stands for cancelling the prompt: nothing is unlocked and nothing further is
  // shown.
  script.answerText(std::nullopt);
  pressAdmin();
  EXPECT_FALSE(unlocked());
  EXPECT_EQ(script.shown().size(), 1u);
  // setUnlocked unlocks with no prompt; clicking the unlocked box then locks again and swaps the
  // picture back.
  shell->admin().setUnlocked(true);
  EXPECT_TRUE(unlocked());
  shell->admin().unlockedBox()->click();
  EXPECT_FALSE(unlocked());
  EXPECT_FALSE(main().adminShowsUnlockedPicture());
}

TEST_F(UnlockTest, ClosingAsksAndOnlyDaCloses) {
  // Neither answer closes the window, and each one gets the same closing question with the same
  // buttons value.
  for (const char* answer : {"NU", "RENUNT"}) {
    script.answerMessage(answer);
    QTest::keyClick(&main(), Qt::Key_Escape);
    EXPECT_TRUE(main().isVisible()) << answer;
    ASSERT_FALSE(script.shown().empty());
    EXPECT_EQ(script.shown().back().text, "Vreti sa inchideti programul?");
    EXPECT_EQ(script.shown().back().kind, "Confirmation");
    EXPECT_EQ(script.shown().back().buttons, 1);
  }
  script.answerMessage("DA");
  // The exit button asks the same question, and only this answer hides the window.
  main().button("exitButton")->click();
  EXPECT_FALSE(main().isVisible());
}

// After a restore the program ends without the closing question, whatever
// windows are open.
TEST_F(UnlockTest, EndAfterRestoreAsksNothing) {
  // Both timers fire once the event loop below starts; the five-second one ends it with 1 only if
  // endAfterRestore did not end it first with 0.
  QTimer::singleShot(0, &Shell::endAfterRestore);
  QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });  // the program kept running
  EXPECT_EQ(QApplication::exec(), 0);
  // gtest streams the message only on failure, so front() is reached only when something was
  // shown.
  EXPECT_TRUE(script.shown().empty()) << script.shown().front().text.toStdString();
}

// The dashed separator counts as one of the eight items, and the Admin and Iesire captions keep
// their leading space.
TEST_F(UnlockTest, ReportsMenuHoldsEightItemsInOrder) {
  QStringList captions;
  for (QAction* action : main().reportsMenu()->actions()) captions << action->text();
  EXPECT_EQ(captions, QStringList({"Inventar", "Intrari - Iesiri", "-------------------------------------",
                                   "Centralizator Note de Receptie", "Obiecte de Inventar", "Raport Lunar Varnela",
                                   "Raport Valoric Cumulativ", "Lista de inventariere"}));
  QStringList tips;
  for (const char* name :
       {"receiptsButton", "movementsButton", "reportsButton", "adminButton", "backupButton", "exitButton"})
    tips << main().button(name)->text() + "|" + main().button(name)->toolTip();
  EXPECT_EQ(tips, QStringList({"Receptii|Note de Receptie.", "Fise.Miscari|Fise produse. Iesiri si transferuri.",
                               "Rapoarte|Rapoarte.", " Admin|Administrare program.",
                               "Salvare|Salvare - Restaurare baza de date.", " Iesire|Inchide program."}));
}

}  // namespace
}  // namespace program::testing
