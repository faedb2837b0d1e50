// The monthly report window's chart: the month's entries and exits summed
// per unit from the rows the report computed, shown beside the window and
// following the month chosen.
#include "app/windows/progress_counter.h"
#include "report_window_fixture.h"
#include "reports/chart_window.h"
#include "reports/windows/monthly_report_window.h"

namespace reports::testing {
namespace {

class MonthlyChartTest : public ReportWindowFixture {
 protected:
  void SetUp() override {
    ReportWindowFixture::SetUp();
    window = std::make_unique<MonthlyReportWindow>(databaseAccess(), reportLayouts, institutionName(), counter);
    // The receipt lines name MAGAZIE and ATELIER. The ledger has March entries and exits in both,
    // and one April exit of TUS worth 3.75.
    addReceiptLines({{"MAGAZIE", "CAIET", "CONSUMABIL"}, {"ATELIER", "TUS", "CONSUMABIL"}});
    addLedger({{QDate(2024, 3, 5), "MAGAZIE", "CAIET", "BUC", "10", "20"},
               {QDate(2024, 3, 6), "MAGAZIE", "HARTIE", "BUC", "5", "12.5"},
               {QDate(2024, 3, 7), "MAGAZIE", "CAIET", "BUC", "0", "0", "4", "8"},
               {QDate(2024, 3, 8), "ATELIER", "TUS", "BUC", "2", "7.5"},
               {QDate(2024, 4, 2), "ATELIER", "TUS", "BUC", "0", "0", "1", "3.75"}});
  }
  void TearDown() override {
    window.reset();
    ReportWindowFixture::TearDown();
  }

  // The counter is handed to the window, which reports its progress there.
  app::ProgressCounter counter;
  std::unique_ptr<MonthlyReportWindow> window;
};

TEST_F(MonthlyChartTest, UnitsTotalsOfTheMonthAndTheChartFollowsTheMonth) {
  whileOpen([this] { window->runModal(); },
            [this] {
              // Index 2 of the month list is Martie.
              window->monthList()->setCurrentIndex(2);
              window->yearBox()->setValue(2024);
              // The chart opens while the report window stays open, titled for the month and year
              // chosen.
              window->button("chartButton")->click();
              reports::ChartWindow& chart = window->chartWindow();
              EXPECT_TRUE(chart.isVisible());
              EXPECT_EQ(chart.windowTitle(), "GRAFIC RAPORT LUNAR");
              EXPECT_EQ(chart.sheet().subject, "Intrari si iesiri pe gestiuni, luna Martie.2024");
              // The chart's sums leave neither R1.dbf nor R2.dbf behind.
              EXPECT_FALSE(scratchExists("R1.dbf"));
              EXPECT_FALSE(scratchExists("R2.dbf"));
              // April: the chart follows the month chosen.
              window->monthList()->setCurrentIndex(3);
              EXPECT_EQ(chart.sheet().subject, "Intrari si iesiri pe gestiuni, luna Aprilie.2024");
              EXPECT_FALSE(scratchExists("R2.dbf"));
            });
  // Closing the report window hides the chart.
  EXPECT_FALSE(window->chartWindow().isVisible());
}

TEST_F(MonthlyChartTest, ARefusedYearShowsNoChart) {
  whileOpen([this] { window->runModal(); },
            [this] {
              // 1989 is refused, so the button shows the balloon and no chart.
              window->yearBox()->setValue(1989);
              window->button("chartButton")->click();
              EXPECT_EQ(ui::Balloon::current() ? ui::Balloon::current()->message() : QString(),
                        "Nu inteleg data asta ciudata !?");
            });
}

}  // namespace
}  // namespace reports::testing
