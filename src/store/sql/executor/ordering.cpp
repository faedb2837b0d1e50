// Sorting made rows by the values of their ORDER BY keys: a stable sort, so
// that rows with equal keys keep the order they were made in.
#include "store/sql/executor/ordering.h"

#include <algorithm>

#include "store/sql/scalar.h"

namespace store::sql {

CodedRows orderRows(const BoundSelect& select, MadeRows rows) {
  if (std::any_of(rows.codes.begin(), rows.codes.end(), [](const auto& codes) { return codes.has_value(); }))
    return CodedRows(std::move(rows.codes), std::move(rows.cells));
  CellRows& cells = rows.cells;
  const size_t outputCount = select.outputs.size();
  std::vector<uint32_t> order(cells.rowCount());
  std::iota(order.begin(), order.end(), 0u);
  if (!rows.inOrder) {
    std::vector<size_t> keyColumn;
    size_t hidden = outputCount;
    for (const BoundOrder& item : select.orderBy) keyColumn.push_back(item.expr ? hidden++ : size_t(item.output));
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
      const Value* x = cells.row(a);
      const Value* y = cells.row(b);
      for (size_t k = 0; k < keyColumn.size(); ++k) {
        int byKey = compareForSort(x[keyColumn[k]], y[keyColumn[k]]);
        if (byKey != 0) return select.orderBy[k].descending ? byKey > 0 : byKey < 0;
      }
      return false;
    });
  } else if (cells.width() == outputCount) {
    return std::move(cells);
  }
  CellRows result(outputCount);
  for (uint32_t row : order) {
    Value* values = cells.row(row);
    std::move(values, values + outputCount, result.appendRow());
  }
  return result;
}

}  // namespace store::sql
