// Making a SELECT's result rows from its tuples: the result columns and
// the ORDER BY keys that are not result columns, evaluated per row on two
// cores, with a text column read as it is kept as dictionary codes when
// the rows go to the result as they are made.
#pragma once

#include <cstdint>
#include <vector>

#include "store/sql/binder/bound.h"
#include "store/sql/executor/aggregation.h"
#include "store/sql/executor/made_rows.h"
#include "store/sql/executor/tuples.h"

namespace store::sql {

// The aggregates the rows of a grouped SELECT read: row k reads those of
// group groupOfRow[k].
struct RowAggregates {
  const GroupAggregates& aggregates;
  const std::vector<uint32_t>& groupOfRow;
};

// One row per entry of `tupleOfRow` (a tuple number), in that order; the
// rows read the aggregates of `grouped` when it is given. `inOrder` tells
// that the rows come in ORDER BY order: they then carry no sort keys and,
// unless DISTINCT compares them afterwards, their plain text columns stay
// codes. REQUIRES: subqueries have been replaced by their values.
MadeRows emitRows(const BoundSelect& select, const Tuples& tuples, const std::vector<uint32_t>& tupleOfRow,
                  bool inOrder, const RowAggregates* grouped);

// The one row of aggregates over no tuples at all: its columns read no
// record (every record number 0).
MadeRows emitRowOfNoTuples(const BoundSelect& select, const GroupAggregates& aggregates);

}  // namespace store::sql
