// Grouping by CHAR columns whose dictionaries are small enough that every
// combination of codes gets a slot of one array (DenseSlots): no key is
// built or hashed.
#pragma once

#include <optional>
#include <vector>

#include "store/sql/binder/bound.h"
#include "store/sql/executor/grouping.h"
#include "store/sql/executor/tuples.h"

namespace store::sql {

// The groups of `tuples` by the columns `keys`; nullopt when a key is not a
// CHAR column or the combinations of codes are too many for an array.
std::optional<Grouping> groupDensely(const std::vector<BoundTable>& tables, const Tuples& tuples,
                                     const std::vector<const BoundExpr*>& keys);

}  // namespace store::sql
