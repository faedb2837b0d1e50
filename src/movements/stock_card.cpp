// The product list, the ledger rows of a card and the rebuild of GesT.dbf.
#include "movements/stock_card.h"

#include <QFile>

#include "app/settings.h"
#include "app/statement_text.h"

namespace movements {

namespace {

// The card's columns after the thirteen copied from the ledger rows.
const char* const kCopiedColumns[] = {"IDGEST", "IDCAP",  "IDNOTA", "DATA",  "PRODUS",  "UM",    "GESTIUNE",
                                      "DOCJUS", "EXPLIC", "CANTIN", "VALIN", "CANTOUT", "VALOUT"};

}  // namespace

StockCard::StockCard(store::Database& database)
    : statements_(database), productRows_(database), cardLedger_(database) {}

QString StockCard::cardFile() const { return app::programFolder() + "/GesT.dbf"; }

// The grouping gives one product-list row per unit and product pair, sorted by unit and then
// product. The filter is cleared first, so the list opens over every unit until filterUnit narrows
// it.
void StockCard::open() {
  productRows_.setFiltered(false);
  productRows_.setFilter(QString());
  statements_.open(productRows_, {"SELECT GESTIUNE,PRODUS", "FROM " + statements_.table("Gestiuni.dbf"),
                                  "GROUP BY GESTIUNE,PRODUS", "ORDER BY GESTIUNE, PRODUS"});
  cardLedger_.close();
  // The card's statement has three parts. The blank middle part is where selectCard puts its WHERE
  // clause. selectCard checks for this second part, so it does nothing until open has run.
  cardLedger_.sql() = QStringList{"SELECT * FROM " + statements_.table("Gestiuni.dbf"), " ", "ORDER BY DATA, IDGEST"};
  // Resetting the guard here lets a rebuild that was cut short in the last session still run.
  rebuilds_ = 0;
}

void StockCard::close() {
  productRows_.close();
  rows_.clear();
  current_ = -1;
  // The file is forgotten by the database before it is removed, in the same order rebuild uses.
  statements_.database().forget(cardFile());
  QFile::remove(cardFile());
}

void StockCard::reopenProducts() {
  productRows_.close();
  productRows_.open();
}

void StockCard::reopenLedger() {
  cardLedger_.close();
  cardLedger_.open();
}

void StockCard::filterUnit(const QString& unit) {
  QString literal = unit;
  // For example, the unit A'B gives the filter GESTIUNE='A''B'.
  literal.replace(QLatin1Char('\''), QLatin1String("''"));  // a quote inside the filter's literal is doubled
  productRows_.setFilter("GESTIUNE='" + literal + "'");
  productRows_.setFiltered(true);
}

void StockCard::selectCard(const QString& unit, const QString& product) {
  if (cardLedger_.sql().size() < 2) return;
  unit_ = unit;
  product_ = product;
  const QString condition = "WHERE GESTIUNE=" + app::quoted(unit) + " AND PRODUS=" + app::quoted(product);
  // The ledger is queried again only when the key changed or the rows are closed. Choosing the
  // same card again just rebuilds it from the rows already open.
  if (cardLedger_.sql().at(1) != condition || !cardLedger_.isOpen()) {
    cardLedger_.close();
    cardLedger_.sql()[1] = condition;
    statements_.open(cardLedger_, cardLedger_.sql());
    // Events can run here, so a key handled now may call selectCard again. The rebuild guard stops
    // that nested call from building the card twice.
    if (pump_) pump_();
  }
  rebuild();
}

CardKey StockCard::key() {
  store::sql::ResultSet& ledger = cardLedger();
  // The unit of measure is taken from the last ledger row, which is why a non-empty card is
  // required.
  ledger.last();
  return {unit_, product_, ledger.asText("UM")};
}

void StockCard::rebuild() {
  // Only the outer call sees 0 and goes on. Nested calls raise the counter and return at once, and
  // Release sets it back to 0 when the outer call ends.
  if (rebuilds_++ != 0) return;
  // The guard is released however the rebuild ends: a failed one (a stock
  // too large for the card's columns, a file that cannot be written) must
  // not leave the card frozen until the window is opened again.
  struct Release {
    int& counter;
    ~Release() { counter = 0; }
  } release{rebuilds_};
  rows_.clear();
  current_ = -1;
  const QString file = cardFile();
  // GesT.dbf is dropped and created again on every rebuild, so rows from the previous card never
  // remain.
  statements_.database().forget(file);
  QFile::remove(file);
  statements_.execute({"CREATE TABLE " + app::quoted(file), "( IDGEST    DECIMAL(12,0),", "  IDCAP     DECIMAL(12,0),",
                       "  IDNOTA    DECIMAL(12,0),", "  DATA      DATE,", "  PRODUS    CHAR(50),",
                       "  UM        CHAR(3),", "  GESTIUNE  CHAR(32),", "  DOCJUS    CHAR(50),",
                       "  EXPLIC    CHAR(100),", "  CANTIN    DECIMAL(8,2),", "  VALIN     DECIMAL(8,2),",
                       "  CANTOUT   DECIMAL(8,2),", "  VALOUT    DECIMAL(8,2),", "  STOCIC    DECIMAL(8,2),",
                       "  STOCIV    DECIMAL(8,2),", "  STOCFC    DECIMAL(8,2),", "  STOCFV    DECIMAL(8,2) )"});
  store::sql::ResultSet& ledger = cardLedger();
  std::vector<std::vector<store::Value>> records;
  records.reserve(static_cast<size_t>(ledger.recordCount()));
  // Each row's stock before is the running total so far, and its stock after adds in minus out.
  // For example, in 5 then out 2 gives 0→5 for the first row and 5→3 for the second.
  int64_t quantity = 0, value = 0;  // the running stock, exact in ten-thousandths
  for (ledger.first(); !ledger.eof(); ledger.next()) {
    std::vector<store::Value> record;
    record.reserve(17);
    // The 13 copied columns followed by the 4 stock columns give 17 values, in the order of the
    // CREATE TABLE columns.
    for (const char* column : kCopiedColumns) record.push_back(ledger.value(column));
    CardRow row;
    row.idgest = ledger.asText("IDGEST");
    row.idcap = ledger.asText("IDCAP");
    row.product = ledger.asText("PRODUS");
    row.unitOfMeasure = ledger.asText("UM");
    row.unit = ledger.asText("GESTIUNE");
    row.document = ledger.asText("DOCJUS");
    row.explanation = ledger.asText("EXPLIC");
    // A missing date becomes a null QDate.
    row.date = ledger.asDate("DATA").value_or(QDate());
    row.quantityIn = ledger.asNumber("CANTIN");
    row.valueIn = ledger.asNumber("VALIN");
    row.quantityOut = ledger.asNumber("CANTOUT");
    row.valueOut = ledger.asNumber("VALOUT");
    row.initialQuantity = quantity;
    row.initialValue = value;
    quantity += row.quantityIn - row.quantityOut;
    value += row.valueIn - row.valueOut;
    row.finalQuantity = quantity;
    row.finalValue = value;
    for (int64_t stock : {row.initialQuantity, row.initialValue, row.finalQuantity, row.finalValue})
      record.push_back(store::Value::number(stock));
    records.push_back(std::move(record));
    rows_.push_back(std::move(row));
  }
  // An empty card leaves the new table empty.
  if (!records.empty()) statements_.database().insertRows(file, std::move(records));
  // The last movement becomes the current one; with three rows, current is 2.
  current_ = rows_.empty() ? -1 : static_cast<int>(rows_.size()) - 1;
  if (pump_) pump_();
}

}  // namespace movements
