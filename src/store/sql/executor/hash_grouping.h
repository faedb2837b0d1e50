// Grouping by any columns through a hash table of their key words
// (KeyColumn, GroupTable): the grouping that always applies.
#pragma once

#include <vector>

#include "store/sql/binder/bound.h"
#include "store/sql/executor/grouping.h"
#include "store/sql/executor/tuples.h"

namespace store::sql {

// The groups of `tuples` by the columns `keys` (at least one).
Grouping groupByHashing(const std::vector<BoundTable>& tables, const Tuples& tuples,
                        const std::vector<const BoundExpr*>& keys);

}  // namespace store::sql
