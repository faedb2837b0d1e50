// The administrator window: settings and the password change.
#include <QPushButton>
#include <QTest>

#include "admin/admin_window.h"
#include "admin/password.h"
#include "admin/password_prompt.h"
#include "shell_fixture.h"
#include "ui/balloon.h"

namespace program::testing {
namespace {

// Checks the administrator window and the password prompt on real widgets, with ShellFixture's
// `script` queuing answers to message boxes and recording what was shown and how many beeps
// sounded. Changing the password has three outcomes. Two different entries give a balloon and a
// beep and store nothing. Two equal entries store transformPassword's result under the registry
// value "Erori" and empty both edits. Two empty entries ask first, and only "DA" empties the
// stored value. Settings are written to the INI file when Escape closes the window, and a
// character the file cannot hold keeps the window open.
class AdminWindowTest : public ShellFixture {
 protected:
  // The data folder is made after the fixture's own set-up, so tests that save settings or data
  // find it in place.
  void SetUp() override {
    ShellFixture::SetUp();
    QDir().mkpath(app::dataFolder());
  }
  admin::AdminWindow admin;
};

TEST_F(AdminWindowTest, DifferentPasswordsGiveTheBalloonAndABeep) {
  admin.show();
  admin.newPasswordEdit()->setText("abc");
  admin.repeatPasswordEdit()->setText("abd");
  admin.newPasswordEdit()->setFocus();
  // changePassword is called directly rather than through the button, and the balloon is then
  // found through Balloon::current.
  admin.changePassword();
  ui::Balloon* balloon = ui::Balloon::current();
  ASSERT_NE(balloon, nullptr);
  EXPECT_EQ(balloon->title(), "Problema !");
  EXPECT_EQ(balloon->message(), "Nu ati scris parola noua la fel in cele doua casute !");
  // Exactly one beep, and "Erori" is still empty: a mismatch stores nothing.
  EXPECT_EQ(script.beeps(), 1);
  EXPECT_EQ(app::readRegistryValue("Erori"), "");
}

TEST_F(AdminWindowTest, SamePasswordIsStoredScrambled) {
  admin.newPasswordEdit()->setText("abc");
  admin.repeatPasswordEdit()->setText("abc");
  // The queued "OK" answers the Information message that follows a successful change.
  script.answerMessage("OK");
  admin.changePassword();
  // The stored value is the transformed text, not "abc" itself.
  EXPECT_EQ(app::readRegistryValue("Erori"), admin::transformPassword("abc"));
  EXPECT_EQ(script.shown().back().text, "Parola a fost schimbata cu succes!");
  EXPECT_EQ(script.shown().back().kind, "Information");
  EXPECT_TRUE(admin.newPasswordEdit()->text().isEmpty());
  EXPECT_TRUE(admin.repeatPasswordEdit()->text().isEmpty());
}

// Enter walks the fields to the button; only Enter on the button changes the password.
TEST_F(AdminWindowTest, EnterWalksToTheButtonWhichEnterPresses) {
  // The window must be active before key clicks, or focus would not move between the fields.
  admin.show();
  admin.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&admin));
  admin.newPasswordEdit()->setFocus();
  QTest::keyClicks(admin.newPasswordEdit(), "abc");
  // Return on an edit moves focus to the next field instead of submitting.
  QTest::keyClick(admin.newPasswordEdit(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), admin.repeatPasswordEdit());
  QTest::keyClicks(admin.repeatPasswordEdit(), "abc");
  QTest::keyClick(admin.repeatPasswordEdit(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), admin.changePasswordButton());
  // Nothing has been shown yet, so Return on the edits did not change the password.
  EXPECT_TRUE(script.shown().empty());
  script.answerMessage("OK");
  // Only this Return, on the button itself, changes the password.
  QTest::keyClick(admin.changePasswordButton(), Qt::Key_Return);
  EXPECT_EQ(app::readRegistryValue("Erori"), admin::transformPassword("abc"));
}

