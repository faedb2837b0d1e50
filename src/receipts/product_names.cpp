// The product type-ahead cursor.
#include "receipts/product_names.h"

namespace receipts {

void ProductNames::open(app::Statements& statements) {
  // DISTINCT with ORDER BY gives each product once, alphabetically, and the cursor moves through
  // them in that order.
  statements.open(productNames_, {"SELECT DISTINCT PRODUS", "FROM " + statements.table("Note.dbf"), "ORDER BY PRODUS"});
}

std::optional<QString> ProductNames::current() {
  // nullopt covers both a closed query and a table with no products. Each public method tests this
  // first, so no row call runs on an empty set.
  if (!productNames_.isOpen() || productNames_.rows().isEmpty()) return std::nullopt;
  return productNames_.rows().asText("PRODUS");
}

std::optional<QString> ProductNames::typed(const QString& text) {
  if (!current()) return std::nullopt;
  const QString start = text.trimmed();
  if (start.isEmpty()) {
    productNames_.rows().first();
    return current();
  }
  // When no name matches, the cursor stays where it was. The result is a single blank, which tells
  // the caller apart from the nullopt of closed or empty names.
  if (!productNames_.rows().locate("PRODUS", start, true)) return QStringLiteral(" ");
  return current();
}

std::optional<QString> ProductNames::down() {
  if (!current()) return std::nullopt;
  productNames_.rows().next();
  return current();
}

std::optional<QString> ProductNames::up() {
  if (!current()) return std::nullopt;
  productNames_.rows().prior();
  return current();
}

}  // namespace receipts
