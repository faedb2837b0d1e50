// Choosing the statements a view can answer, and reading and sorting its rows.
#include "store/sql/executor/table_view.h"

#include <algorithm>
#include <numeric>

#include "store/sql/executor/row_selection.h"
#include "store/sql/executor/select_executor.h"
#include "store/sql/executor/tuples.h"
#include "store/sql/executor/typed_order.h"

namespace store::sql {

// Returns null for any statement the view cannot answer, so the caller must then compute the rows
// some other way. When it succeeds it has changed `select` in place: each WHERE condition's
// subqueries are replaced by their values.
std::unique_ptr<TableView> TableView::of(BoundSelect& select) {
  if (select.tables.size() != 1 || select.grouped || select.distinct) return nullptr;
  // Every result column must be a plain column, because cell() reads values straight out of the
  // image's column data and never evaluates an expression.
  if (!std::all_of(select.outputs.begin(), select.outputs.end(),
                   [](const BoundOutput& output) { return output.expr->isColumn(); }))
    return nullptr;
  // Gives nullopt as soon as any ORDER BY item is not a plain column, which makes the whole
  // statement unsuitable for a view.
  const std::optional<std::vector<TypedOrder::SortColumn>> order = TypedOrder::columnsOf(select);
  if (!order) return nullptr;

  const dbase::TableImage& image = *select.tables[0].image;
  auto view = std::make_unique<TableView>();
  // Copies each column's shared pointer. The view then shares the image's columns rather than
  // copying their values.
  for (const BoundOutput& output : select.outputs)
    view->outputs_.push_back({image.fields[output.expr->field].type, image.columns[output.expr->field]});
  for (const TypedOrder::SortColumn& key : *order)
    view->sortKeys_.push_back({key.type, image.columns[size_t(key.field)], key.descending});
  std::vector<const BoundExpr*> conditions;
  // Subqueries must be turned into values before selectRows evaluates the conditions on table 0.
  for (BoundExprPtr& condition : select.conditions) {
    resolveSubqueries(*condition);
    conditions.push_back(condition.get());
  }
  // Keeps only the numbers of the records that were selected. Rows of the view index into this
  // list.
  view->records_ = selectRows(select.tables, 0, conditions);
  return view;
}

// Maps a view row to its record number, then reads that record's value from the output column,
// using the column's type.
Value TableView::cell(uint32_t row, int column) const {
  const ViewColumn& output = outputs_[size_t(column)];
  return dbase::valueOf(output.type, *output.data, records_[row]);
}

// For a non-text column, passes runs once per row. For a CHAR column, the answer is cached by
// dictionary code. For example, 10,000 rows that hold 3 distinct texts call passes at most 3
// times.
std::vector<uint32_t> TableView::rowsPassing(int column, const std::function<bool(const Value&)>& passes) const {
  const ViewColumn& output = outputs_[size_t(column)];
  std::vector<uint32_t> rows;
  if (output.type != 'C') {
    for (uint32_t row = 0; row < rowCount(); ++row)
      if (passes(cell(row, column))) rows.push_back(row);
    return rows;
  }
  enum : uint8_t { kUnknown, kPasses, kFails };
  const dbase::TextDictionary& dictionary = *output.data->dictionary;
  // Has one slot per dictionary entry; a row's code indexes it directly.
  std::vector<uint8_t> verdict(dictionary.size(), kUnknown);
  const uint32_t* codes = output.data->codes.data();
  for (uint32_t row = 0; row < rowCount(); ++row) {
    // The codes array is indexed by record number, not by view row.
    const uint32_t code = codes[records_[row]];
    if (verdict[code] == kUnknown) verdict[code] = passes(Value::text(dictionary.text(code))) ? kPasses : kFails;
    if (verdict[code] == kPasses) rows.push_back(row);
  }
  return rows;
}

void TableView::putInOrder(std::vector<uint32_t>& rows) const {
  // With no ORDER BY, or with fewer than two rows, the rows stay exactly as given.
  if (sortKeys_.empty() || rows.size() < 2) return;
  // The rows' records as the one table of a tuple list, each row its own entry.
  Tuples tuples;
  tuples.rows.emplace_back(rows.size());
  // Entry i of the single tuple table holds the record number of rows[i].
  for (size_t i = 0; i < rows.size(); ++i) tuples.rows[0][i] = records_[rows[i]];
  std::vector<TypedOrder::SortColumn> columns;
  // Table 0 is the single tuple table built above. TypedOrder::over reads the column pointer
  // itself and ignores the field number, so field 0 has no effect.
  for (const ViewColumn& key : sortKeys_) columns.push_back({0, 0, key.type, key.data.get(), key.descending});
  std::vector<uint32_t> entries(rows.size());
  std::iota(entries.begin(), entries.end(), 0u);
  // The mapping is the identity, so each entry is its own tuple index.
  TypedOrder::over(columns, rows.size()).sort(tuples, entries, [](uint32_t entry) { return entry; });
  std::vector<uint32_t> sorted(rows.size());
  // Turns the sorted entry order back into view rows. For example, rows {7,2,5} with entries
  // sorted to {2,0,1} become {5,7,2}.
  for (size_t i = 0; i < entries.size(); ++i) sorted[i] = rows[entries[i]];
  rows = std::move(sorted);
}

}  // namespace store::sql
