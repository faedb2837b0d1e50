// The steps of a SELECT on tiny inputs: dense and hash grouping give the
// same groups, removing duplicates keeps the first of equal rows whole, and
// held rows and a table view keep the one contract a result set reads.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "fake_catalog.h"
#include "store/sql/binder/binder.h"
#include "store/sql/executor/dense_grouping.h"
#include "store/sql/executor/distinct_rows.h"
#include "store/sql/executor/hash_grouping.h"
#include "store/sql/executor/table_view.h"
#include "store/sql/held_rows.h"
#include "store/sql/parser/parser.h"

namespace store::sql {
namespace {

using testing::FakeCatalog;
using testing::field;

// A backslash path whose key the catalog normalises when the table is added and read.
const QString kTable = "C:\\Data\\T.dbf";

// NAME, UNIT, QTY: equal names and units meet again out of order.
class SelectSteps : public ::testing::Test {
 protected:
  // Five records: (A,x,1), (B,x,2), (A,x,3), (A,y,4), (B,x,2), with QTY scaled by 10000. tuples_
  // has one list per table; here the single table's list names records 0 to 4.
  void SetUp() override {
    dbase::TableImage& t =
        catalog_.addTable(kTable, {field("NAME", 'C', 10), field("UNIT", 'C', 4), field("QTY", 'N', 10, 2)});
    const std::vector<std::vector<const char*>> rows = {
        {"A", "x", "1"}, {"B", "x", "2"}, {"A", "x", "3"}, {"A", "y", "4"}, {"B", "x", "2"}};
    for (const auto& row : rows)
      t.appendRows(CellRows{{Value::text(row[0]), Value::text(row[1]), Value::number(std::stoll(row[2]) * 10000)}});
    tables_.push_back({kTable, "T", &catalog_.image(kTable)});
    tuples_.rows.push_back({0, 1, 2, 3, 4});
  }

  // A bound reference to the given field of table 0, the only table.
  BoundExpr column(int field) const {
    BoundExpr expr;
    expr.kind = BoundExpr::Kind::Column;
    expr.table = 0;
    expr.field = field;
    return expr;
  }

  // std::get throws std::bad_variant_access if the statement binds to something other than a
  // SELECT.
  BoundSelect bound(const QString& statement) {
    return std::get<BoundSelect>(bindStatement(catalog_, parseStatement(statement)));
  }

