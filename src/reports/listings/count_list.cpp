// The count list: grouped sums over the ledger up to the date, the kinds of
// goods from the receipt lines, sorted in memory.
#include "reports/listings/count_list.h"

#include <algorithm>
#include <map>
#include <utility>

#include "app/statement_text.h"
#include "app/unit_price.h"
#include "store/codepage.h"

namespace reports {

namespace {

using Key = std::pair<QString, QString>;  // unit, product

// One line's stock: product and unit of measure keep the values read from the table. Quantity and
// value start at 0, so an entry made only by the without-stock pass stays at zero unless the sums
// reach it.
struct Stock {
  store::Value product, unitOfMeasure;
  int64_t quantity = 0, value = 0;
};

// The print order of the kinds of goods; others follow by name.
int kindRank(const QString& kind) {
  // indexOf gives -1 for a kind not in the list, which maps to order.size() (4). Every other kind,
  // kUnknownKind included, therefore ranks after "DISCOUNT" and is ordered by its name; "MIJLOC
  // FIX" ranks 2.
  static const QStringList order = {"CONSUMABIL", "OBIECT DE INVENTAR", "MIJLOC FIX", "DISCOUNT"};
  const qsizetype at = order.indexOf(kind);
  return at < 0 ? static_cast<int>(order.size()) : static_cast<int>(at);
}

// An empty unit gives an empty condition, which joinedConditions drops, so no unit means every
// unit.
QString unitCondition(const QString& unit) { return unit.isEmpty() ? QString() : "GESTIUNE=" + app::quoted(unit); }

QString joinedConditions(const QStringList& conditions) {
  QStringList present;
  for (const QString& c : conditions)
    if (!c.isEmpty()) present << c;
  // Only non-empty conditions are joined; with none, the clause is empty and the statement has no
  // WHERE.
  return present.isEmpty() ? QString() : "WHERE " + present.join(" AND ");
}

// The stock of every unit, product and unit of measure, by unit and product.
std::map<Key, std::vector<Stock>> stocks(app::Statements& statements, const QString& unit, const QDate& date,
                                         bool withoutStock) {
  std::map<Key, std::vector<Stock>> out;
  // Finds or creates the entry of the row's unit, product and UM. One product under several units
  // of measure keeps one Stock per UM in the same vector, in the order they were first met.
  const auto stockOf = [&out](const store::sql::ResultSet& rows) -> Stock& {
    std::vector<Stock>& same = out[{rows.asText("GESTIUNE"), rows.asText("PRODUS")}];
    for (Stock& s : same)
      if (s.unitOfMeasure == rows.value("UM")) return s;
    same.push_back({rows.value("PRODUS"), rows.value("UM")});
    return same.back();
  };
  // Every unit, product and UM the ledger names, with no date condition, is registered first. A
  // product with no rows up to the date, such as one that arrived later, is still listed at zero.
  if (withoutStock) {
    store::sql::ResultSet& known =
        statements.select({"SELECT GESTIUNE, PRODUS, UM", "FROM " + statements.table("Gestiuni.dbf"),
                           joinedConditions({unitCondition(unit)}), "GROUP BY GESTIUNE,PRODUS,UM"});
    for (known.first(); !known.eof(); known.next()) stockOf(known);
  }
  // Sums every row dated up to and including `date`, compared as quoted dd.MM.yyyy text.
  store::sql::ResultSet& sums =
      statements.select({"SELECT GESTIUNE, PRODUS, UM, SUM(CANTIN)-SUM(CANTOUT) AS CANT, SUM(VALIN)-SUM(VALOUT) AS VAL",
                         "FROM " + statements.table("Gestiuni.dbf"),
                         joinedConditions({"DATA<=" + app::quoted(date.toString("dd.MM.yyyy")), unitCondition(unit)}),
                         "GROUP BY GESTIUNE,PRODUS,UM"});
  for (sums.first(); !sums.eof(); sums.next()) {
    // Each summed group overwrites the zeros of the entry it finds or creates.
    Stock& s = stockOf(sums);
    s.quantity = sums.asNumber("CANT");
    s.value = sums.asNumber("VAL");
  }
  return out;
}

// The kind of goods of each product in each unit, and of each product in
// any unit (for goods that came by transfer), from the receipt lines.
struct Kinds {
  std::map<Key, QString> inUnit;
  std::map<QString, QString> anywhere;

