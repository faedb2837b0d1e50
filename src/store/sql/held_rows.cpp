// Filtering held rows by testing each row's value.
#include "store/sql/held_rows.h"

namespace store::sql {

std::vector<uint32_t> HeldRows::rowsPassing(int column, const std::function<bool(const Value&)>& passes) const {
  std::vector<uint32_t> rows;
  for (uint32_t row = 0; row < rowCount(); ++row)
    if (passes(rows_.value(row, size_t(column)))) rows.push_back(row);
  return rows;
}

std::optional<CodedRows> HeldRows::handOver() {
  CodedRows rows = std::move(rows_);
  rows_ = CodedRows(CellRows(rows.width()));
  return rows;
}

}  // namespace store::sql
