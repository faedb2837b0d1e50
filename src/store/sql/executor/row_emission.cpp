// The rows are made first and filled in place, split between two cores:
// evaluating only reads the table images, and the first failure is still
// the first row's.
//
// The records of a result are scattered over the table, so reading a row
// misses the cache once per column, and once more per text for the
// dictionary entry. Fetching a row's column entries some rows ahead, and
// its dictionary entries a little later (their codes have arrived by
// then), overlaps those misses.
#include "store/sql/executor/row_emission.h"

#include <algorithm>

#include "store/split_work.h"
#include "store/sql/executor/evaluator.h"

namespace store::sql {

namespace {

// Writes one row's cells: the result columns but the coded ones, then the
// ORDER BY keys that are not result columns when the rows are to be sorted.
class RowFiller {
 public:
  RowFiller(const BoundSelect& select, const std::vector<std::optional<TextCodes>>& codes, bool withOrderKeys)
      : select_(select), codes_(codes), withOrderKeys_(withOrderKeys) {}

  // Cells per row.
  size_t width() const {
    size_t width = 0;
    for (size_t o = 0; o < select_.outputs.size(); ++o)
      if (!isCoded(o)) ++width;
    if (withOrderKeys_)
      for (const BoundOrder& order : select_.orderBy)
        if (order.expr) ++width;
    return width;
  }

  void fill(Value* cells, const RowContext& context) const {
    for (size_t o = 0; o < select_.outputs.size(); ++o)
      if (!isCoded(o)) *cells++ = evaluate(*select_.outputs[o].expr, context);
    if (withOrderKeys_)
      for (const BoundOrder& order : select_.orderBy)
        if (order.expr) *cells++ = evaluate(*order.expr, context);
  }

 private:
  bool isCoded(size_t output) const { return output < codes_.size() && codes_[output]; }

  const BoundSelect& select_;
  const std::vector<std::optional<TextCodes>>& codes_;
  bool withOrderKeys_;
};

}  // namespace

MadeRows emitRows(const BoundSelect& select, const Tuples& tuples, const std::vector<uint32_t>& tupleOfRow,
                  bool inOrder, const RowAggregates* grouped) {
  const std::vector<BoundTable>& tables = select.tables;
  constexpr size_t kColumnsAhead = 16, kTextsAhead = 8;
  struct Prefetch {
    const char* base;
    size_t size;
    const uint32_t* records;
    const dbase::Column* column;  // for texts
  };
  std::vector<Prefetch> prefetches;
  MadeRows made;
  made.inOrder = inOrder;
  // Rows that go to the result as they are made can keep their text
  // columns as codes of their tables' dictionaries, without cells.
  const bool codeTexts = inOrder && !select.distinct;
  made.codes.assign(select.outputs.size(), std::nullopt);
  struct CodedOutput {
    const uint32_t* codes;
    const uint32_t* records;
    uint32_t* into;
  };
  std::vector<CodedOutput> codedOutputs;
  for (size_t o = 0; o < select.outputs.size(); ++o) {
    const BoundExpr& expr = *select.outputs[o].expr;
    if (!expr.isColumn()) continue;
    const dbase::Column& column = *tables[expr.table].image->columns[expr.field];
    const uint32_t* records = tuples.rows[expr.table].data();
    const bool coded = codeTexts && tables[expr.table].image->fields[expr.field].type == 'C';
    if (coded) {
      made.codes[o] = TextCodes{column.dictionary, std::vector<uint32_t>(tupleOfRow.size())};
      codedOutputs.push_back({column.codes.data(), records, made.codes[o]->codes.data()});
    }
    if (!column.codes.empty())  // a coded text's own entry is not read
      prefetches.push_back({reinterpret_cast<const char*>(column.codes.data()), 4, records, coded ? nullptr : &column});
    else if (!column.dates.empty())
      prefetches.push_back({reinterpret_cast<const char*>(column.dates.data()), 4, records, nullptr});
    else if (!column.numbers.empty())
      prefetches.push_back({reinterpret_cast<const char*>(column.numbers.data()), 8, records, nullptr});
  }
  const RowFiller filler(select, made.codes, !inOrder);
  made.cells = CellRows(filler.width());
  for (size_t k = 0; k < tupleOfRow.size(); ++k) made.cells.appendRow();
  splitInTwo(
      uint32_t(tupleOfRow.size()),
      [&](int, uint32_t begin, uint32_t end) {
        std::vector<uint32_t> tuple;
        std::vector<Value> aggregates(select.aggregates.size());  // this core's buffer for a group's values
        for (size_t k = begin; k < end; ++k) {
          // A group's aggregates, read in ORDER BY order, lie anywhere in theirs.
          if (grouped && k + kColumnsAhead < end) grouped->aggregates.prefetch(grouped->groupOfRow[k + kColumnsAhead]);
          for (const Prefetch& p : prefetches) {
            if (k + kColumnsAhead < end) __builtin_prefetch(p.base + p.size * p.records[tupleOfRow[k + kColumnsAhead]]);
            if (p.column && k + kTextsAhead < end)
              __builtin_prefetch(&p.column->dictionary->text(p.column->codes[p.records[tupleOfRow[k + kTextsAhead]]]));
          }
          for (const CodedOutput& coded : codedOutputs) coded.into[k] = coded.codes[coded.records[tupleOfRow[k]]];
          tuples.gather(tupleOfRow[k], tuple);
          const Value* groupValues = nullptr;
          if (grouped) {
            grouped->aggregates.valuesOf(grouped->groupOfRow[k], aggregates.data());
            groupValues = aggregates.data();
          }
          filler.fill(made.cells.row(k), RowContext{&tables, tuple.data(), groupValues});
        }
      },
      std::max<uint32_t>(1, kWorthASecondThread / uint32_t(std::max<size_t>(1, select.outputs.size()))));
  return made;
}

MadeRows emitRowOfNoTuples(const BoundSelect& select, const GroupAggregates& aggregates) {
  MadeRows made;
  made.inOrder = select.orderBy.empty();
  const RowFiller filler(select, made.codes, !made.inOrder);
  made.cells = CellRows(filler.width());
  std::vector<uint32_t> noRecords(select.tables.size(), 0);
  std::vector<Value> values(aggregates.count());
  aggregates.valuesOf(0, values.data());
  filler.fill(made.cells.appendRow(), RowContext{&select.tables, noRecords.data(), values.data()});
  return made;
}

}  // namespace store::sql