  // Lookup order: the kind from the same unit's receipt lines, then the product's kind from any
  // unit, then kUnknownKind.
  QString of(const Key& key) const {
    if (auto found = inUnit.find(key); found != inUnit.end()) return found->second;
    if (auto found = anywhere.find(key.second); found != anywhere.end()) return found->second;
    return kUnknownKind;
  }
};

Kinds kinds(app::Statements& statements) {
  store::sql::ResultSet& rows = statements.select(
      {"SELECT GESTIUNE, PRODUS, TIP", "FROM " + statements.table("Note.dbf"), "GROUP BY GESTIUNE,PRODUS,TIP"});
  Kinds out;
  for (rows.first(); !rows.eof(); rows.next()) {
    const QString kind = rows.asText("TIP").trimmed();
    // Blank kinds are skipped so that another row of the same product can still supply one.
    if (kind.isEmpty()) continue;
    // emplace keeps the first kind met for a key. A product with several TIP values keeps the one
    // the grouped rows deliver first.
    out.inUnit.emplace(Key{rows.asText("GESTIUNE"), rows.asText("PRODUS")}, kind);
    out.anywhere.emplace(rows.asText("PRODUS"), kind);
  }
  return out;
}

struct Line {
  int rank;
  QString kind, product;
  Stock stock;
};

}  // namespace

std::vector<CountList> countLists(app::Statements& statements, const QString& unit, const QDate& date,
                                  bool withoutStock) {
  const std::map<Key, std::vector<Stock>> all = stocks(statements, unit, date, withoutStock);
  const Kinds known = kinds(statements);
  std::map<QString, std::vector<Line>> byUnit;
  for (const auto& [key, same] : all) {
    for (const Stock& s : same) {
      // Without withoutStock only exactly zero quantities are dropped; a negative stock is still
      // listed.
      if (s.quantity == 0 && !withoutStock) continue;
      const QString kind = known.of(key);
      // byUnit is a std::map, so the lists come out in unit name order.
      byUnit[key.first].push_back({kindRank(kind), kind, key.second, s});
    }
  }
  std::vector<CountList> lists;
  for (auto& [unitName, lines] : byUnit) {
    // Sorted by kind rank, kind name, then product. The sort is stable, so one product's lines
    // under several UMs keep the order in which they were first met.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
      return std::tie(a.rank, a.kind, a.product) < std::tie(b.rank, b.kind, b.product);
    });
    std::vector<std::vector<store::Value>> rows;
    for (const Line& l : lines)
      rows.push_back(
          {store::Value::text(store::encode(l.kind)), l.stock.product, l.stock.unitOfMeasure,
           store::Value::number(l.stock.quantity),
           store::Value::number(l.stock.quantity > 0 ? app::averagePrice(l.stock.value, l.stock.quantity) : 0),
           store::Value::number(l.stock.value)});
    lists.push_back(
        {unitName, store::sql::ResultSet({"TIP", "PRODUS", "UM", "CANT", "PRET", "VALOARE"}, std::move(rows))});
  }
  return lists;
}

void fillCountList(ReportLayouts& reportLayouts, const QString& institution, const CountList& list, const QDate& date) {
  const QString layout = "countList";
  reportLayouts.setCaption(layout, "institution", "Unitatea: " + institution);
  reportLayouts.setCaption(layout, "unit", "Gestiunea: " + list.unit);
  reportLayouts.setCaption(layout, "stockDate", "Stocuri la data de " + date.toString("dd.MM.yyyy"));
}

}  // namespace reports
