// Filtering and joining: the tuples a SELECT works on. Each table's own
// conditions pick its records (selectRows); the tables are then joined one
// by one, by hashing on equalities between columns where the conditions
// hold some, and the conditions over several tables that no join consumed
// filter the joined tuples last.
#pragma once

#include "store/sql/binder/bound.h"
#include "store/sql/executor/tuples.h"

namespace store::sql {

// The tuples of the statement's tables that pass its WHERE, in the order
// the rows of a statement without ORDER BY come.
// REQUIRES: subqueries have been replaced by their values.
Tuples joinTables(const BoundSelect& select);

}  // namespace store::sql
