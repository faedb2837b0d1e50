// ORDER BY, at the two points it can be decided: on the tuples before any
// result row is made, when every item is a plain column (TypedOrder); on
// the made rows' values otherwise.
#pragma once

#include <cstdint>
#include <numeric>
#include <optional>
#include <vector>

#include "store/coded_rows.h"
#include "store/sql/binder/bound.h"
#include "store/sql/executor/made_rows.h"
#include "store/sql/executor/tuples.h"
#include "store/sql/executor/typed_order.h"

namespace store::sql {

// The order in which entries (tuples, or groups) become result rows.
struct EntryOrder {
  std::vector<uint32_t> entries;  // entry numbers, first row first
  bool inOrder = false;           // entries follow ORDER BY (always, without ORDER BY)
};

// Entries 0 .. count-1, put in ORDER BY order when every ORDER BY item is a
// plain column, comparing the tuples `tupleOf(entry)` gives; in their own
// order otherwise, for the made rows to be sorted (orderRows()).
template <typename TupleOf>
EntryOrder orderEntries(const BoundSelect& select, const Tuples& tuples, size_t count, TupleOf tupleOf) {
  EntryOrder order{std::vector<uint32_t>(count), select.orderBy.empty()};
  std::iota(order.entries.begin(), order.entries.end(), 0u);
  if (order.inOrder) return order;
  const std::optional<TypedOrder> typed = TypedOrder::of(select, count);
  if (!typed) return order;
  typed->sort(tuples, order.entries, tupleOf);
  order.inOrder = true;
  return order;
}

// The result's rows: coded rows as they are (they are made only in order),
// others sorted by their ORDER BY values when not in order yet, and cut to
// the result columns.
CodedRows orderRows(const BoundSelect& select, MadeRows rows);

}  // namespace store::sql
