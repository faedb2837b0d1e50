// Rows are told apart by a byte key of their result columns' values.
#include "store/sql/executor/distinct_rows.h"

#include <string>
#include <unordered_set>
#include <utility>

#include "store/sql/executor/value_key.h"

namespace store::sql {

CellRows withoutDuplicates(CellRows rows, size_t keyWidth) {
  std::unordered_set<std::string> seen;
  CellRows unique(rows.width());
  std::string key;
  for (size_t row = 0; row < rows.rowCount(); ++row) {
    key.clear();
    Value* cells = rows.row(row);
    for (size_t c = 0; c < keyWidth; ++c) appendValueKey(cells[c], key);
    if (seen.insert(key).second) std::move(cells, cells + rows.width(), unique.appendRow());
  }
  return unique;
}

}  // namespace store::sql
