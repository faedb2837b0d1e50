// The cumulative value report's computation over a small ledger: the
// statements as sent, the values per unit before and in the month, the
// month's bounds and the temporary tables' lifetime.
#include <gtest/gtest.h>

#include "ledger_fixture.h"
#include "report_rows.h"
#include "reports/listings/cumulative_report.h"

namespace reports::testing {
namespace {

// Column order for rowTexts, which joins each row's fields with "|", so an expected row reads
// unit|VINI|VI|VO|VFIN.
const QStringList kColumns = {"GESTIUNE", "VINI", "VI", "VO", "VFIN"};

// The report is built on the fixture's database after the base SetUp. It is destroyed before the
// base TearDown, so it never outlives that database.
class CumulativeReportTest : public LedgerFixture {
 protected:
  void SetUp() override {
    LedgerFixture::SetUp();
    report = std::make_unique<CumulativeReport>(*database);
  }
  void TearDown() override {
    report.reset();
    LedgerFixture::TearDown();
  }
  // Computes the report for the month holding `day` and returns its rows as text, in the order the
  // report gives them.
  QStringList computed(const QDate& day) { return rowTexts(report->compute(day), kColumns); }

  std::unique_ptr<CumulativeReport> report;
};

TEST_F(CumulativeReportTest, StatementsAreSentAsWritten) {
  QStringList sent;
  // The observer records each statement text in the order sent, so the comparison below checks the
  // exact wording, spacing and newlines of every statement.
  report->statements().setObserver([&sent](const QString& text) { sent << text; });
  report->compute(QDate(2024, 3, 1));
  const QString ledger = dataTable("Gestiuni.dbf"), rvc = programTable("RVC.dbf"), rvc2 = programTable("RVC2.dbf");
  // Expected order: create RVC, the opening sum before the month's first day, then the month's in
  // and out sums. The month's upper bound is the next month's first day, which is excluded. Then
  // create RVC2, sum RVC per unit, set VFIN, drop blank units and read back.
  EXPECT_EQ(sent,
            QStringList({
                "CREATE TABLE " + rvc +
                    "\n(GESTIUNE CHAR(32),\n VINI DECIMAL(8,2),\n VI   DECIMAL(8,2),\n VO   DECIMAL(8,2) )",
                "SELECT GESTIUNE, CAST(SUM(VALIN)-SUM(VALOUT) AS FLOAT) AS V1\nFROM " + ledger +
                    "\nWHERE DATA<\"01.03.2024\"\nGROUP BY GESTIUNE\nORDER BY GESTIUNE",
                "SELECT GESTIUNE, CAST(SUM(VALIN) AS FLOAT) AS V1,CAST(SUM(VALOUT) AS FLOAT) AS V2\nFROM " + ledger +
                    "\nWHERE DATA>=\"01.03.2024\"\nAND DATA<\"01.04.2024\"\nGROUP BY GESTIUNE\nORDER BY GESTIUNE",
                "CREATE TABLE " + rvc2 +
                    "\n(GESTIUNE CHAR(32),\n VINI DECIMAL(8,2),\n VI   DECIMAL(8,2),\n VO   DECIMAL(8,2),\n "
                    "VFIN DECIMAL(8,2) )",
                "SELECT GESTIUNE, SUM(VINI) AS S1, SUM(VI) AS S2, SUM(VO) AS S3\nFROM " + rvc +
                    "\nGROUP BY GESTIUNE\nORDER BY GESTIUNE",
                "UPDATE " + rvc2 + "\nSET VFIN=VINI+VI-VO",
                "DELETE FROM " + rvc2 + "\nWHERE GESTIUNE=\"\" OR GESTIUNE IS NULL",
                "SELECT * FROM " + rvc2 + "\nORDER BY GESTIUNE",
            }));
}

TEST_F(CumulativeReportTest, EachUnitGetsItsValuesBeforeAndInTheMonth) {
  // Worked example for VECHE: 100 in and 30 out, both before March, give VINI 70.00 and nothing in
  // the month.
  addLedger({
      {QDate(2024, 1, 10), "VECHE", "CAIET", "BUC", "10", "100", "3", "30"},  // only before the month
      {QDate(2024, 2, 29), "NULA", "CAIET", "BUC", "1", "50", "1", "50"},     // only before, all values 0
      {QDate(2024, 3, 15), "NOUA", "CAIET", "BUC", "4", "40"},                // first movement in the month
      {QDate(2024, 3, 1), "A", "HARTIE", "TOP", "1", "10.10"},
      {QDate(2024, 3, 31), "A", "TUS", "BUC", "0", "0", "1", "1.05"},
      {QDate(2024, 4, 1), "A", "TUS", "BUC", "9", "999"},  // next month: outside
      {QDate(2024, 3, 2), "B", "HARTIE", "TOP", "2", "20.20", "1", "2.02"},
      {QDate(2024, 3, 3), "C", "HARTIE", "TOP", "1", "0.10"},
      {QDate(2024, 3, 4), "C", "TUS", "BUC", "1", "0.20"},
      {QDate(2024, 3, 5), "", "HARTIE", "TOP", "1", "7"},  // blank unit: dropped
  });
  // A: 10.10 in on the 1st and 1.05 out on the 31st, so both ends count, while the April row does
  // not: 10.10 - 1.05 = 9.05. NULA's 50 in and 50 out give all zeros but it stays, since only rows
  // with a blank unit are deleted.
  const QStringList expected = {
      "A|0.00|10.10|1.05|9.05",     "B|0.00|20.20|2.02|18.18",  "C|0.00|0.30|0.00|0.30",
      "NOUA|0.00|40.00|0.00|40.00", "NULA|0.00|0.00|0.00|0.00", "VECHE|70.00|0.00|0.00|70.00",
  };
  EXPECT_EQ(computed(QDate(2024, 3, 1)), expected);
  // Close deletes RVC2, as the last test checks, so the next compute creates it anew.
  report->close();
  // Any day of the month gives the month's report.
  EXPECT_EQ(computed(QDate(2024, 3, 17)), expected);
  report->close();
  // From April on, March's movements are the opening value.
  EXPECT_EQ(computed(QDate(2024, 4, 30)).first(), "A|9.05|999.00|0.00|1008.05");
}

TEST_F(CumulativeReportTest, ScratchTablesAreDeletedAlsoWhenASumIsTooLarge) {
  addLedger({{QDate(2024, 3, 5), "A", "CAIET", "BUC", "1", "10"}});
  // After a successful run only RVC2 remains, holding the rows until close.
  report->compute(QDate(2024, 3, 1));
  EXPECT_FALSE(scratchExists("RVC.dbf"));
  EXPECT_TRUE(scratchExists("RVC2.dbf"));
  report->close();
  EXPECT_FALSE(scratchExists("RVC2.dbf"));

  // Each case adds to the ledger: the late failure comes first.
  struct Case {
    const char* what;
    std::vector<LedgerRow> rows;
    const char* message;
  };
  // In the first case B's 6000000 before the month and 6000000 in it each fit, but VFIN = 12000000
  // does not, so the failure comes at RVC2. In the second, C's two February rows already sum to
  // 12000000 in RVC's VINI. Put first, that case would make every later run fail at RVC.
  const Case cases[] = {
      {"final value",
       {{QDate(2024, 2, 1), "B", "P", "BUC", "1", "6000000"}, {QDate(2024, 3, 2), "B", "P", "BUC", "1", "6000000"}},
       "Raportul valoric cumulativ nu se poate face: valoarea 12000000 "
       "nu incape in coloana VFIN a tabelului temporar RVC2.dbf (cel mult 9999999.99)."},
      {"value before the month",
       {{QDate(2024, 2, 1), "C", "P", "BUC", "1", "6000000"}, {QDate(2024, 2, 2), "C", "P", "BUC", "1", "6000000"}},
       "Raportul valoric cumulativ nu se poate face: valoarea 12000000 "
       "nu incape in coloana VINI a tabelului temporar RVC.dbf (cel mult 9999999.99)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    addLedger(c.rows);
    // The message must name the value, the column and the table. Whichever stage fails, both
    // temporary tables must be gone afterwards.
    expectFailure([this] { report->compute(QDate(2024, 3, 1)); }, c.message);
    EXPECT_FALSE(scratchExists("RVC.dbf"));
    EXPECT_FALSE(scratchExists("RVC2.dbf"));
  }
}

}  // namespace
}  // namespace reports::testing