  FakeCatalog catalog_;
  std::vector<BoundTable> tables_;
  Tuples tuples_;
};

// Groups are numbered by first appearance, and firstTuple gives each group's first tuple. For keys
// {0,1}: (A,x)→0, (B,x)→1, (A,x)→0, (A,y)→2, (B,x)→1, and reversing the key order gives the same.
// QTY keys 1,2,3,4,2 give 0,1,2,3,1. Dense grouping returns nullopt whenever a key is numeric.
TEST_F(SelectSteps, DenseAndHashGroupingGiveTheSameGroups) {
  struct Case {
    std::vector<int> keyFields;
    bool dense;  // every key a CHAR column of few texts
    std::vector<uint32_t> groupOf;
    std::vector<uint32_t> firstTuple;
  };
  const std::vector<Case> cases = {
      {{0}, true, {0, 1, 0, 0, 1}, {0, 1}},           {{0, 1}, true, {0, 1, 0, 2, 1}, {0, 1, 3}},
      {{1, 0}, true, {0, 1, 0, 2, 1}, {0, 1, 3}},     {{2}, false, {0, 1, 2, 3, 1}, {0, 1, 2, 3}},
      {{0, 2}, false, {0, 1, 2, 3, 1}, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    std::vector<BoundExpr> exprs;
    for (int f : c.keyFields) exprs.push_back(column(f));
    std::vector<const BoundExpr*> keys;
    for (const BoundExpr& expr : exprs) keys.push_back(&expr);
    SCOPED_TRACE(::testing::PrintToString(c.keyFields));
    const Grouping hashed = groupByHashing(tables_, tuples_, keys);
    EXPECT_EQ(hashed.groupOf, c.groupOf);
    EXPECT_EQ(hashed.firstTuple, c.firstTuple);
    const std::optional<Grouping> dense = groupDensely(tables_, tuples_, keys);
    ASSERT_EQ(dense.has_value(), c.dense);
    if (dense) {
      EXPECT_EQ(dense->groupOf, c.groupOf);
      EXPECT_EQ(dense->firstTuple, c.firstTuple);
    }
  }
}

// With no records, both ways give zero groups, and dense grouping still gives a result for a CHAR
// key.
TEST_F(SelectSteps, GroupingNoTuplesGivesNoGroups) {
  const BoundExpr name = column(0);
  Tuples none;
  none.rows.emplace_back();  // one table, no records
  EXPECT_EQ(groupByHashing(tables_, none, {&name}).count(), 0u);
  const std::optional<Grouping> dense = groupDensely(tables_, none, {&name});
  ASSERT_TRUE(dense);
  EXPECT_EQ(dense->count(), 0u);
}

TEST(DistinctRows, KeepsTheFirstOfEqualRowsWithAllItsCells) {
  // Two key cells, then a cell carried along (an ORDER BY key).
  const CellRows rows{{Value::text("a"), Value::number(1), Value::text("first")},
                      {Value::text("a"), Value::number(1), Value::text("second")},
                      {Value::text("a"), Value::real(-0.0), Value::text("third")},
                      {Value::text("a"), Value::real(0.0), Value::text("fourth")},
                      {Value::text(""), Value::null(), Value::text("fifth")},
                      {Value::null(), Value::text(""), Value::text("sixth")}};
  const CellRows unique = withoutDuplicates(rows, 2);
  ASSERT_EQ(unique.width(), 3u);
  std::vector<std::string> kept;
  for (size_t r = 0; r < unique.rowCount(); ++r) kept.push_back(unique.row(r)[2].asText());
  EXPECT_EQ(kept, (std::vector<std::string>{"first", "third", "fifth", "sixth"}));
}

// Held rows and a view of the same result give the same cells, the same
// rows passing a test, in the same order; only held rows hand theirs over.
TEST_F(SelectSteps, HeldRowsAndTableViewKeepOneContract) {
  // For the view, putInOrder turns record indices 0 to 4 (QTY 1,2,3,4,2) into ORDER BY order: 4,
  // 3, 2 (B), 2 (B), 1. The held rows are given already in that order, so both print the same
  // text.
  BoundSelect select = bound("SELECT NAME, QTY FROM \"" + kTable + "\" ORDER BY QTY DESC, NAME");
  std::unique_ptr<TableView> view = TableView::of(select);
  ASSERT_TRUE(view);
  HeldRows held(CellRows{{Value::text("A"), Value::number(40000)},
                         {Value::text("A"), Value::number(30000)},
                         {Value::text("B"), Value::number(20000)},
                         {Value::text("B"), Value::number(20000)},
                         {Value::text("A"), Value::number(10000)}});
  auto shown = [](const ResultRows& rows, std::vector<uint32_t> visible) {
    rows.putInOrder(visible);
    std::string text;
    for (uint32_t row : visible)
      text += rows.cell(row, 0).asText() + std::to_string(rows.cell(row, 1).asNumber()) + ";";
    return text;
  };
  const std::vector<std::pair<ResultRows*, const char*>> sources = {{view.get(), "view"}, {&held, "held"}};
  for (const auto& [rows, name] : sources) {
    SCOPED_TRACE(name);
    EXPECT_EQ(rows->rowCount(), 5u);
    EXPECT_EQ(shown(*rows, {0, 1, 2, 3, 4}), "A40000;A30000;B20000;B20000;A10000;");
    // rowsPassing tests one column's cells; 10000 is 1 scaled, so only the A10000 row fails.
    const auto aboveOne = [](const Value& v) { return v.asNumber() > 10000; };
    EXPECT_EQ(shown(*rows, rows->rowsPassing(1, aboveOne)), "A40000;A30000;B20000;B20000;");
    const auto named = [](const Value& v) { return v.asText() == "B"; };
    EXPECT_EQ(shown(*rows, rows->rowsPassing(0, named)), "B20000;B20000;");
  }
  // A view has nothing of its own to hand over. Held rows move theirs out and are left empty.
  EXPECT_FALSE(view->handOver());
  const std::optional<CodedRows> handed = held.handOver();
  ASSERT_TRUE(handed);
  EXPECT_EQ(handed->rowCount(), 5u);
  EXPECT_EQ(held.rowCount(), 0u);
}

}  // namespace
}  // namespace store::sql
