// The SELECT pipeline: each step takes what the one before gave and hands
// on what it made, so runSelect() reads in the order the steps run.
#include "store/sql/executor/select_executor.h"

#include <algorithm>

#include "store/error.h"
#include "store/sql/executor/aggregation.h"
#include "store/sql/executor/dense_grouping.h"
#include "store/sql/executor/distinct_rows.h"
#include "store/sql/executor/hash_grouping.h"
#include "store/sql/executor/join.h"
#include "store/sql/executor/ordering.h"
#include "store/sql/executor/row_emission.h"

namespace store::sql {

using Kind = BoundExpr::Kind;

void resolveSubqueries(BoundExpr& expr) {
  if (expr.kind == Kind::Subquery) {
    SelectResult result = runSelect(*expr.subquery);
    if (result.rows.rowCount() > 1)
      throw StoreError("the subquery gives more than one row" + describePosition(expr.pos));
    expr.constant = result.rows.rowCount() == 0 ? Value::null() : result.rows.value(0, 0);
    expr.kind = Kind::Constant;
    expr.subquery.reset();
    return;
  }
  if (expr.left) resolveSubqueries(*expr.left);
  if (expr.right) resolveSubqueries(*expr.right);
}

namespace {

void resolveAllSubqueries(BoundSelect& select) {
  for (BoundExprPtr& condition : select.conditions) resolveSubqueries(*condition);
  for (BoundOutput& output : select.outputs) resolveSubqueries(*output.expr);
  for (BoundAggregate& aggregate : select.aggregates)
    if (aggregate.argument) resolveSubqueries(*aggregate.argument);
  for (BoundOrder& order : select.orderBy)
    if (order.expr) resolveSubqueries(*order.expr);
}

bool allOutputsAreColumns(const BoundSelect& select) {
  return std::all_of(select.outputs.begin(), select.outputs.end(),
                     [](const BoundOutput& output) { return output.expr->isColumn(); });
}

// One result row per tuple.
MadeRows rowsOfTuples(const BoundSelect& select, const Tuples& tuples) {
  const EntryOrder order = orderEntries(select, tuples, tuples.size(), [](uint32_t tuple) { return tuple; });
  return emitRows(select, tuples, order.entries, order.inOrder, nullptr);
}

// The groups of the tuples by `keys` (columns): by an array of every
// combination of codes where the keys allow, by hashing otherwise; with no
// keys, one group of all the tuples, also when there are none.
Grouping groupTuples(const BoundSelect& select, const Tuples& tuples, const std::vector<const BoundExpr*>& keys) {
  if (keys.empty()) return Grouping{std::vector<uint32_t>(tuples.size(), 0), {0}};
  if (std::optional<Grouping> dense = groupDensely(select.tables, tuples, keys)) return std::move(*dense);
  return groupByHashing(select.tables, tuples, keys);
}

// One result row per group of equal `keys` (columns), made from the
// group's first tuple and its aggregates; with no keys, one row for all
// the tuples, also when there are none.
MadeRows rowsOfGroups(const BoundSelect& select, const Tuples& tuples, const std::vector<const BoundExpr*>& keys) {
  const Grouping grouping = groupTuples(select, tuples, keys);
  const GroupAggregates aggregates =
      computeAggregates(select.tables, tuples, grouping.groupOf, grouping.count(), select.aggregates);
  if (keys.empty() && tuples.size() == 0) return emitRowOfNoTuples(select, aggregates);
  EntryOrder order{{0}, select.orderBy.empty()};  // the one group of no keys
  if (!keys.empty())
    order = orderEntries(select, tuples, grouping.count(), [&](uint32_t group) { return grouping.firstTuple[group]; });
  std::vector<uint32_t> firstTuples(order.entries.size());
  for (size_t k = 0; k < order.entries.size(); ++k) firstTuples[k] = grouping.firstTuple[order.entries[k]];
  const RowAggregates rowAggregates{aggregates, order.entries};
  return emitRows(select, tuples, firstTuples, order.inOrder, &rowAggregates);
}

std::vector<const BoundExpr*> keysOf(const std::vector<BoundExprPtr>& exprs) {
  std::vector<const BoundExpr*> keys;
  for (const BoundExprPtr& expr : exprs) keys.push_back(expr.get());
  return keys;
}

std::vector<const BoundExpr*> keysOf(const std::vector<BoundOutput>& outputs) {
  std::vector<const BoundExpr*> keys;
  for (const BoundOutput& output : outputs) keys.push_back(output.expr.get());
  return keys;
}

}  // namespace

SelectResult runSelect(BoundSelect& select) {
  resolveAllSubqueries(select);
  const Tuples tuples = joinTables(select);
  MadeRows rows;
  if (select.grouped) {
    rows = rowsOfGroups(select, tuples, keysOf(select.groupBy));
    if (select.distinct) rows.cells = withoutDuplicates(std::move(rows.cells), select.outputs.size());
  } else if (select.distinct && allOutputsAreColumns(select)) {
    rows = rowsOfGroups(select, tuples, keysOf(select.outputs));  // a group per distinct row
  } else {
    rows = rowsOfTuples(select, tuples);
    if (select.distinct) rows.cells = withoutDuplicates(std::move(rows.cells), select.outputs.size());
  }
  SelectResult result;
  for (const BoundOutput& output : select.outputs) result.names.push_back(output.name);
  result.rows = orderRows(select, std::move(rows));
  return result;
}

}  // namespace store::sql
