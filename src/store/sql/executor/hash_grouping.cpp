// One pass over the tuples, each finding or adding its key's group.
#include "store/sql/executor/hash_grouping.h"

#include "store/sql/executor/group_table.h"
#include "store/sql/executor/key_column.h"

namespace store::sql {

// Each KeyColumn turns a record's value into one uint64 word, and the words of all keys make the
// tuple's key. findOrInsert returns either an existing group or the next free number, so a result
// equal to count() marks a new group, and its first tuple is recorded then.
Grouping groupByHashing(const std::vector<BoundTable>& tables, const Tuples& tuples,
                        const std::vector<const BoundExpr*>& keys) {
  std::vector<KeyColumn> columns;
  for (const BoundExpr* key : keys) columns.push_back(KeyColumn::of(*tables[key->table].image, key->field));
  GroupTable table(columns.size());
  std::vector<uint64_t> key(columns.size());
  Grouping grouping;
  grouping.groupOf.resize(tuples.size());
  for (size_t i = 0; i < tuples.size(); ++i) {
    for (size_t k = 0; k < columns.size(); ++k) key[k] = columns[k].at(tuples.rows[keys[k]->table][i]);
    uint32_t group = table.findOrInsert(key.data());
    if (group == grouping.count()) grouping.firstTuple.push_back(uint32_t(i));
    grouping.groupOf[i] = group;
  }
  return grouping;
}

}  // namespace store::sql
