// The join of each further table to the tuples so far: by dictionary codes
// on one equality of CHAR columns, by hashing on other equalities, or every
// tuple with every record when there are none.
#include "store/sql/executor/join.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "store/error.h"
#include "store/sql/executor/dense_slots.h"
#include "store/sql/executor/evaluator.h"
#include "store/sql/executor/group_table.h"
#include "store/sql/executor/key_column.h"
#include "store/sql/executor/row_selection.h"
#include "store/sql/executor/value_key.h"

namespace store::sql {

namespace {

using Kind = BoundExpr::Kind;
// Pairs of columns the join equates: the earlier tables' side, the new table's side.
using JoinKeys = std::vector<std::pair<const BoundExpr*, const BoundExpr*>>;

// Bit t set when the expression reads a column of table t.
uint64_t tablesUsed(const BoundExpr& expr) {
  uint64_t mask = expr.isColumn() ? uint64_t(1) << expr.table : 0;
  if (expr.left) mask |= tablesUsed(*expr.left);
  if (expr.right) mask |= tablesUsed(*expr.right);
  return mask;
}

// True when tuples that repeat one another leave the result as it is:
// groups whose every aggregate is a MAX or a MIN, or DISTINCT rows. Then a
// record of a joined table that equals an earlier one in every field the
// statement reads only repeats the tuples of that one, later.
bool duplicatesLeaveTheResult(const BoundSelect& select) {
  if (!select.grouped) return select.distinct;
  return std::all_of(select.aggregates.begin(), select.aggregates.end(), [](const BoundAggregate& aggregate) {
    return aggregate.function == ast::AggregateFunction::Max || aggregate.function == ast::AggregateFunction::Min;
  });
}

// Fields of table t that the statement reads anywhere, ascending.
std::vector<int> fieldsRead(const BoundSelect& select, int t) {
  std::vector<int> fields;
  const std::function<void(const BoundExpr&)> visit = [&](const BoundExpr& expr) {
    if (expr.isColumn() && expr.table == t) fields.push_back(expr.field);
    if (expr.left) visit(*expr.left);
    if (expr.right) visit(*expr.right);
  };
  for (const BoundExprPtr& condition : select.conditions) visit(*condition);
  for (const BoundOutput& output : select.outputs) visit(*output.expr);
  for (const BoundAggregate& aggregate : select.aggregates)
    if (aggregate.argument) visit(*aggregate.argument);
  for (const BoundExprPtr& key : select.groupBy) visit(*key);
  for (const BoundOrder& order : select.orderBy)
    if (order.expr) visit(*order.expr);
  std::sort(fields.begin(), fields.end());
  fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
  return fields;
}

// `records` of table t without each record that equals an earlier one in
// every field read (see duplicatesLeaveTheResult): a join that lists a
// product's lines for a MAX of their kind then pairs each row with a few
// records instead of all of them.
std::vector<uint32_t> distinctRecords(const BoundSelect& select, int t, std::vector<uint32_t> records) {
  const dbase::TableImage& image = *select.tables[t].image;
  const std::vector<int> fields = fieldsRead(select, t);
  std::vector<const dbase::Column*> texts;
  for (int field : fields)
    if (image.fields[field].type == 'C') texts.push_back(image.columns[field].get());
  if (texts.size() == fields.size()) {
    if (const std::optional<DenseSlots> dense = DenseSlots::of(texts, records.size())) {
      std::vector<uint8_t> seen(dense->count, 0);
      std::erase_if(records, [&](uint32_t record) { return std::exchange(seen[dense->of(record)], 1) != 0; });
      return records;
    }
  }
  std::vector<KeyColumn> columns;
  for (int field : fields) columns.push_back(KeyColumn::of(image, field));
  GroupTable seen(std::max<size_t>(1, columns.size()));
  std::vector<uint64_t> key(std::max<size_t>(1, columns.size()), 0);
  size_t kept = 0;
  for (uint32_t record : records) {
    for (size_t k = 0; k < columns.size(); ++k) key[k] = columns[k].at(record);
    const uint32_t before = seen.groupCount();
    if (seen.findOrInsert(key.data()) == before) records[kept++] = record;
  }
  records.resize(kept);
  return records;
}

// The equalities between table t's columns and earlier tables' columns of
// the same type, taken out of `pending`.
JoinKeys takeJoinKeys(int t, std::vector<const BoundExpr*>& pending) {
  JoinKeys keys;
  for (auto it = pending.begin(); it != pending.end();) {
    const BoundExpr& c = **it;
    bool equality = c.kind == Kind::Binary && c.binaryOp == ast::BinaryOp::Equal && c.left->isColumn() &&
                    c.right->isColumn() && c.left->type == c.right->type;
    if (equality && c.right->table == t && c.left->table < t) keys.emplace_back(c.left.get(), c.right.get());
    else if (equality && c.left->table == t && c.right->table < t) keys.emplace_back(c.right.get(), c.left.get());
    else {
      ++it;
      continue;
    }
    it = pending.erase(it);
  }
  return keys;
}

// Joins on one equality of two CHAR columns by dictionary codes: each text
// of t's column is looked up once in the earlier column's dictionary, and
// t's records are listed by the earlier code they match, so no record's
// text is copied or hashed. Pairs come out as the hash join gives them:
// by tuple, then by record.
template <typename Append>
void joinOnText(const std::vector<BoundTable>& tables, const Tuples& tuples, const BoundExpr& earlier,
                const BoundExpr& own, const std::vector<uint32_t>& records, Append append) {
  const dbase::Column& earlierColumn = *tables[earlier.table].image->columns[earlier.field];
  const dbase::Column& ownColumn = *tables[own.table].image->columns[own.field];
  constexpr uint32_t kNoMatch = UINT32_MAX, kNotLooked = UINT32_MAX - 1;
  std::vector<uint32_t> earlierCode(ownColumn.dictionary->size(), kNotLooked);
  const uint32_t codeCount = earlierColumn.dictionary->size();
  std::vector<uint32_t> start(size_t(codeCount) + 1, 0);
  std::vector<uint32_t> matched(records.size(), kNoMatch);
  for (size_t r = 0; r < records.size(); ++r) {
    const uint32_t code = ownColumn.codes[records[r]];
    uint32_t& earlier = earlierCode[code];
    if (earlier == kNotLooked)
      earlier = earlierColumn.dictionary->find(ownColumn.dictionary->text(code)).value_or(kNoMatch);
    if ((matched[r] = earlier) != kNoMatch) ++start[matched[r] + 1];
  }
  for (uint32_t c = 0; c < codeCount; ++c) start[c + 1] += start[c];
  std::vector<uint32_t> byCode(start[codeCount]);
  std::vector<uint32_t> next(start.begin(), start.end() - 1);
  for (size_t r = 0; r < records.size(); ++r)
    if (matched[r] != kNoMatch) byCode[next[matched[r]]++] = records[r];
  const std::vector<uint32_t>& earlierRecords = tuples.rows[earlier.table];
  for (size_t i = 0; i < tuples.size(); ++i) {
    const uint32_t code = earlierColumn.codes[earlierRecords[i]];
    for (uint32_t k = start[code]; k < start[code + 1]; ++k) append(i, byCode[k]);
  }
}

// The hash key of one side of the join equalities: `records` is a tuple
// of the earlier tables, or the one record of the new table. False when a
// value is Null (which equals nothing).
bool keyOf(const std::vector<BoundTable>& tables, const JoinKeys& keys, bool earlierSide, const uint32_t* records,
           std::string& key) {
  key.clear();
  for (const auto& [earlier, own] : keys) {
    const BoundExpr& column = earlierSide ? *earlier : *own;
    uint32_t record = earlierSide ? records[column.table] : records[0];
    Value value = tables[column.table].image->value(record, column.field);
    if (value.isNull()) return false;
    appendValueKey(value, key);
  }
  return true;
}

// The tuples so far joined with table t's records on `keys`; every tuple
// with every record when there are none.
Tuples joinTable(const std::vector<BoundTable>& tables, const Tuples& tuples, int t,
                 const std::vector<uint32_t>& records, const JoinKeys& keys) {
  Tuples joined;
  joined.rows.resize(t + 1);
  auto append = [&](size_t i, uint32_t record) {
    for (int u = 0; u < t; ++u) joined.rows[u].push_back(tuples.rows[u][i]);
    joined.rows[t].push_back(record);
  };
  if (keys.empty()) {
    for (size_t i = 0; i < tuples.size(); ++i)
      for (uint32_t record : records) append(i, record);
  } else if (keys.size() == 1 && tables[keys[0].first->table].image->fields[keys[0].first->field].type == 'C') {
    joinOnText(tables, tuples, *keys[0].first, *keys[0].second, records, append);
  } else {
    std::unordered_map<std::string, std::vector<uint32_t>> byKey;
    std::string key;
    for (uint32_t record : records) {
      if (keyOf(tables, keys, false, &record, key)) byKey[key].push_back(record);
    }
    std::vector<uint32_t> tuple;
    for (size_t i = 0; i < tuples.size(); ++i) {
      tuples.gather(i, tuple);
      if (!keyOf(tables, keys, true, tuple.data(), key)) continue;
      auto found = byKey.find(key);
      if (found == byKey.end()) continue;
      for (uint32_t record : found->second) append(i, record);
    }
  }
  return joined;
}

// The tuples for which every one of `conditions` holds.
Tuples filterTuples(const std::vector<BoundTable>& tables, Tuples tuples,
                    const std::vector<const BoundExpr*>& conditions) {
  if (conditions.empty()) return tuples;
  Tuples kept;
  kept.rows.resize(tuples.rows.size());
  std::vector<uint32_t> tuple;
  for (size_t i = 0; i < tuples.size(); ++i) {
    tuples.gather(i, tuple);
    RowContext context{&tables, tuple.data(), nullptr};
    bool passes = std::all_of(conditions.begin(), conditions.end(),
                              [&](const BoundExpr* c) { return isTrue(evaluate(*c, context)); });
    if (!passes) continue;
    for (size_t t = 0; t < tuple.size(); ++t) kept.rows[t].push_back(tuple[t]);
  }
  return kept;
}

}  // namespace

Tuples joinTables(const BoundSelect& select) {
  const std::vector<BoundTable>& tables = select.tables;
  size_t tableCount = tables.size();
  if (tableCount > 64) throw StoreError("a SELECT may join at most 64 tables");
  std::vector<std::vector<const BoundExpr*>> ownConditions(tableCount);
  std::vector<const BoundExpr*> crossConditions;
  for (const BoundExprPtr& condition : select.conditions) {
    uint64_t mask = tablesUsed(*condition);
    if (std::popcount(mask) > 1) crossConditions.push_back(condition.get());
    else ownConditions[mask == 0 ? 0 : std::countr_zero(mask)].push_back(condition.get());
  }
  Tuples tuples;
  tuples.rows.push_back(selectRows(tables, 0, ownConditions[0]));
  const bool duplicatesCount = !duplicatesLeaveTheResult(select);
  for (size_t t = 1; t < tableCount; ++t) {
    std::vector<uint32_t> records = selectRows(tables, int(t), ownConditions[t]);
    if (!duplicatesCount) records = distinctRecords(select, int(t), std::move(records));
    const JoinKeys keys = takeJoinKeys(int(t), crossConditions);
    tuples = joinTable(tables, tuples, int(t), records, keys);
  }
  return filterTuples(tables, std::move(tuples), crossConditions);
}

}  // namespace store::sql
