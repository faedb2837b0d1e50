// The inventory objects window: the listing in the grid, printing with its
// captions, an empty listing and Obi.dbf's lifetime.
#include "reports/windows/inventory_objects_window.h"
#include "report_window_fixture.h"

namespace reports::testing {
namespace {

class InventoryObjectsWindowTest : public ReportWindowFixture {
 protected:
  // Each test builds the window over the fixture's database, layouts and institution name.
  // TearDown destroys it before the fixture's own cleanup.
  void SetUp() override {
    ReportWindowFixture::SetUp();
    window = std::make_unique<InventoryObjectsWindow>(databaseAccess(), reportLayouts, institutionName());
  }
  void TearDown() override {
    window.reset();
    ReportWindowFixture::TearDown();
  }
  void open(const std::function<void()>& steps) {
    whileOpen([this] { window->runModal(); }, steps);
  }
  // The texts of every column of `row`, left to right.
  QStringList gridRow(int row) {
    QStringList texts;
    for (int column = 0; column < window->grid()->columnCount(); ++column)
      texts << window->grid()->item(row, column)->text();
    return texts;
  }
  std::unique_ptr<InventoryObjectsWindow> window;
};

TEST_F(InventoryObjectsWindowTest, ShowsAndPrintsTheObjectsWithTheirStock) {
  // PC: 2 in for 6000.50 and 1 out for 3000.25, leaving 1 worth 3000.25. HARTIE keeps 5 worth 50.
  addLedger({{QDate(2024, 3, 1), "A", "PC", "BUC", "2", "6000.5", "1", "3000.25"},
             {QDate(2024, 3, 1), "A", "HARTIE", "TOP", "5", "50"}});
  // The receipt lines give each product its type; only PC's MIJLOC FIX row reaches the grid.
  addReceiptLines({{"A", "PC", "MIJLOC FIX"}, {"A", "HARTIE", "CONSUMABIL"}});
  open([this] {
    // The scratch table exists while the window is open.
    EXPECT_TRUE(scratchExists("Obi.dbf"));
    ASSERT_EQ(window->grid()->rowCount(), 1);
    EXPECT_EQ(gridRow(0), (QStringList{"A", "PC", "BUC", "1.00", "3000.25", "MIJLOC FIX"}));
    const QStringList texts = printed(window->button("printButton"));
    EXPECT_EQ(reportLayouts.caption("inventoryObjects", "stockDate"), "Stocuri la " + today());
    EXPECT_EQ(reportLayouts.caption("inventoryObjects", "institution"), "SCOALA NR. 1");
    EXPECT_EQ(script.shown().back().kind, "Vizualizare : LISTA DEBITELOR");
    // Institution, title and stock date come first, then the six column heads and the one row,
    // then TOTAL, INTOCMIT, the total value 3000.25 and the page number.
    EXPECT_EQ(texts, (QStringList{"SCOALA NR. 1", "MIJLOACE FIXE SI OBIECTE DE INVENTAR", "Stocuri la " + today(),
                                  "GESTIUNEA", "PRODUSUL", "U.M.", "CANTITATE", "VALOARE", "TIP", "A", "PC", "BUC",
                                  "1.00", "3000.25", "MIJLOC FIX", "TOTAL", "INTOCMIT,", "3000.25", "Pag.1"}));
  });
  // Closing removes Obi.dbf and empties the grid.
  EXPECT_FALSE(scratchExists("Obi.dbf"));
  EXPECT_EQ(window->grid()->rowCount(), 0);
}

TEST_F(InventoryObjectsWindowTest, EmptyListingStillPrintsItsFrame) {
  open([this] {
    EXPECT_EQ(window->grid()->rowCount(), 0);
    // With no rows, printing still gives the heads and a 0.00 total rather than a balloon.
    const QStringList texts = printed(window->button("printButton"));
    EXPECT_EQ(texts,
              (QStringList{"SCOALA NR. 1", "MIJLOACE FIXE SI OBIECTE DE INVENTAR", "Stocuri la " + today(), "GESTIUNEA",
                           "PRODUSUL", "U.M.", "CANTITATE", "VALOARE", "TIP", "TOTAL", "INTOCMIT,", "0.00", "Pag.1"}));
  });
  EXPECT_FALSE(scratchExists("Obi.dbf"));
}

TEST_F(InventoryObjectsWindowTest, StockTooLargeForItsColumnIsAnErrorInsteadOfTheWindow) {
  // Two entries of 6000000 make a stock worth 12000000, above the 9999999.99 the VF column holds.
  addLedger(
      {{QDate(2024, 2, 1), "A", "P", "BUC", "1", "6000000"}, {QDate(2024, 2, 2), "A", "P", "BUC", "1", "6000000"}});
  // The error box appears instead of the window, so runModal is called with no steps to run inside
  // it.
  script.expectErrorBox();
  window->runModal();
  EXPECT_NE(
      script.shown().back().text.indexOf("Raportul obiectelor de inventar nu se poate face: valoarea 12000000 "
                                         "nu incape in coloana VF a tabelului temporar Obi.dbf (cel mult 9999999.99)."),
      -1)
      << script.shown().back().text.toStdString();
  // Obi.dbf is gone after the failure as well.
  EXPECT_FALSE(scratchExists("Obi.dbf"));
}

}  // namespace
}  // namespace reports::testing
