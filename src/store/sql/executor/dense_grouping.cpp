// One pass over the tuples, each looking up its slot's group.
#include "store/sql/executor/dense_grouping.h"

#include "store/sql/executor/dense_slots.h"

namespace store::sql {

// Every key must be a 'C' column, or nullopt is returned. DenseSlots::of can also refuse, weighing
// the slot count against tuples.size() lookups. groupOfSlot maps each slot to its group, with
// kFree for a slot not yet seen, so groups are numbered by first appearance. Example: slots 5, 2,
// 5 give groups 0, 1, 0 and firstTuple {0, 1}.
std::optional<Grouping> groupDensely(const std::vector<BoundTable>& tables, const Tuples& tuples,
                                     const std::vector<const BoundExpr*>& keys) {
  std::vector<const dbase::Column*> columns;
  std::vector<const uint32_t*> rows;
  for (const BoundExpr* key : keys) {
    const dbase::TableImage& image = *tables[key->table].image;
    if (image.fields[key->field].type != 'C') return std::nullopt;
    columns.push_back(image.columns[key->field].get());
    rows.push_back(tuples.rows[key->table].data());
  }
  const std::optional<DenseSlots> dense = DenseSlots::of(columns, tuples.size());
  if (!dense) return std::nullopt;
  constexpr uint32_t kFree = UINT32_MAX;
  std::vector<uint32_t> groupOfSlot(dense->count, kFree);
  Grouping grouping;
  grouping.groupOf.resize(tuples.size());
  for (size_t i = 0; i < tuples.size(); ++i) {
    uint32_t& group = groupOfSlot[dense->of(rows, i)];
    if (group == kFree) {
      group = grouping.count();
      grouping.firstTuple.push_back(uint32_t(i));
    }
    grouping.groupOf[i] = group;
  }
  return grouping;
}

}  // namespace store::sql
