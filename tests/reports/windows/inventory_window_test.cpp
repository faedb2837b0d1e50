// The inventory window through its handlers: opening, the unit list and the
// check box rebuilding the listing, the total label and LISTEAZA.
#include <QHeaderView>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "report_window_fixture.h"
#include "reports/windows/inventory_window.h"

namespace reports::testing {
namespace {

class InventoryWindowTest : public SingleWindowFixture<InventoryWindow> {
 protected:
  void addStock() {
    const QDate day(2024, 3, 5);
    // Stocks on 05.03.2024: CAIET 10 - 9.99 = 0.01 worth 25 - 24.97 = 0.03, and GUMA 1 - 3 = -2
    // worth -6. HARTIE has 5 worth 1234447.86, and TABLA has 1 worth 120 in a unit whose name
    // holds double quotes.
    addLedger({{day, "MAGAZIE", "CAIET", "BUC", "10", "25", "9.99", "24.97"},
               {day, "MAGAZIE", "GUMA", "BUC", "1", "3", "3", "9"},
               {day, "MAGAZIE", "HARTIE", "TOP", "5", "1234447.86"},
               {day, "SALA \"MARE\"", "TABLA", "BUC", "1", "120"}});
  }
  void openWith(const std::function<void()>& steps) { open(&InventoryWindow::runModal, steps); }
  // caption and enabled read the inventory layout's element as the window left it for printing.
  QString caption(const char* element) { return reportLayouts.caption("inventory", element); }
  bool enabled(const char* element) { return reportLayouts.layout("inventory").element(element).enabled; }
};

TEST_F(InventoryWindowTest, OpeningListsTheProductsWithStockAndTheirTotal) {
  addStock();
  openWith([this] {
    // Unchecked, the box offers to show exhausted products, and the grid lists only products in
    // stock.
    EXPECT_FALSE(window->exhaustedBox()->isChecked());
    EXPECT_EQ(window->exhaustedBox()->text(), "ARATA PRODUSELE EPUIZATE");
    QStringList units;
    for (int i = 0; i < window->unitBox()->count(); ++i) units << window->unitBox()->itemText(i);
    EXPECT_EQ(units, (QStringList{"Indiferent", "MAGAZIE", "SALA \"MARE\""}));
    EXPECT_EQ(titles(window->grid()), (QStringList{"DENUMIRE PRODUS", "UM", "STOC CANT.", "STOC VAL."}));
    EXPECT_EQ(gridRows(window->grid()),
              (QStringList{"CAIET|BUC|0.01|0.03", "HARTIE|TOP|5.00|1234447.86", "TABLA|BUC|1.00|120.00"}));
    EXPECT_TRUE(window->grid()->verticalHeader()->isVisibleTo(window.get()));
    // The vertical header numbers rows from 1.
    EXPECT_EQ(window->grid()->model()->headerData(2, Qt::Vertical).toString(), "3");
    EXPECT_EQ(window->grid()->currentRow(), 2);  // the total's walk ends on the last row
    // 0.03 + 1234447.86 + 120.00 = 1234567.89, shown with thousands separators.
    EXPECT_EQ(window->totalLabel()->text(), "1,234,567.89");
  });
  ASSERT_FALSE(script.shown().empty());
  EXPECT_EQ(script.shown().front().what, "runDialog");
  EXPECT_EQ(script.shown().front().text, "inventoryWindow");
  // Closing empties the grid.
  EXPECT_EQ(window->grid()->rowCount(), 0);
}

TEST_F(InventoryWindowTest, CheckBoxAndUnitListRebuildTheListing) {
  addStock();
  openWith([this] {
    // Records each statement, one per control change below.
    window->inventory().statements().setObserver([this](const QString& text) { sent << text; });
    // Checked, the grid switches to the exhausted product alone and the label to its total.
    window->exhaustedBox()->click();
    EXPECT_EQ(window->exhaustedBox()->text(), "ARATA PRODUSELE CU STOC");
    EXPECT_EQ(gridRows(window->grid()), QStringList{"GUMA|BUC|-2.00|-6.00"});
    EXPECT_EQ(window->totalLabel()->text(), "-6.00");
    window->exhaustedBox()->click();
    EXPECT_EQ(window->exhaustedBox()->text(), "ARATA PRODUSELE EPUIZATE");
    EXPECT_EQ(window->grid()->rowCount(), 3);
    // Index 2 is SALA "MARE", after Indiferent and MAGAZIE.
    window->unitBox()->setCurrentIndex(2);
    EXPECT_EQ(gridRows(window->grid()), QStringList{"TABLA|BUC|1.00|120.00"});
    EXPECT_EQ(window->totalLabel()->text(), "120.00");
    ASSERT_EQ(sent.size(), 3);
    // The unit is quoted, with its inner quotes doubled.
    EXPECT_TRUE(sent[2].contains("WHERE GESTIUNE=\"SALA \"\"MARE\"\"\" AND VALIN>=0\n")) << sent[2].toStdString();
  });
}

TEST_F(InventoryWindowTest, ListeazaFillsTheCaptionsAndPrintsTheListing) {
  addStock();
  openWith([this] {
    // The print date carries the time after two spaces, so only its shape is matched.
    const QString today = QDate::currentDate().toString("dd.MM.yyyy");
    QStringList texts = printed("printButton");
    EXPECT_EQ(previewCaption(), "Vizualizare : I N V E N T A R,");
    EXPECT_EQ(previewZoom, PreviewZoom::PageWidth);
    EXPECT_TRUE(previewPanes);
    EXPECT_EQ(caption("institution"), kInstitution);
    EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(today) + "  \\d\\d\\.\\d\\d$")
                    .match(caption("printDate"))
                    .hasMatch())
        << caption("printDate").toStdString();
    EXPECT_EQ(caption("stockDate"), "la data " + today);
    // With Indiferent chosen, the unit line is disabled and no GESTIUNE text prints.
    EXPECT_FALSE(enabled("unit"));
    for (const char* text : {kInstitution, "I N V E N T A R,", "CAIET", "1234447.86", "1234567.89", "Pag.1"})
      EXPECT_TRUE(texts.contains(text)) << text << " in " << texts.join(" | ").toStdString();
    // The printout carries the total without separators.
    EXPECT_FALSE(texts.contains("1,234,567.89"));
    EXPECT_FALSE(texts.join("|").contains("GESTIUNE : "));

    // Index 1 is MAGAZIE: the unit line turns on and TABLA, kept in the other unit, drops out.
    window->unitBox()->setCurrentIndex(1);
    texts = printed("printButton");
    EXPECT_EQ(caption("unit"), "GESTIUNE : MAGAZIE");
    EXPECT_TRUE(enabled("unit"));
    EXPECT_TRUE(texts.contains("GESTIUNE : MAGAZIE"));
    EXPECT_FALSE(texts.contains("TABLA"));
  });
}

TEST_F(InventoryWindowTest, EmptyLedgerHasNothingToPrint) {
  openWith([this] {
    // An empty ledger leaves only Indiferent and a zero total. This window's balloon has a space
    // before the exclamation mark.
    EXPECT_EQ(window->unitBox()->count(), 1);
    EXPECT_EQ(window->unitBox()->currentText(), "Indiferent");
    EXPECT_EQ(window->grid()->rowCount(), 0);
    EXPECT_EQ(window->totalLabel()->text(), "0.00");
    window->button("printButton")->click();
    EXPECT_EQ(balloon(), "Nu aveti ce lista !");
  });
}

}  // namespace
}  // namespace reports::testing
