// The receipts centralizer's count, grouping and total.
#include "reports/listings/receipts_centralizer.h"

#include "reports/listings/month.h"

namespace reports {

ReceiptsCentralizer::ReceiptsCentralizer(store::Database& database) : statements_(database), rows_(database) {}

void ReceiptsCentralizer::build(const QDate& day) {
  rows_.close();
  const QString table = "FROM " + statements_.table("Gestiuni.dbf");
  // Receipt entries are ledger rows with VALIN of 0 or more and IDCAP above 0, dated in day's
  // month. Any day in March gives DATA from 01.03 up to, but not including, 01.04.
  const QString receipts = "WHERE VALIN>=0 AND IDCAP>0 AND DATA>=\"" + dayText(monthStart(day)) + "\" AND DATA<\"" +
                           dayText(nextMonthStart(day)) + "\"";
  // Without a qualifying row the count itself, 0, stands for the total.
  store::sql::ResultSet* totals = &statements_.select({"SELECT Count(*) AS TOT", table, receipts});
  if (totals->asNumber("TOT") > 0) {
    statements_.open(rows_, {"SELECT DATA, GESTIUNE, DOCJUS, SUM(VALIN) AS TOT", table, receipts,
                             "GROUP BY DATA, GESTIUNE, DOCJUS", "ORDER BY DATA, GESTIUNE"});
    // When receipts exist, totals is pointed at the sum instead. The grouped rows and the total
    // share the same WHERE text, so they cover the same entries.
    totals = &statements_.select({"SELECT SUM(VALIN) AS TOT", table, receipts});
  }
  // Both branches read the same TOT alias.
  total_ = totals->asNumber("TOT");
}

}  // namespace reports
