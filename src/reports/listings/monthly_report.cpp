// The monthly report's statements and the copying of their rows between
// the ledger, R1.dbf and R2.dbf.
#include "reports/listings/monthly_report.h"

#include <QScopeGuard>

#include "app/statement_text.h"
#include "reports/listings/month.h"
#include "reports/listings/scratch_table.h"

namespace reports {

MonthlyReport::MonthlyReport(store::Database& database) : statements_(database), rows_(database) {}

// This is the path the window passes to compute(), and openRows() and close() then use it.
QString MonthlyReport::defaultResultPath() { return scratchPath("R2.dbf"); }

void MonthlyReport::compute(const QString& resultPath, const QDate& firstDay,
                            const std::function<void(int)>& progress) {
  // progress is optional: an empty std::function is simply skipped.
  const auto reached = [&progress](int position) {
    if (progress) progress(position);
  };
  // It is recorded first, so openRows() and close() use this table even when a later step throws.
  resultPath_ = resultPath;
  ScratchTable r1(statements_.database(), scratchPath("R1.dbf"));
  ScratchTable r2(statements_.database(), resultPath);
  const QString ledger = statements_.table("Gestiuni.dbf");
  // For a firstDay of 1 March, the opening balance takes DATA before 01.03 and the month's
  // movements take DATA from 01.03 up to, not including, 01.04.
  const QString first = app::quoted(dayText(firstDay));
  const QString next = app::quoted(dayText(nextMonthStart(firstDay)));
  // Leftovers of an earlier computation go first, so both CREATE TABLE statements meet no existing
  // table.
  rows_.close();
  r1.remove();
  r2.remove();
  // R1 is scratch for this computation alone; R2 stays for the printing
  // unless the computation fails.
  const auto dropR1 = qScopeGuard([&r1] { r1.remove(); });
  try {
    statements_.execute({"CREATE TABLE " + r1.name(), "( GESTIUNE CHAR(32),", "PRODUS CHAR(50),", "CINI DECIMAL(8,2),",
                         "CI DECIMAL(8,2),", "CO DECIMAL(8,2),", "VINI DECIMAL(8,2),", "VI DECIMAL(8,2),",
                         "VO DECIMAL(8,2) )"});

    // The opening rows fill only CINI and VINI; the other six columns get kNoAmount.
    r1.appendFrom(
        statements_.select({"SELECT GESTIUNE, PRODUS, SUM(CANTIN)-SUM(CANTOUT) AS TC,", "SUM(VALIN)-SUM(VALOUT) AS TV",
                            "FROM " + ledger, "WHERE DATA<" + first, "GROUP BY GESTIUNE, PRODUS"}),
        {column("GESTIUNE"), column("PRODUS"), amount("TC"), kNoAmount, kNoAmount, amount("TV"), kNoAmount, kNoAmount});
    reached(30);

    store::sql::ResultSet& movements = statements_.select(
        {"SELECT GESTIUNE, PRODUS, SUM(CANTIN) AS T1, SUM(CANTOUT) AS T2,SUM(VALIN) As T3,SUM(VALOUT) AS T4",
         "FROM " + ledger, "WHERE DATA>=" + first, "AND DATA<" + next, "GROUP BY GESTIUNE, PRODUS"});
    reached(60);
    // These rows repeat a unit and product already in R1 from the opening step. For example,
    // opening 10 and a month's 5 in and 3 out sit in two R1 rows.
    r1.appendFrom(movements, {column("GESTIUNE"), column("PRODUS"), kNoAmount, amount("T1"), amount("T2"), kNoAmount,
                              amount("T3"), amount("T4")});

    statements_.execute({"CREATE TABLE " + r2.name(), "( GESTIUNE CHAR(32),", "PRODUS CHAR(50),", "CINI DECIMAL(8,2),",
                         "CI DECIMAL(8,2),", "CO DECIMAL(8,2),", "CFIN DECIMAL(8,2),", "VINI DECIMAL(8,2),",
                         "VI DECIMAL(8,2),", "VO DECIMAL(8,2),", "VFIN DECIMAL(8,2) )"});
    reached(70);

    // The two R1 rows per unit and product are summed into one R2 row. The targets follow R2's
    // column order, not the aliases': C1, C3 and C4 go to CINI, CI and CO, CFIN is null, then C2,
    // C5 and C6 go to the values, and VFIN is null.
    r2.appendFrom(
        statements_.select(
            {"SELECT GESTIUNE, PRODUS, SUM(CINI) AS C1, SUM(VINI) AS C2, SUM(CI) AS C3,SUM(CO) AS C4,SUM(VI) AS "
             "C5,SUM(VO) AS C6",
             "FROM " + r1.name(), "GROUP BY GESTIUNE, PRODUS", "ORDER BY GESTIUNE,PRODUS"}),
        {column("GESTIUNE"), column("PRODUS"), amount("C1"), amount("C3"), amount("C4"), store::Value::null(),
         amount("C2"), amount("C5"), amount("C6"), store::Value::null()});
    reached(80);

    // The closing columns are filled here. The earlier example gives CFIN = 10 + 5 - 3 = 8.
    statements_.execute({"UPDATE " + r2.name(), "SET CFIN=CINI+CI-CO,", "VFIN=VINI+VI-VO"});
    reached(90);
    // A product whose value columns sum to 0 is dropped even if its quantities moved.
    statements_.execute({"DELETE FROM " + r2.name(), "WHERE PRODUS IS NULL OR VINI+VI+VO = 0"});
    reached(100);
  } catch (...) {
    // Only R2 is removed here; the scope guard removes R1 on every exit, normal or not.
    r2.remove();
    rethrowNamingReport("Raportul lunar");
  }
}

store::sql::ResultSet& MonthlyReport::openRows(const QString& unit) {
  // The query reads whatever table the last compute() named. Without a unit, every unit's rows
  // come back.
  QStringList lines{"SELECT * FROM " + app::quoted(resultPath_)};
  if (!unit.isEmpty()) lines << "WHERE GESTIUNE=" + app::quoted(unit);
  lines << "ORDER BY GESTIUNE, PRODUS";
  statements_.open(rows_, lines);
  return rows_.rows();
}

void MonthlyReport::close() {
  rows_.close();
  // An empty path means compute() never ran, so there is nothing to delete.
  if (!resultPath_.isEmpty()) ScratchTable(statements_.database(), resultPath_).remove();
}

}  // namespace reports
