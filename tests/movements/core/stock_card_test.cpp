// The stock card: its rows, running stock, order and the GesT.dbf it writes.
#include <QFile>

#include "movements_fixture.h"
#include "store/decimal.h"
#include "store/error.h"
#include "store/sql/result_set.h"

namespace movements::testing {
namespace {

using StockCardTest = MovementsFixture;

// money prints a card amount with two decimals, so a ledger quantity written as 10 reads "10.00",
// as the expectations below spell it.
QString money(int64_t v) { return QString::fromStdString(store::decimal::format(v, 2)); }

// (initial quantity, final quantity, initial value, final value) per row.
QStringList stocks(const StockCard& card) {
  QStringList out;
  // Each row becomes "initialQuantity>finalQuantity initialValue>finalValue", so a first receipt
  // of 10 units worth 25 reads "0.00>10.00 0.00>25.00".
  for (const CardRow& row : card.rows())
    out << money(row.initialQuantity) + ">" + money(row.finalQuantity) + " " + money(row.initialValue) + ">" +
               money(row.finalValue);
  return out;
}

TEST_F(StockCardTest, ThreeMovementsRunFromZeroToZero) {
  // IDCAP 1 makes this the receipt entry; the unit B row on the next lines shares the product but
  // must stay off A's card.
  ledger(1, "01.03.2006", "A", "CEAI", "10", "25", "0", "0", 1);
  ledger(2, "02.03.2006", "A", "CEAI", "0", "0", "4", "10");
  ledger(3, "03.03.2006", "A", "CEAI", "0", "0", "6", "15");
  ledger(4, "01.03.2006", "B", "CEAI", "7", "7", "0", "0");
  // The card is opened once before any selectCard.
  card->open();
  card->selectCard("A", "CEAI");
  // Running stock traced: 0+10=10 units worth 0+25=25, then 10-4=6 worth 25-10=15, then 6-6=0
  // worth 15-15=0.
  EXPECT_EQ(stocks(*card), (QStringList{"0.00>10.00 0.00>25.00", "10.00>6.00 25.00>15.00", "6.00>0.00 15.00>0.00"}));
  EXPECT_EQ(card->current(), 2);

  // GesT.dbf in the program folder holds the same rows.
  store::Query tx(*database);
  // The card file is addressed by the full path from cardFile(), so the path sits inside double
  // quotes as one table name.
  tx.add("SELECT IDGEST,STOCIC,STOCFC,STOCIV,STOCFV FROM \"" + card->cardFile() + "\"");
  tx.open();
  QStringList written;
  for (tx.rows().first(); !tx.rows().eof(); tx.rows().next())
    written << tx.rows().asText("IDGEST") + ":" + tx.rows().asText("STOCIC") + ">" + tx.rows().asText("STOCFC") + " " +
                   tx.rows().asText("STOCIV") + ">" + tx.rows().asText("STOCFV");
  // The written file holds the same running stock as plain numbers without trailing decimals, each
  // prefixed by its IDGEST.
  EXPECT_EQ(written, (QStringList{"1:0>10 0>25", "2:10>6 25>15", "3:6>0 15>0"}));
}

TEST_F(StockCardTest, SameDateInIdgestOrderAndNegativeStockShown) {
  // IDGEST 9 is inserted before 7 on the same date, so the first-row check below shows that ties
  // on date are ordered by IDGEST, not by insertion.
  ledger(9, "05.03.2006", "A", "CAFEA", "0", "0", "3", "6");
  ledger(7, "05.03.2006", "A", "CAFEA", "1", "2", "0", "0");
  card->open();
  card->selectCard("A", "CAFEA");
  ASSERT_EQ(card->rows().size(), 2u);
  EXPECT_EQ(card->rows()[0].idgest, "7");
  // Stock may go below zero and is shown as it is: 1 in and 3 out gives -2 units, and 2 in value
  // less 6 out gives -4.
  EXPECT_EQ(stocks(*card), (QStringList{"0.00>1.00 0.00>2.00", "1.00>-2.00 2.00>-4.00"}));
}

TEST_F(StockCardTest, UnitSwitchShowsTheSameProductThereOrNothing) {
  ledger(1, "01.03.2006", "A", "CEAI", "10", "25", "0", "0");
  ledger(2, "01.03.2006", "B", "CEAI", "3", "3", "0", "0");
  card->open();
  // Unit C has no ledger rows, so after the filter its card for CEAI must be empty.
  for (const auto& [unit, count] : std::vector<std::pair<QString, size_t>>{{"A", 1}, {"B", 1}, {"C", 0}}) {
    card->filterUnit(unit);
    card->selectCard(unit, "CEAI");
    ASSERT_EQ(card->rows().size(), count) << unit.toStdString();
    if (count) {
      EXPECT_EQ(card->rows()[0].unit, unit);
    }
  }
  // The loop ends on unit C, which leaves the card empty.
  EXPECT_TRUE(card->cardEmpty());
}

TEST_F(StockCardTest, ProductListFollowsTheUnitFilter) {
  ledger(1, "01.03.2006", "A", "CEAPA", "1", "1", "0", "0");
  ledger(2, "01.03.2006", "A", "CEAI", "1", "1", "0", "0");
  ledger(3, "01.03.2006", "B", "CAFEA", "1", "1", "0", "0");
  ledger(4, "01.03.2006", "D'ALE", "PIX", "1", "1", "0", "0");
  card->open();
  // productsOf applies the unit filter, then reads PRODUS from the product rows that the filter
  // leaves.
  auto productsOf = [&](const QString& unit) {
    card->filterUnit(unit);
    QStringList products;
    store::sql::ResultSet& rows = card->productRows();
    for (rows.first(); !rows.eof(); rows.next()) products << rows.asText("PRODUS");
    return products;
  };
  // CEAI comes before CEAPA although it was inserted after it, and B's CAFEA and D'ALE's PIX are
  // left out.
  EXPECT_EQ(productsOf("A"), (QStringList{"CEAI", "CEAPA"}));
  EXPECT_EQ(productsOf("D'ALE"), QStringList{"PIX"});  // an apostrophe in the unit name
}

TEST_F(StockCardTest, EmptyProductGivesAnEmptyCardAndClosingDeletesTheFile) {
  card->open();
  // An empty product still creates the card file; close() removes it again.
  card->selectCard("A", "");
  EXPECT_TRUE(card->cardEmpty());
  EXPECT_TRUE(QFile::exists(card->cardFile()));
  card->close();
  EXPECT_FALSE(QFile::exists(card->cardFile()));
}

TEST_F(StockCardTest, QuotesInTextsReachTheStatementDoubled) {
  ledger(1, "01.03.2006", "MAG \"1\"", "CEAI \"X\"", "2", "2", "0", "0");
  card->open();
  card->selectCard("MAG \"1\"", "CEAI \"X\"");
  EXPECT_EQ(card->rows().size(), 1u);
  // takeSent returns the statements the fixture's observer collected; inside each double-quoted
  // literal every embedded quote appears doubled.
  EXPECT_TRUE(takeSent().join("\n").contains("WHERE GESTIUNE=\"MAG \"\"1\"\"\" AND PRODUS=\"CEAI \"\"X\"\"\""));
}

TEST_F(StockCardTest, RebuildAskedForDuringARebuildDoesNothing) {
  ledger(1, "01.03.2006", "A", "CEAI", "1", "1", "0", "0");
  card->open();
  int nested = 0;
  // The pump runs while a rebuild is in progress; on its first call only, it asks for a nested
  // rebuild, which must return without clearing the guard.
  card->setEventPump([&] {
    if (card->rebuilding() && nested++ == 0) {
      card->rebuild();
      EXPECT_TRUE(card->rebuilding());
    }
  });
  card->selectCard("A", "CEAI");
  // A single CREATE TABLE among the statements sent shows the nested request started no second
  // rebuild.
  EXPECT_EQ(takeSent().filter("CREATE TABLE").size(), 1);
  EXPECT_FALSE(card->rebuilding());
  EXPECT_EQ(card->rows().size(), 1u);
}

// A stock too large for the card's columns fails the rebuild with a clear
// error; the card can still be rebuilt afterwards.
TEST_F(StockCardTest, FailedRebuildReleasesTheGuard) {
  // Two entries of 6000000 each bring CEAI's running stock to 12000000, which fails the rebuild.
  ledger(1, "01.03.2006", "A", "CEAI", "6000000", "1", "0", "0");
  ledger(2, "02.03.2006", "A", "CEAI", "6000000", "1", "0", "0");
  ledger(3, "01.03.2006", "A", "PIX", "1", "1", "0", "0");
  card->open();
  EXPECT_THROW(card->selectCard("A", "CEAI"), store::StoreError);
  // The throw must not leave the guard set, or the rebuild for PIX that follows would be skipped.
  EXPECT_FALSE(card->rebuilding());
  card->selectCard("A", "PIX");
  EXPECT_EQ(card->rows().size(), 1u);
}

}  // namespace
}  // namespace movements::testing
