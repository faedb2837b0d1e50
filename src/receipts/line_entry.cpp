// Checks of the line dialog and the unit-of-measure statements.
#include "receipts/line_entry.h"

#include <QRegularExpression>

#include "app/column_fit.h"
#include "app/number_entry.h"
#include "app/statement_text.h"
#include "receipts/line_arithmetic.h"
#include "store/decimal.h"
#include "store/error.h"

namespace receipts {

// Cleans and checks in a fixed order and stops at the first problem, so the unit is reported
// before the product. The fields cleaned before that problem stay changed in `line`.
std::optional<LineProblem> checkLine(LineEntry& line) {
  line.unit = app::cleanedText(line.unit);
  line.stockUnit = app::cleanedText(line.stockUnit);
  if (line.unit.isEmpty()) return LineProblem{LineField::Unit, "Nu ati trecut Unitatea de Masura !"};
  line.product = app::cleanedText(line.product);
  if (line.product.isEmpty()) return LineProblem{LineField::Product, "Nu ati trecut DENUMIREA PRODUSULUI !"};
  // A quantity whose shortest form is "0" counts as not entered.
  line.quantityInvoice = app::shortestNumberText(line.quantityInvoice);
  if (line.quantityInvoice == "0")
    return LineProblem{LineField::QuantityInvoice, "Nu ati trecut CANTITATEA dupa factura !"};
  line.quantityReceived = app::shortestNumberText(line.quantityReceived);
  if (line.quantityReceived == "0")
    return LineProblem{LineField::QuantityReceived, "Nu ati trecut CANTITATEA la receptie !"};
  line.price = app::shortestNumberText(line.price);
  if (line.price == "0") return LineProblem{LineField::Price, "Nu ati trecut PRET FURNIZOR !"};
  // Only a positive price needs a stock unit; zero was rejected above. A negative price, or one
  // that does not parse, passes without one.
  if (line.stockUnit.isEmpty() && store::decimal::parse(line.price.toStdString()).value_or(0) > 0)
    return LineProblem{LineField::StockUnit, "Nu ati trecut GESTIUNEA !"};
  return std::nullopt;
}

namespace {

// Note.dbf's and Gestiuni.dbf's amount columns are DECIMAL(8,2), NRINV DECIMAL(8,0).
constexpr int kAmountPrecision = 8;
constexpr int kAmountScale = 2;

// Checks that an amount fits 8 digits with 2 of them decimals.
bool amountFits(int64_t amount) { return app::amountFits(amount, kAmountPrecision, kAmountScale); }

}  // namespace

std::optional<LineProblem> checkLineFits(const LineEntry& line, int64_t rate) {
  const std::pair<LineField, const QString*> texts[] = {{LineField::Unit, &line.unit},
                                                        {LineField::Product, &line.product},
                                                        {LineField::StockUnit, &line.stockUnit},
                                                        {LineField::Remarks, &line.remarks}};
  // The four text fields are checked first. The first unstorable character found is reported on
  // its field, with unstorableCharacter's message.
  for (const auto& [field, text] : texts)
    if (std::optional<QString> bad = app::unstorableCharacter(*text)) return LineProblem{field, *bad};
  struct Number {
    LineField field;
    const QString* text;
    const char* name;
  };
  const Number numbers[] = {{LineField::QuantityInvoice, &line.quantityInvoice, "Cantitatea dupa factura"},
                            {LineField::QuantityReceived, &line.quantityReceived, "Cantitatea la receptie"},
                            {LineField::Price, &line.price, "Pretul furnizor"}};
  int64_t amounts[3] = {};
  for (int i = 0; i < 3; ++i) {
    // A number that fails to parse is reported as having too many decimals, at most 4.
    const std::optional<int64_t> amount = store::decimal::parse(numbers[i].text->toStdString());
    if (!amount)
      return LineProblem{numbers[i].field, QString(numbers[i].name) + " are prea multe zecimale (cel mult 4) !"};
    if (!amountFits(*amount)) return LineProblem{numbers[i].field, QString(numbers[i].name) + " este prea mare !"};
    // The amounts are kept in computeLine's argument order: invoice quantity, received quantity,
    // price.
    amounts[i] = *amount;
  }
  const QString tooLarge = "Valoarea liniei (cantitate x pret, cu TVA) este prea mare !";
  try {
    // The cut value, the VAT and the total must each fit DECIMAL(8,2). A StoreError from the
    // arithmetic is reported the same way, on the price.
    const LineAmounts computed = computeLine(rate, amounts[0], amounts[1], amounts[2]);
    for (int64_t amount : {computed.valueCut, computed.vat, computed.total})
      if (!amountFits(amount)) return LineProblem{LineField::Price, tooLarge};
  } catch (const store::StoreError&) {
    return LineProblem{LineField::Price, tooLarge};
  }
  static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
  const QString inventory = line.inventoryNumber.trimmed();
  // An empty inventory number matches. completeLine later turns it into "0".
  if (!digits.match(inventory).hasMatch())
    return LineProblem{LineField::InventoryNumber, "Numarul de inventar poate avea doar cifre !"};
  // More than 8 digits cannot fit NRINV DECIMAL(8,0): "123456789" fails, while "12345678" passes.
  if (inventory.size() > kAmountPrecision)
    return LineProblem{LineField::InventoryNumber, "Numarul de inventar este prea mare !"};
  return std::nullopt;
}

void completeLine(LineEntry& line) {
  // A negative price keeps no stock unit. A price that does not parse counts as 0 and keeps it.
  if (store::decimal::parse(line.price.toStdString()).value_or(0) < 0) line.stockUnit.clear();
  if (line.inventoryNumber.isEmpty()) line.inventoryNumber = "0";
}

QString UnitConflict::question() const {
  // Lines are separated by CRLF, and the note date is written as dd.MM.yyyy.
  return "Unitatea de masura este " + unit + "\r\nconform N.I.R." + noteNumber + "/" + noteDate.toString("dd.MM.yyyy") +
         ".\r\nDoriti sa schimbati unitatea de masura peste tot?";
}

std::optional<UnitConflict> findUnitConflict(app::Statements& statements, const QString& product, const QString& unit,
                                             const std::optional<QString>& excludedIdcap) {
  // Looks for any row of the same product with a different unit. The excluded IDCAP is appended
  // without quotes.
  QStringList lines = {"SELECT *", "FROM " + statements.table("Note.dbf"), "WHERE PRODUS=" + app::quoted(product)};
  if (excludedIdcap) lines << "AND IDCAP<>" + *excludedIdcap;
  lines << "AND UM<>" + app::quoted(unit);
  store::sql::ResultSet& rows = statements.select(lines);
  // No such row means no conflict, and the save goes on.
  if (rows.isEmpty()) return std::nullopt;
  rows.first();
  // Only the first row found is reported. A missing note date gives a null QDate.
  return UnitConflict{rows.asText("UM"), rows.asText("NRNOTA"), rows.asDate("DATANOTA").value_or(QDate())};
}

void changeUnitEverywhere(app::Statements& statements, const QString& product, const QString& unit) {
  // Both updates run as one action, so Note.dbf and Gestiuni.dbf change together.
  statements.asOneAction([&] {
    statements.execute({"UPDATE " + statements.table("Note.dbf"), "SET UM=" + app::quoted(unit),
                        "WHERE PRODUS=" + app::quoted(product)});
    statements.execute({"UPDATE " + statements.table("Gestiuni.dbf"), "SET UM=" + app::quoted(unit),
                        "WHERE PRODUS=" + app::quoted(product)});
  });
}

}  // namespace receipts
