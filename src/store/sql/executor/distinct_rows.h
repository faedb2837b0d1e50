// DISTINCT over made rows whose result columns are values: rows that equal
// an earlier row in every result column are dropped.
#pragma once

#include <cstddef>

#include "store/cell_rows.h"

namespace store::sql {

// `rows` without those whose first `keyWidth` cells equal an earlier row's;
// the rows kept keep their order and all their cells.
CellRows withoutDuplicates(CellRows rows, size_t keyWidth);

}  // namespace store::sql