TEST(PasswordPromptTest, EnterMovesToOkAndASecondEnterAccepts) {
  admin::PasswordPrompt prompt;
  // prepare gives the prompt its title and the label next to the field.
  prompt.prepare("IDENTIFICARE ADMIN", "PAROLA :");
  prompt.show();
  prompt.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&prompt));
  prompt.field()->setFocus();
  QTest::keyClicks(prompt.field(), "secret");
  QTest::keyClick(prompt.field(), Qt::Key_Return);
  // The OK button is found by its object name.
  auto* ok = prompt.findChild<QPushButton*>("okButton");
  EXPECT_EQ(QApplication::focusWidget(), ok);
  EXPECT_TRUE(prompt.isVisible());
  // A second Return, now on OK, accepts and hides the prompt, and typed() keeps the text.
  QTest::keyClick(ok, Qt::Key_Return);
  EXPECT_FALSE(prompt.isVisible());
  EXPECT_EQ(prompt.result(), QDialog::Accepted);
  EXPECT_EQ(prompt.typed(), "secret");
}

// With both edits left empty, changePassword asks before switching the password off.
TEST_F(AdminWindowTest, EmptyPasswordsSwitchThePasswordOffOnlyWithDa) {
  app::writeRegistryValue("Erori", admin::transformPassword("abc"));
  // "NU" keeps the stored value unchanged, as the next check shows.
  script.answerMessage("NU");
  admin.changePassword();
  EXPECT_EQ(app::readRegistryValue("Erori"), admin::transformPassword("abc"));
  // The warning text is 24 spaces, then the title line, then "\r\n" and the question.
  EXPECT_EQ(script.shown().back().text, QString(24, ' ') + "ATENTIE !\r\nDoriti sa dezactivati parola ?");
  EXPECT_EQ(script.shown().back().kind, "Warning");
  // Asked again, "DA" empties the stored value.
  script.answerMessage("DA");
  admin.changePassword();
  EXPECT_EQ(app::readRegistryValue("Erori"), "");
}

// An empty abbreviation is written as empty, but reading it back gives "N.I.R." instead.
TEST_F(AdminWindowTest, SettingsAreSavedOnCloseAndEmptyOnesAreNotLoaded) {
  admin.institutionEdit()->setText(QString::fromUtf8("Şcoala nr. 5"));
  admin.abbreviationEdit()->setText("");
  admin.show();
  // Escape closes the window, and closing saves the settings.
  QTest::keyClick(&admin, Qt::Key_Escape);
  EXPECT_EQ(app::readIniString("SETARI", "DENUMIRE"), QString::fromUtf8("Şcoala nr. 5"));
  EXPECT_EQ(app::readIniString("SETARI", "DENUMREC"), "");
  // A second window reads back what the first one wrote.
  admin::AdminWindow next;
  next.loadSettings();
  EXPECT_EQ(next.institution(), QString::fromUtf8("Şcoala nr. 5"));
  EXPECT_EQ(next.receiptAbbreviation(), "N.I.R.");
}

// A character the INI file cannot hold keeps the window open on its field;
// the comma-below letters are saved as the cedilla letters.
TEST_F(AdminWindowTest, SettingsTheIniCannotHoldKeepTheWindowOpen) {
  // "Ș" is a comma-below letter and can be stored; "Ω" cannot.
  admin.institutionEdit()->setText(QString::fromUtf8("Școala Ω"));
  admin.show();
  QTest::keyClick(&admin, Qt::Key_Escape);
  EXPECT_TRUE(admin.isVisible());
  ASSERT_NE(ui::Balloon::current(), nullptr);
  // The message names the character and its code point.
  EXPECT_EQ(ui::Balloon::current()->message(), QString::fromUtf8("Caracterul 'Ω' (U+03A9) nu poate fi memorat. "
                                                                 "Folositi doar litere romanesti sau latine!"));
  // Nothing at all is written while any character is refused.
  EXPECT_EQ(app::readIniString("SETARI", "DENUMIRE"), "");
  admin.institutionEdit()->setText(QString::fromUtf8("Școala"));
  QTest::keyClick(&admin, Qt::Key_Escape);
  EXPECT_FALSE(admin.isVisible());
  // The comma-below "Ș" is saved as the cedilla "Ş".
  EXPECT_EQ(app::readIniString("SETARI", "DENUMIRE"), QString::fromUtf8("Şcoala"));
}

}  // namespace
}  // namespace program::testing
