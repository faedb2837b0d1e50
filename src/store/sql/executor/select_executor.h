// Runs a bound SELECT: selects each table's records and joins them (join.h),
// groups them (dense_grouping.h, hash_grouping.h) and aggregates, makes the
// result rows (row_emission.h), removes duplicates for DISTINCT
// (distinct_rows.h) and puts the rows in ORDER BY order (ordering.h).
#pragma once

#include <string>
#include <vector>

#include "store/coded_rows.h"
#include "store/sql/binder/bound.h"

namespace store::sql {

struct SelectResult {
  std::vector<std::string> names;
  // names.size() values each. A result column that reads a CHAR column as it
  // is comes coded when nothing after the rows are made reorders them.
  CodedRows rows{CellRows(0)};
};

SelectResult runSelect(BoundSelect& select);

// Replaces every subquery inside `expr` by its value: Null when it gives no
// row; a StoreError when it gives more than one.
void resolveSubqueries(BoundExpr& expr);

}  // namespace store::sql
