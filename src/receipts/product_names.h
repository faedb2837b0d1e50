// The line dialog's product names: the existing product names, alphabetically, as a
// cursor that follows what the user types into the product box.
#pragma once

#include <QString>

#include "app/statements.h"
#include "store/query.h"

namespace receipts {

class ProductNames {
 public:
  explicit ProductNames(store::Database& database) : productNames_(database) {}

  // Opens the distinct product names of Note, through `statements`.
  void open(app::Statements& statements);
  void close() { productNames_.close(); }
  bool isOpen() const { return productNames_.isOpen(); }

  // The text of the product box changed: the cursor goes to the first name
  // that starts with the trimmed text (the first name for an empty text) and
  // stays when none does. Returns the name to offer, a blank when nothing
  // matched; nullopt when the names are closed or empty (nothing is offered).
  std::optional<QString> typed(const QString& text);
  // Key Down and Up: one name forward or back, never past the ends.
  std::optional<QString> down();
  std::optional<QString> up();

 private:
  std::optional<QString> current();
  store::Query productNames_;
};

}  // namespace receipts
