// The inventory objects report's statements and the copying of the stock
// into Obi.dbf.
#include "reports/listings/inventory_objects.h"

#include "reports/listings/scratch_table.h"

namespace reports {

namespace {

// Every call names the same Obi.dbf in the scratch folder, so open() and close() reach one table
// through separate ScratchTable objects.
ScratchTable stockTable(store::Database& database) { return ScratchTable(database, scratchPath("Obi.dbf")); }

}  // namespace

InventoryObjects::InventoryObjects(store::Database& database) : statements_(database), rows_(database) {}

void InventoryObjects::open() {
  ScratchTable obi = stockTable(statements_.database());
  // The rows are closed and any Obi.dbf left from an earlier open() is deleted before the table is
  // created again.
  rows_.close();
  obi.remove();
  try {
    statements_.execute({"CREATE TABLE " + obi.name(), "(GESTIUNE CHAR(32),", " PRODUS CHAR(50),", " UM  CHAR(3),",
                         " CF  DECIMAL(8,2),", " VF  DECIMAL(8,2) )"});
    // This gives one Obi.dbf row per unit, product and unit of measure. CF is the net quantity and
    // VF the net value, taken from ledger rows with VALIN of 0 or more.
    obi.appendFrom(
        statements_.select({"SELECT GESTIUNE, PRODUS, UM, SUM(CANTIN)-SUM(CANTOUT) AS T1,SUM(VALIN)-SUM(VALOUT) AS T2",
                            "FROM " + statements_.table("Gestiuni.dbf"), "WHERE VALIN>=0",
                            "GROUP BY GESTIUNE, PRODUS, UM"}),
        {column("GESTIUNE"), column("PRODUS"), column("UM"), amount("T1"), amount("T2")});
    // A product stays only when Note.dbf has a row for it whose TIP is not CONSUMABIL, and TIPUL
    // is the greatest such TIP.
    statements_.open(rows_, {"SELECT F.GESTIUNE, F.PRODUS, F.UM,F.CF,F.VF, MAX(N.TIP) AS TIPUL",
                             "FROM " + obi.name() + " F", "INNER JOIN " + statements_.table("Note.dbf") + " N",
                             "ON F.PRODUS=N.PRODUS", "WHERE N.TIP<>\"CONSUMABIL\"",
                             "GROUP BY F.GESTIUNE, F.PRODUS, F.UM,F.CF,F.VF", "ORDER BY F.GESTIUNE, F.PRODUS"});
  } catch (...) {
    // The half-built table is deleted before the error is passed on with the report's name.
    obi.remove();
    rethrowNamingReport("Raportul obiectelor de inventar");
  }
}

void InventoryObjects::close() {
  rows_.close();
  rows_.sql().clear();
  stockTable(statements_.database()).remove();
}

}  // namespace reports
