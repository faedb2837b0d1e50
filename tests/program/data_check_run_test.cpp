// "Verificare date" in the administrator window: the listing in the
// preview, and the offer to raise the counters behind the numbers in use.
#include <QPushButton>

#include "admin/admin_window.h"
#include "admin/data_check_run.h"
#include "app/counters.h"
#include "app/schema.h"
#include "app/windows/progress_counter.h"
#include "reports/preview_window.h"
#include "shell_fixture.h"
#include "store/database.h"
#include "store/query.h"

namespace program::testing {
namespace {

// Checks the "Verificare date" button of the administrator window against a fresh database whose
// permanent tables are made in the data folder. The window's data check is wired to runDataCheck
// with this fixture's database, report layouts and progress counter. check() presses the button,
// keeps the texts of the preview's first page, and answers the messages queued after the preview.
// A counter lower than the largest number in use is listed. It is raised only when the question is
// answered "DA".
class DataCheckRunTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    QDir().mkpath(app::dataFolder());
    // A new database per test, created after the data folder exists.
    database = std::make_unique<store::Database>(app::dataFolder());
    store::Query query(*database);
    app::createPermanentTables(query, app::dataFolder());
    // The lambda captures `this`, so the check always uses the fixture's current database.
    admin.setDataCheck([this] { admin::runDataCheck(&admin, *database, reportLayouts, "SCOALA NR. 1", counter); });
  }
  void TearDown() override {
    // The database is closed before the fixture's own tear-down runs.
    database.reset();
    ShellFixture::TearDown();
  }
  // Presses "Verificare date" with `answers` queued after the preview; the
  // first page of the listing it previews.
  QStringList check(const QStringList& answers = {}) {
    QStringList texts;
    // The callback runs while the preview is shown. It writes through the reference to `texts`,
    // which is filled by the time check returns.
    script.answerPreview(
        [&](QDialog& dialog) { texts = dynamic_cast<reports::PreviewWindow&>(dialog).document().texts(0); });
    for (const QString& answer : answers) script.answerMessage(answer);
    admin.findChild<QPushButton*>("dataCheckButton")->click();
    return texts;
  }
  admin::AdminWindow admin;
  app::ProgressCounter counter;
  reports::ReportLayouts reportLayouts;
  std::unique_ptr<store::Database> database;
};

TEST_F(DataCheckRunTest, CleanDataSaysSoAndAsksNothing) {
  const QStringList texts = check();
  EXPECT_TRUE(texts.contains("Nicio problema gasita.")) << texts.join(" | ").toStdString();
  EXPECT_TRUE(texts.contains("SCOALA NR. 1"));
  EXPECT_TRUE(counter.isHidden());
}

TEST_F(DataCheckRunTest, ACounterBehindIsListedAndRaisedOnDa) {
  store::Query insert(*database);
  insert.sql() =
      QStringList{"INSERT INTO \"" + app::dataFolder() + "/Gestiuni.dbf\" (IDGEST,IDCAP,IDNOTA,CANTIN,VALIN)",
                  "VALUES (7,-1,-1,1,1)"};
  insert.execSQL();
  const QStringList texts = check({"DA", "OK"});
  EXPECT_TRUE(texts.contains("Probleme gasite: 1")) << texts.join(" | ").toStdString();
  // The listing names the counter, its value and the largest number used.
  EXPECT_TRUE(texts.contains("Contorul INDEX/IDGEST este \"1\", dar cel mai mare IDGEST folosit este 7."));
  EXPECT_EQ(script.shown().at(1).text, admin::kRaiseCountersQuestion);
  EXPECT_EQ(script.shown().back().text, "Contoarele au fost ridicate.");
  // The IDGEST counter is raised to one above the largest number in use, 7 + 1 = 8, while IDCAP
  // stays "1".
  EXPECT_EQ(app::currentCounterValue("IDGEST"), "8");
  EXPECT_EQ(app::currentCounterValue("IDCAP"), "1");
}

TEST_F(DataCheckRunTest, NuLeavesTheCountersAsTheyAre) {
  // With "NU", NRNOTA keeps the 0 set here.
  app::setCounterValue("NRNOTA", "0");
  check({"NU"});
  EXPECT_EQ(app::currentCounterValue("NRNOTA"), "0");
}

}  // namespace
}  // namespace program::testing
