// The monthly report's computation over a small ledger: the statements as
// sent, the month's bounds, the pruning, the closing stock, the temporary
// tables' lifetime and what a too large sum does.
#include <gtest/gtest.h>

#include "ledger_fixture.h"
#include "report_rows.h"
#include "reports/listings/monthly_report.h"

namespace reports::testing {
namespace {

// Column order for rowTexts: quantities (opening, in, out, closing) then values in the same order.
const QStringList kColumns = {"GESTIUNE", "PRODUS", "CINI", "CI", "CO", "CFIN", "VINI", "VI", "VO", "VFIN"};

class MonthlyReportTest : public LedgerFixture {
 protected:
  void SetUp() override {
    LedgerFixture::SetUp();
    report = std::make_unique<MonthlyReport>(*database);
  }
  void TearDown() override {
    report.reset();
    LedgerFixture::TearDown();
  }
  // The printed rows of the month starting on `firstDay` (all units, or `unit`'s).
  QStringList computed(const QDate& firstDay, const QString& unit = QString()) {
    // Runs the month into the default result file, then reads it for one unit, or for all units
    // when `unit` is empty.
    report->compute(MonthlyReport::defaultResultPath(), firstDay);
    return rowTexts(report->openRows(unit), kColumns);
  }

  std::unique_ptr<MonthlyReport> report;
};

TEST_F(MonthlyReportTest, StatementsAreSentAsWrittenWithTheUnitQuoted) {
  // A unit with quotes and a second unit check both the quote doubling and that the final read
  // keeps only the chosen unit.
  addLedger({{QDate(2024, 3, 5), "MAGAZIA \"NORD\"", "HARTIE", "TOP", "2", "20"},
             {QDate(2024, 3, 5), "MAGAZIE", "HARTIE", "TOP", "1", "10"}});
  QStringList sent;
  report->statements().setObserver([&sent](const QString& text) { sent << text; });
  std::vector<int> positions;
  // The callback records each progress position that compute reports, in order.
  report->compute(MonthlyReport::defaultResultPath(), QDate(2024, 3, 1),
                  [&positions](int position) { positions.push_back(position); });
  // openRows sends the final SELECT, so it comes last in `sent`, after compute's statements.
  store::sql::ResultSet& rows = report->openRows("MAGAZIA \"NORD\"");

  const QString ledger = dataTable("Gestiuni.dbf"), r1 = programTable("R1.dbf"), r2 = programTable("R2.dbf");
  // Expected order: create R1, the opening sums before the first day, and the month's sums from
  // the first day up to, but not including, the next month's first day. Then create R2, sum R1 per
  // unit and product, and set the closing columns. Last, prune rows with no product or with
  // VINI+VI+VO = 0, and read one unit.
  EXPECT_EQ(sent, QStringList({
                      "CREATE TABLE " + r1 +
                          "\n( GESTIUNE CHAR(32),\nPRODUS CHAR(50),\nCINI DECIMAL(8,2),\nCI DECIMAL(8,2),\nCO "
                          "DECIMAL(8,2),\nVINI DECIMAL(8,2),\nVI DECIMAL(8,2),\nVO DECIMAL(8,2) )",
                      "SELECT GESTIUNE, PRODUS, SUM(CANTIN)-SUM(CANTOUT) AS TC,\nSUM(VALIN)-SUM(VALOUT) AS TV\nFROM " +
                          ledger + "\nWHERE DATA<\"01.03.2024\"\nGROUP BY GESTIUNE, PRODUS",
                      "SELECT GESTIUNE, PRODUS, SUM(CANTIN) AS T1, SUM(CANTOUT) AS T2,SUM(VALIN) As T3,SUM(VALOUT) "
                      "AS T4\nFROM " +
                          ledger + "\nWHERE DATA>=\"01.03.2024\"\nAND DATA<\"01.04.2024\"\nGROUP BY GESTIUNE, PRODUS",
                      "CREATE TABLE " + r2 +
                          "\n( GESTIUNE CHAR(32),\nPRODUS CHAR(50),\nCINI DECIMAL(8,2),\nCI DECIMAL(8,2),\nCO "
                          "DECIMAL(8,2),\nCFIN DECIMAL(8,2),\nVINI DECIMAL(8,2),\nVI DECIMAL(8,2),\nVO "
                          "DECIMAL(8,2),\nVFIN DECIMAL(8,2) )",
                      "SELECT GESTIUNE, PRODUS, SUM(CINI) AS C1, SUM(VINI) AS C2, SUM(CI) AS C3,SUM(CO) AS "
                      "C4,SUM(VI) AS C5,SUM(VO) AS C6\nFROM " +
                          r1 + "\nGROUP BY GESTIUNE, PRODUS\nORDER BY GESTIUNE,PRODUS",
                      "UPDATE " + r2 + "\nSET CFIN=CINI+CI-CO,\nVFIN=VINI+VI-VO",
                      "DELETE FROM " + r2 + "\nWHERE PRODUS IS NULL OR VINI+VI+VO = 0",
                      "SELECT * FROM " + r2 + "\nWHERE GESTIUNE=\"MAGAZIA \"\"NORD\"\"\"\nORDER BY GESTIUNE, PRODUS",
                  }));
  // compute reports exactly these positions, rising to 100.
  EXPECT_EQ(positions, (std::vector<int>{30, 60, 70, 80, 90, 100}));
  EXPECT_EQ(rowTexts(rows, kColumns), QStringList{"MAGAZIA \"NORD\"|HARTIE|0.00|2.00|0.00|2.00|0.00|20.00|0.00|20.00"});
}

TEST_F(MonthlyReportTest, MonthRunsFromItsFirstDayToTheLastAndClosesTheStock) {
  addLedger({
      {QDate(2024, 2, 29), "A", "CAIET", "BUC", "10", "100"},                // opening
      {QDate(2024, 3, 1), "A", "CAIET", "BUC", "1", "5"},                    // first day: in the month
      {QDate(2024, 3, 31), "A", "CAIET", "BUC", "0", "0", "2", "20"},        // last day: in the month
      {QDate(2024, 4, 1), "A", "CAIET", "BUC", "7", "70"},                   // next month: out
      {QDate(), "A", "CAIET", "BUC", "100", "1000"},                         // no date: nowhere
      {QDate(2024, 1, 10), "B", "CAIET", "BUC", "3", "30.5", "1", "10.25"},  // opening in another unit
      {QDate(2024, 3, 10), "B", "TUS", "BUC", "4", "8.8", "1", "2.2"},
  });
  // A: an opening of 10/100.00 from 29 February, then 1/5.00 in on the 1st and 2/20.00 out on the
  // 31st, give 9.00/85.00. The April row and the undated row count nowhere. B CAIET opens at 3 - 1
  // = 2 and 30.5 - 10.25 = 20.25.
  EXPECT_EQ(computed(QDate(2024, 3, 1)), QStringList({
                                             "A|CAIET|10.00|1.00|2.00|9.00|100.00|5.00|20.00|85.00",
                                             "B|CAIET|2.00|0.00|0.00|2.00|20.25|0.00|0.00|20.25",
                                             "B|TUS|0.00|4.00|1.00|3.00|0.00|8.80|2.20|6.60",
                                         }));
  report->close();
  // The first day of a month is outside the month before it.
  EXPECT_EQ(computed(QDate(2024, 2, 1)), QStringList({
                                             "A|CAIET|0.00|10.00|0.00|10.00|0.00|100.00|0.00|100.00",
                                             "B|CAIET|2.00|0.00|0.00|2.00|20.25|0.00|0.00|20.25",
                                         }));
}

TEST_F(MonthlyReportTest, DecemberEndsOnTheFirstOfJanuary) {
  addLedger(
      {{QDate(2023, 12, 31), "A", "CAIET", "BUC", "1", "10"}, {QDate(2024, 1, 1), "A", "CAIET", "BUC", "5", "50"}});
  QStringList sent;
  report->statements().setObserver([&sent](const QString& text) { sent << text; });
  EXPECT_EQ(computed(QDate(2023, 12, 1)), QStringList{"A|CAIET|0.00|1.00|0.00|1.00|0.00|10.00|0.00|10.00"});
  // The third statement sent is the month's sums; its upper bound is 1 January of the next year,
  // so the 1 January row stays out.
  EXPECT_TRUE(sent.at(2).contains("WHERE DATA>=\"01.12.2023\"\nAND DATA<\"01.01.2024\"")) << sent.at(2).toStdString();
}

TEST_F(MonthlyReportTest, QuietMonthListsOnlyProductsWithAnOpeningValue) {
  addLedger({
      {QDate(2024, 1, 5), "A", "CAIET", "BUC", "4", "50"},
      {QDate(2024, 1, 5), "A", "GRATUIT", "BUC", "5", "0"},  // quantity without value: pruned
      {QDate(2024, 1, 5), "A", "", "BUC", "1", "10"},        // blank product: pruned
      {QDate(2024, 1, 5), "B", "VECHI", "BUC", "2", "6", "2", "6"},
  });
  // In May, GRATUIT's value 0 makes VINI+VI+VO zero and it is pruned. B's VECHI nets 6 - 6 = 0 and
  // is pruned too, although it moved.
  EXPECT_EQ(computed(QDate(2024, 5, 1)), QStringList{"A|CAIET|4.00|0.00|0.00|4.00|50.00|0.00|0.00|50.00"});
}

TEST_F(MonthlyReportTest, ChosenUnitGivesOnlyItsRows) {
  addLedger({{QDate(2024, 3, 5), "A", "CAIET", "BUC", "1", "10"}, {QDate(2024, 3, 5), "B", "CAIET", "BUC", "2", "20"}});
  // Only unit B's row is read back, though A also moved in March.
  EXPECT_EQ(computed(QDate(2024, 3, 1), "B"), QStringList{"B|CAIET|0.00|2.00|0.00|2.00|0.00|20.00|0.00|20.00"});
}

TEST_F(MonthlyReportTest, ScratchTablesLiveAsLongAsTheyAreNeeded) {
  addLedger({{QDate(2024, 3, 5), "A", "CAIET", "BUC", "1", "10"}});
  report->compute(MonthlyReport::defaultResultPath(), QDate(2024, 3, 1));
  // R1 is gone once compute ends; R2 remains for openRows until close.
  EXPECT_FALSE(scratchExists("R1.dbf"));
  EXPECT_TRUE(scratchExists("R2.dbf"));
  report->openRows(QString());
  report->close();
  EXPECT_FALSE(scratchExists("R2.dbf"));
  // A second run over the first one's leftovers starts afresh.
  report->compute(MonthlyReport::defaultResultPath(), QDate(2024, 3, 1));
  // Two runs without a close in between still give the single row, not a doubled one.
  report->compute(MonthlyReport::defaultResultPath(), QDate(2024, 3, 1));
  EXPECT_EQ(rowTexts(report->openRows(QString()), kColumns).size(), 1);
}

TEST_F(MonthlyReportTest, WidestValuesFitAndLargerSumsFailNamingTableColumnAndValue) {
  // DECIMAL(8,2) is stored as N(10,2): up to 9999999.99.
  addLedger({{QDate(2024, 2, 1), "A", "MAX", "BUC", "9999999.99", "9999999.99"}});
  // The largest value fits in every column, the closing ones included, since 9999999.99 + 0 - 0
  // stays within range.
  EXPECT_EQ(computed(QDate(2024, 3, 1)),
            QStringList{"A|MAX|9999999.99|0.00|0.00|9999999.99|9999999.99|0.00|0.00|9999999.99"});
  report->close();

  struct Case {
    const char* what;
    std::vector<LedgerRow> rows;
    const char* message;
  };
  // Each case adds to the ledger: the late failure comes first.
  const Case cases[] = {
      {"closing value",
       {{QDate(2024, 2, 1), "B", "P", "BUC", "1", "6000000"}, {QDate(2024, 3, 2), "B", "P", "BUC", "1", "6000000"}},
       "Raportul lunar nu se poate face: valoarea 12000000 "
       "nu incape in coloana VFIN a tabelului temporar R2.dbf (cel mult 9999999.99)."},
      {"opening sum",
       {{QDate(2024, 2, 1), "A", "P", "BUC", "1", "6000000"}, {QDate(2024, 2, 2), "A", "P", "BUC", "1", "6000000"}},
       "Raportul lunar nu se poate face: valoarea 12000000 "
       "nu incape in coloana VINI a tabelului temporar R1.dbf (cel mult 9999999.99)."},
  };
  // Closing value: B's 6000000 opening and 6000000 in fit separately, but VFIN = 12000000 fails in
  // R2. Opening sum: A's P sums to 12000000 already in R1's VINI. P is grouped apart from MAX, so
  // that row does not add to it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    addLedger(c.rows);
    expectFailure([this] { report->compute(MonthlyReport::defaultResultPath(), QDate(2024, 3, 1)); }, c.message);
    // Whichever stage fails, both R1 and R2 must be deleted.
    EXPECT_FALSE(scratchExists("R1.dbf"));
    EXPECT_FALSE(scratchExists("R2.dbf"));
  }
}

}  // namespace
}  // namespace reports::testing
