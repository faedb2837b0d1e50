// The inventory's grouping over the ledger: its statements, the rows with
// stock and the exhausted ones, and the total value.
#include <gtest/gtest.h>

#include "listing_fixture.h"
#include "reports/listings/inventory.h"

namespace reports::testing {
namespace {

// Column order for rowTexts: product, unit of measure, quantity and value.
const QStringList kColumns{"PRODUS", "UM", "TCANT", "TVAL"};

class InventoryTest : public ListingFixture {
 protected:
  void SetUp() override {
    ListingFixture::SetUp();
    inventory = std::make_unique<Inventory>(*database);
    watch(inventory->statements());
  }
  void TearDown() override {
    inventory.reset();
    ListingFixture::TearDown();
  }
  // The ledger: a product with 0.01 left, one at 0, one at -2, one product
  // with two units of measure and held in two units, and an entry with a
  // negative value that must count nowhere.
  void addStock() {
    const QDate day(2024, 3, 5);
    // CAIET: 10 - 9.99 = 0.01 and 25 - 24.97 = 0.03; its -7 row fails VALIN>=0. CRETA ends at 0,
    // and GUMA at 1 - 3 = -2 with 3 - 9 = -6. HARTIE TOP sums MAGAZIE's 5 and SALA's 1 when no
    // unit is given, while KG stays a separate row.
    addLedger({{day, "MAGAZIE", "CAIET", "BUC", "10", "25", "9.99", "24.97"},
               {day, "MAGAZIE", "CRETA", "CUT", "2", "10", "2", "10"},
               {day, "MAGAZIE", "GUMA", "BUC", "1", "3", "3", "9"},
               {day, "MAGAZIE", "HARTIE", "TOP", "5", "100"},
               {day, "MAGAZIE", "HARTIE", "KG", "2", "40"},
               {day, "SALA \"MARE\"", "HARTIE", "TOP", "1", "20"},
               {day, "MAGAZIE", "CAIET", "BUC", "5", "-7", "1", "1"}});
  }
  // The inventory's rows sorted (rows of one product may come in either order) and the total.
  std::pair<QStringList, int64_t> listing(const QString& unit, bool exhausted) {
    // addValues adds every row's value into `total`, which starts at 0 so the result is the
    // listing's sum alone.
    inventory->build(unit, exhausted);
    QStringList rows = rowTexts(inventory->rows(), kColumns);
    rows.sort();
    int64_t total = 0;
    inventory->addValues(total);
    return {rows, total};
  }

  std::unique_ptr<Inventory> inventory;
};

TEST_F(InventoryTest, StatementsForEveryUnitAndForOneWithQuotesDoubled) {
  inventory->build(QString(), false);
  inventory->build("SALA \"MARE\"", true);
  // The statement is the same for both flags: no condition on quantity appears, and a unit adds
  // GESTIUNE to the select and grouping with its quotes doubled. Both calls send one statement
  // each.
  EXPECT_EQ(sent, (QStringList{"SELECT PRODUS, UM, SUM(CANTIN)-SUM(CANTOUT) AS TCANT,\n"
                               "SUM(VALIN)-SUM(VALOUT) AS TVAL\n"
                               "FROM " +
                                   ledgerTable() +
                                   "\n"
                                   "WHERE VALIN>=0\n"
                                   "GROUP BY PRODUS,UM\n"
                                   "ORDER BY PRODUS",
                               "SELECT GESTIUNE, PRODUS, UM, SUM(CANTIN)-SUM(CANTOUT) AS TCANT,\n"
                               "SUM(VALIN)-SUM(VALOUT) AS TVAL\n"
                               "FROM " +
                                   ledgerTable() +
                                   "\n"
                                   "WHERE GESTIUNE=\"SALA \"\"MARE\"\"\" AND VALIN>=0\n"
                                   "GROUP BY GESTIUNE,PRODUS,UM\n"
                                   "ORDER BY GESTIUNE,PRODUS"}));
}

TEST_F(InventoryTest, RowsWithStockAndExhaustedRowsWithTheirTotals) {
  addStock();
  struct Case {
    QString unit;
    bool exhausted;
    QStringList rows;
    int64_t total;
  };
  // Worked totals in ten-thousandths: 0.03 + 40.00 + 120.00 = 160.03 gives 1600300. The exhausted
  // rows are those at zero or below: 0.00 + (-6.00) gives -60000. MAGAZIE alone has 5 TOP, so
  // 140.03 gives 1400300.
  const Case cases[] = {
      {{}, false, {"CAIET|BUC|0.01|0.03", "HARTIE|KG|2.00|40.00", "HARTIE|TOP|6.00|120.00"}, 1600300},
      {{}, true, {"CRETA|CUT|0.00|0.00", "GUMA|BUC|-2.00|-6.00"}, -60000},
      {"SALA \"MARE\"", false, {"HARTIE|TOP|1.00|20.00"}, 200000},
      {"SALA \"MARE\"", true, {}, 0},
      {"MAGAZIE", false, {"CAIET|BUC|0.01|0.03", "HARTIE|KG|2.00|40.00", "HARTIE|TOP|5.00|100.00"}, 1400300},
  };
  for (const Case& c : cases) {
    const auto [rows, total] = listing(c.unit, c.exhausted);
    EXPECT_EQ(rows, c.rows) << c.unit.toStdString() << " exhausted " << c.exhausted;
    EXPECT_EQ(total, c.total) << c.unit.toStdString() << " exhausted " << c.exhausted;
  }
}

TEST_F(InventoryTest, TheTotalLeavesMxOnItsLastRow) {
  addStock();
  inventory->build(QString(), false);
  int64_t total = 0;
  inventory->addValues(total);
  // After summing, the cursor rests on the last of the three rows with stock, record 3, which is
  // HARTIE in PRODUS order.
  EXPECT_EQ(inventory->rows().recordNumber(), 3);
  EXPECT_EQ(inventory->rows().asText("PRODUS"), "HARTIE");
}

TEST_F(InventoryTest, EmptyLedgerListsNothing) {
  // An empty ledger gives no rows and a zero total. clear() then leaves the inventory closed.
  const auto [rows, total] = listing(QString(), false);
  EXPECT_TRUE(rows.isEmpty());
  EXPECT_EQ(total, 0);
  EXPECT_TRUE(inventory->empty());
  inventory->clear();
  EXPECT_FALSE(inventory->isOpen());
}

}  // namespace
}  // namespace reports::testing
