// The statements of the movements window's four actions.
#include "movements/movement_actions.h"

#include "app/counters.h"
#include "app/statement_text.h"
#include "app/unit_price.h"
#include "store/decimal.h"

namespace movements {

namespace {

// Ledger dates are written and compared as quoted dd.MM.yyyy text.
QString dateText(const QDate& date) { return app::quoted(date.toString("dd.MM.yyyy")); }

// The column lines of the consumption's INSERT and of the transfer legs'.
const QStringList kConsumptionColumns = {"(IDGEST, IDCAP,IDNOTA,DATA, PRODUS, DOCJUS,EXPLIC,",
                                         "CANTIN,VALIN,CANTOUT,VALOUT,", "GESTIUNE,UM )"};
// These list the same columns as the consumption's, split across different lines. The values that
// ledgerInsert appends must follow this column order.
const QStringList kTransferColumns = {"(IDGEST, IDCAP,IDNOTA,DATA, PRODUS, DOCJUS,EXPLIC,",
                                      "CANTIN,VALIN,CANTOUT,VALOUT,GESTIUNE,UM )"};

// The INSERT of one ledger row written by these actions (IDCAP = IDNOTA = -1).
QStringList ledgerInsert(app::Statements& statements, const QStringList& columns, const QString& id,
                         const ExitEntry& entry, const QString& product, const QString& explanation,
                         const QStringList& amounts, const QString& unit, const QString& unitOfMeasure) {
  // Each entry of `amounts` ends with its own comma, so the unit follows directly. IDCAP and
  // IDNOTA are written as -1, which marks the row as not coming from a receipt note.
  return QStringList{"INSERT INTO " + statements.table("Gestiuni.dbf")} + columns +
         QStringList{"VALUES (",
                     id + ",-1,-1,",
                     dateText(entry.date) + ",",
                     app::quoted(product) + ",",
                     app::quoted(entry.documentText()) + ",",
                     app::quoted(explanation) + ","} +
         amounts + QStringList{app::quoted(unit) + ",", app::quoted(unitOfMeasure) + " )"};
}

// CANTIN,VALIN,CANTOUT,VALOUT of an exit leg and of an entry leg.
QStringList exitAmounts(const ExitEntry& entry) {
  // An exit leg writes zeros for CANTIN and VALIN, and the typed texts for CANTOUT and VALOUT,
  // with the decimals the user typed.
  return {"0,0,", entry.quantity.text() + ",", entry.value.text() + ","};
}
QStringList entryAmounts(const ExitEntry& entry) {
  return {entry.quantity.text() + ",", entry.value.text() + ",", "0,0,"};
}

// Reopens products before the ledger and then reselects the same unit and product, so the card is
// rebuilt from the new rows.
void refresh(StockCard& card) {
  card.reopenProducts();
  card.reopenLedger();
  card.selectCard(card.unit(), card.product());
}

}  // namespace

CardStock stockOf(app::Statements& statements, const QString& unit, const QString& product) {
  store::sql::ResultSet& sums =
      statements.select({"SELECT SUM(CANTIN) AS CI,", "SUM (CANTOUT) AS CO,", "SUM (VALIN) AS VI,",
                         "SUM (VALOUT) AS VO", "FROM " + statements.table("Gestiuni.dbf"),
                         "WHERE PRODUS=" + app::quoted(product) + " AND GESTIUNE=" + app::quoted(unit)});
  // The aggregate has a single row; first() positions on it before the sums are read.
  sums.first();
  CardStock stock;
  stock.quantity = sums.asNumber("CI") - sums.asNumber("CO");
  stock.value = sums.asNumber("VI") - sums.asNumber("VO");
  // The average price comes from app::averagePrice of the net value and net quantity.
  stock.price = app::averagePrice(stock.value, stock.quantity);
  return stock;
}

// Unlike stockOf, this counts only quantities, and only rows dated on or before `date`.
int64_t stockAt(app::Statements& statements, const QString& unit, const QString& product, const QDate& date) {
  store::sql::ResultSet& sum = statements.select(
      {"SELECT SUM(CANTIN)-SUM(CANTOUT) AS STOC", "FROM " + statements.table("Gestiuni.dbf"),
       "WHERE GESTIUNE=" + app::quoted(unit) + " AND PRODUS=" + app::quoted(product) + " AND DATA<=" + dateText(date)});
  if (sum.isEmpty()) return 0;
  sum.first();
  return sum.asNumber("STOC");
}

void postConsumption(StockCard& card, const CardKey& key, const ExitEntry& entry) {
  app::Statements& statements = card.statements();
  statements.asOneAction([&] {
    // The row's IDGEST is drawn inside the action, just before its INSERT.
    const QString id = app::nextCounterValue("IDGEST");
    statements.execute(ledgerInsert(statements, kConsumptionColumns, id, entry, key.product, entry.explanation,
                                    exitAmounts(entry), key.unit, key.unitOfMeasure));
  });
  refresh(card);
}

// Writes two rows in one action: the exit leg in the source unit and the entry leg in the target
// unit. Each leg takes its own IDGEST. The two share the product, document text and date, which is
// what deleteMovement matches on.
void postTransfer(StockCard& card, const CardKey& key, const ExitEntry& entry) {
  app::Statements& statements = card.statements();
  statements.asOneAction([&] {
    const QString exitId = app::nextCounterValue("IDGEST");
    statements.execute(ledgerInsert(statements, kTransferColumns, exitId, entry, key.product, entry.exitExplanation(),
                                    exitAmounts(entry), key.unit, key.unitOfMeasure));
    const QString entryId = app::nextCounterValue("IDGEST");
    statements.execute(ledgerInsert(statements, kTransferColumns, entryId, entry, key.product,
                                    entry.entryExplanation(key.unit), entryAmounts(entry), entry.target,
                                    key.unitOfMeasure));
  });
  refresh(card);
}

// Rows these actions write carry IDCAP -1, which is below the scale, so they never count as
// receipt entries; an IDCAP that does not parse counts as zero. An IDCAP of at least 1 marks a
// receipt line.
bool isReceiptEntry(const CardRow& row) {
  return store::decimal::parse(row.idcap.toStdString()).value_or(0) >= store::decimal::kScale;
}

void deleteMovement(StockCard& card) {
  app::Statements& statements = card.statements();
  const CardRow row = card.currentRow();
  statements.asOneAction([&] {
    // The filter names no unit, so deleting one leg of a transfer also removes the other leg in
    // the target unit.
    statements.execute({"DELETE FROM " + statements.table("Gestiuni.dbf"), "WHERE PRODUS=" + app::quoted(row.product),
                        "AND DOCJUS=" + app::quoted(row.document), "AND DATA=" + dateText(row.date)});
  });
  card.reopenLedger();
  card.selectCard(card.unit(), card.product());
}

void moveCard(StockCard& card, const QString& target) {
  app::Statements& statements = card.statements();
  // The product is read before the action, while the selected row still belongs to the card's
  // unit.
  const QString product = card.currentRow().product;
  statements.asOneAction([&] {
    // Both the receipt lines and the ledger movements change unit in the same action, so the
    // card's rows stay together.
    for (const char* file : {"Note.dbf", "Gestiuni.dbf"})
      statements.execute({"UPDATE " + statements.table(file), "SET GESTIUNE=" + app::quoted(target),
                          "WHERE GESTIUNE=" + app::quoted(card.unit()), "AND PRODUS=" + app::quoted(product)});
  });
  // The card is not reselected here; the caller selects it again afterwards.
  card.reopenProducts();
  card.reopenLedger();
}

}  // namespace movements
