// The rows a SELECT has made, as they pass from the step that makes them
// to removing duplicates and putting them in ORDER BY order.
#pragma once

#include <optional>
#include <vector>

#include "store/cell_rows.h"
#include "store/coded_rows.h"

namespace store::sql {

struct MadeRows {
  // Per row: the result columns that are not coded, then, unless inOrder,
  // the ORDER BY keys that are not result columns, to sort by.
  CellRows cells{0};
  // Per result column: its texts when coded (then it has no cell); empty,
  // or all nullopt, when no column is coded.
  std::vector<std::optional<TextCodes>> codes;
  // The rows are in ORDER BY order already (always, without ORDER BY).
  bool inOrder = false;
};

}  // namespace store::sql
