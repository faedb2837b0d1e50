// The cumulative value report window: the month it opens on, printing with
// its captions and the temporary tables afterwards.
#include "reports/windows/cumulative_report_window.h"
#include "report_window_fixture.h"

namespace reports::testing {
namespace {

// Builds the window directly from the database access, the layouts and the institution name. It is
// destroyed before the base fixture tears down.
class CumulativeReportWindowTest : public ReportWindowFixture {
 protected:
  void SetUp() override {
    ReportWindowFixture::SetUp();
    window = std::make_unique<CumulativeReportWindow>(databaseAccess(), reportLayouts, institutionName());
  }
  void TearDown() override {
    window.reset();
    ReportWindowFixture::TearDown();
  }
  std::unique_ptr<CumulativeReportWindow> window;
};

TEST_F(CumulativeReportWindowTest, PrintsTheChosenMonthPerUnit) {
  // ATELIER's February receipt is its initial value of 12.50. MAGAZIE takes in 20 and gives out 5
  // in March, ending at 15. The totals are 12.50, 20.00, 5.00 and 27.50, the last being 12.50 +
  // 15.00.
  addLedger({{QDate(2024, 2, 10), "ATELIER", "CAIET", "BUC", "1", "12.5"},
             {QDate(2024, 3, 5), "MAGAZIE", "CAIET", "BUC", "2", "20", "1", "5"}});
  whileOpen([this] { window->runModal(); },
            [this] {
              EXPECT_EQ(window->monthBox()->date(), QDate::currentDate());
              EXPECT_EQ(window->monthBox()->displayFormat(), "MM.yyyy");
              window->monthBox()->setDate(QDate(2024, 3, 17));
              // The check handed to `printed` finds RVC2.dbf present. After the print, both RVC
              // tables are gone.
              const QStringList texts =
                  printed(window->button("printButton"), [] { EXPECT_TRUE(scratchExists("RVC2.dbf")); });
              EXPECT_EQ(reportLayouts.caption("cumulative", "month"), "Luna 03.2024");
              EXPECT_EQ(reportLayouts.caption("cumulative", "institution"), "SCOALA NR. 1");
              EXPECT_EQ(reportLayouts.caption("cumulative", "printDate"), today());
              EXPECT_EQ(script.shown().back().kind, "Vizualizare : LISTA DEBITELOR");
              // Title, column captions, two numbered units, totals, page number.
              EXPECT_EQ(texts, (QStringList{"SCOALA NR. 1", today(),   "RAPORT VALORIC CUMULATIV,",
                                            "Luna 03.2024", "Nr.crt.", "GESTIUNEA",
                                            "INITIAL",      "INTRARI", "IESIRI",
                                            "STOC FINAL",   "1",       "ATELIER",
                                            "12.50",        "0.00",    "0.00",
                                            "12.50",        "2",       "MAGAZIE",
                                            "0.00",         "20.00",   "5.00",
                                            "15.00",        "TOTAL",   "INTOCMIT,",
                                            "12.50",        "20.00",   "5.00",
                                            "27.50",        "Pag.1"}));
              EXPECT_FALSE(scratchExists("RVC.dbf"));
              EXPECT_FALSE(scratchExists("RVC2.dbf"));
            });
}

TEST_F(CumulativeReportWindowTest, FailedComputationShowsTheErrorAndLeavesNoTables) {
  // The two 6000000 receipts add up to 12000000. That is more than VFIN's 9999999.99 limit, so the
  // computation fails.
  addLedger(
      {{QDate(2024, 2, 1), "A", "P", "BUC", "1", "6000000"}, {QDate(2024, 3, 2), "A", "P", "BUC", "1", "6000000"}});
  whileOpen([this] { window->runModal(); },
            [this] {
              window->monthBox()->setDate(QDate(2024, 3, 1));
              // The error box is expected before the click, so the script is ready to answer it.
              script.expectErrorBox();
              window->button("printButton")->click();
              EXPECT_NE(script.shown().back().text.indexOf(
                            "Raportul valoric cumulativ nu se poate face: valoarea 12000000 "
                            "nu incape in coloana VFIN a tabelului temporar RVC2.dbf (cel mult 9999999.99)."),
                        -1)
                  << script.shown().back().text.toStdString();
              // The temporary tables are removed even when the computation fails.
              EXPECT_FALSE(scratchExists("RVC.dbf"));
              EXPECT_FALSE(scratchExists("RVC2.dbf"));
            });
}

}  // namespace
}  // namespace reports::testing
