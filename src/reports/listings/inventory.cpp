// The inventory's grouping, its row filter and its total.
#include "reports/listings/inventory.h"

#include "app/statement_text.h"

namespace reports {

Inventory::Inventory(store::Database& database) : statements_(database), rows_(database) {}

QStringList Inventory::statement(const QString& unit) const {
  const QString amounts = "SUM(CANTIN)-SUM(CANTOUT) AS TCANT,";
  // For every unit, rows are grouped by product and UM across all units; for one unit, GESTIUNE
  // joins the grouping. Both keep only rows with VALIN>=0.
  if (unit.isEmpty())
    return {"SELECT PRODUS, UM, " + amounts,
            "SUM(VALIN)-SUM(VALOUT) AS TVAL",
            "FROM " + statements_.table("Gestiuni.dbf"),
            "WHERE VALIN>=0",
            "GROUP BY PRODUS,UM",
            "ORDER BY PRODUS"};
  return {"SELECT GESTIUNE, PRODUS, UM, " + amounts,
          "SUM(VALIN)-SUM(VALOUT) AS TVAL",
          "FROM " + statements_.table("Gestiuni.dbf"),
          "WHERE GESTIUNE=" + app::quoted(unit) + " AND VALIN>=0",
          "GROUP BY GESTIUNE,PRODUS,UM",
          "ORDER BY GESTIUNE,PRODUS"};
}

void Inventory::build(const QString& unit, bool exhausted) {
  rows_.close();
  // The filter is set and switched on before the rows open. kExhausted keeps everything below
  // 0.01, negative stock included.
  rows_.setFilter(exhausted ? kExhausted : kWithStock);
  rows_.setFiltered(true);
  statements_.open(rows_, statement(unit));
}

void Inventory::addValues(int64_t& total) {
  store::sql::ResultSet& shown = rows();
  // Only rows that pass the filter are visited; the rows end past the last one.
  for (shown.first(); !shown.eof(); shown.next()) total += shown.asNumber("TVAL");
}

void Inventory::clear() {
  rows_.close();
  // Unlike close(), clear() also empties the rows' statement text.
  rows_.sql().clear();
}

}  // namespace reports
