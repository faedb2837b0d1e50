// The entries and exits window through its handlers: opening with the last
// month, the dates and lists rebuilding the listing and its totals, and
// LISTEAZA with its heading lines.
#include <gtest/gtest.h>

#include "report_window_fixture.h"
#include "reports/listings/entries_exits.h"
#include "reports/windows/entries_exits_window.h"

namespace reports::testing {
namespace {

class EntriesExitsWindowTest : public SingleWindowFixture<EntriesExitsWindow> {
 protected:
  void addMovements() {
    // Five movements: four in March 2024 across MAGAZIE and SALA, plus BURETE on 15.03 with an
    // entry value of -1. None of the listings below shows BURETE.
    addLedger({{QDate(2024, 3, 1), "MAGAZIE", "CAIET", "BUC", "10", "20", "0", "0", 1, "NIR 1"},
               {QDate(2024, 3, 10), "MAGAZIE", "CAIET", "BUC", "0", "0", "4", "8", -1, "BC 1"},
               {QDate(2024, 3, 12), "SALA", "CAIET", "BUC", "3", "7.5", "1", "2.5", -1, "TR 1"},
               {QDate(2024, 3, 31), "SALA", "CRETA", "CUT", "2", "4", "0", "0", 2, "NIR 2"},
               {QDate(2024, 3, 15), "SALA", "BURETE", "BUC", "1", "-1"}});
  }
  // Runs the window modally and performs `steps` while it is open.
  void openWith(const std::function<void()>& steps) { open(&EntriesExitsWindow::runModal, steps); }
  void chooseMarch() {
    window->fromPicker()->setDate(QDate(2024, 3, 1));
    window->toPicker()->setDate(QDate(2024, 3, 31));
  }
  // The combo box's item texts in order, the first item included.
  static QStringList items(QComboBox* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
    return out;
  }
  // The caption the window put into the entriesExits layout's `element`.
  QString caption(const char* element) { return reportLayouts.caption("entriesExits", element); }
};

TEST_F(EntriesExitsWindowTest, OpeningShowsTheLastMonthWithEveryList) {
  addMovements();
  const QDate today = QDate::currentDate();
  // A row added without a document shows as DOC in the grid.
  addLedger({{today, "MAGAZIE", "CAIET", "BUC", "1", "3"}});
  openWith([&] {
    // The opening period runs from periodStart(today) through today, so the grid lists only
    // today's movement: 1.00 in, worth 3.00. That gives totals of 3.00 and 0.00.
    EXPECT_EQ(window->fromPicker()->date(), periodStart(today));
    EXPECT_EQ(window->toPicker()->date(), today);
    EXPECT_EQ(items(window->unitBox()), (QStringList{"Indiferent", "MAGAZIE", "SALA"}));
    // BURETE, whose only movement has a negative entry value, is missing from the products.
    EXPECT_EQ(items(window->productBox()), (QStringList{"Indiferent", "CAIET", "CRETA"}));
    EXPECT_EQ(items(window->operationBox()), (QStringList{"Indiferent", "Intrari", "Iesiri"}));
    EXPECT_EQ(titles(window->grid()), (QStringList{"DATA", "DOC. JUSTIFICATIV", "PRODUSUL", "UM", "CANT INTR.",
                                                   "VAL. INTR.", "CANT. IESITA", "VAL. IESITA", "GESTIUNEA"}));
    EXPECT_EQ(gridRows(window->grid()),
              QStringList{today.toString("dd.MM.yyyy") + "|DOC|CAIET|BUC|1.00|3.00|0.00|0.00|MAGAZIE"});
    EXPECT_EQ(window->totalIn()->text(), "3.00");
    EXPECT_EQ(window->totalOut()->text(), "0.00");
  });
  // The first interaction the script records is the window itself opening.
  EXPECT_EQ(script.shown().front().text, "entriesExitsWindow");
}

TEST_F(EntriesExitsWindowTest, EveryControlRebuildsTheListingAndTotals) {
  addMovements();
  openWith([this] {
    // Records each statement the listing sends, so the count after the dates and the last filter
    // below can be checked.
    window->listing().statements().setObserver([this](const QString& text) { sent << text; });
    chooseMarch();
    EXPECT_EQ(gridRows(window->grid()), (QStringList{"01.03.2024|NIR 1|CAIET|BUC|10.00|20.00|0.00|0.00|MAGAZIE",
                                                     "10.03.2024|BC 1|CAIET|BUC|0.00|0.00|4.00|8.00|MAGAZIE",
                                                     "12.03.2024|TR 1|CAIET|BUC|3.00|7.50|1.00|2.50|SALA",
                                                     "31.03.2024|NIR 2|CRETA|CUT|2.00|4.00|0.00|0.00|SALA"}));
    // Entries 20 + 0 + 7.50 + 4 = 31.50; exits 8 + 2.50 = 10.50.
    EXPECT_EQ(window->totalIn()->text(), "31.50");
    EXPECT_EQ(window->totalOut()->text(), "10.50");
    EXPECT_EQ(sent.size(), 4);  // each date: the totals, then the listing
    // Index 2 is Iesiri: only BC 1 and TR 1 have exits, and the entry total drops to TR 1's 7.50.
    window->operationBox()->setCurrentIndex(2);
    EXPECT_EQ(window->grid()->rowCount(), 2);
    EXPECT_EQ(window->totalIn()->text(), "7.50");
    // Adding the unit SALA leaves TR 1. The last statement ends with the unit, quoted with double
    // quotes, and the exit conditions.
    window->unitBox()->setCurrentText("SALA");
    EXPECT_EQ(gridRows(window->grid()), QStringList{"12.03.2024|TR 1|CAIET|BUC|3.00|7.50|1.00|2.50|SALA"});
    EXPECT_TRUE(sent.last().contains("AND GESTIUNE=\"SALA\"\nAND VALIN>=0\nAND VALOUT>=0.01\n"));
  });
}

TEST_F(EntriesExitsWindowTest, StartAfterTheEndListsNothing) {
  addMovements();
  openWith([this] {
    // To is set before from, so the period starts on the 31st and ends on the 1st.
    window->toPicker()->setDate(QDate(2024, 3, 1));
    window->fromPicker()->setDate(QDate(2024, 3, 31));
    EXPECT_EQ(window->grid()->rowCount(), 0);
    EXPECT_EQ(window->totalIn()->text(), "0.00");
    EXPECT_EQ(window->totalOut()->text(), "0.00");
    // With an empty grid, the print button shows only the balloon.
    window->button("printButton")->click();
    EXPECT_EQ(balloon(), "Nu aveti ce lista!");
  });
}

TEST_F(EntriesExitsWindowTest, ListeazaPrintsTheHeadingLinesAndTheWindowsTotals) {
  addMovements();
  openWith([this] {
    chooseMarch();
    QStringList texts = printed("printButton");
    // The preview caption carries the LISTA DEBITELOR title.
    EXPECT_EQ(previewCaption(), "Vizualizare : LISTA DEBITELOR");
    EXPECT_EQ(previewZoom, PreviewZoom::PageWidth);
    EXPECT_TRUE(previewPanes);
    EXPECT_EQ(caption("institution"), kInstitution);
    EXPECT_EQ(caption("printDate"), QDate::currentDate().toString("dd.MM.yyyy"));
    // With both lists on Indiferent, the period line names entries and exits and the
    // unit-and-product line stays empty.
    EXPECT_EQ(caption("period"), "intrari - iesiri in perioada 01.03.2024 - 31.03.2024");
    EXPECT_EQ(caption("unitAndProduct"), "");
    // The summary's sums are the window's totals.
    EXPECT_EQ(texts.mid(texts.indexOf("TOTAL")),
              (QStringList{"TOTAL", "INTOCMIT,", window->totalIn()->text(), window->totalOut()->text(), "Pag.1"}));

    // Iesiri and CAIET leave BC 1 (in 0, out 8) and TR 1 (in 7.50, out 2.50), so the summary
    // prints 7.50 and 10.50 after TOTAL and INTOCMIT,.
    window->operationBox()->setCurrentIndex(2);
    window->productBox()->setCurrentText("CAIET");
    texts = printed("printButton");
    EXPECT_EQ(caption("period"), "Iesiri in perioada 01.03.2024 - 31.03.2024");
    EXPECT_EQ(caption("unitAndProduct"), "  Produsul: CAIET");
    for (const char* text : {"Iesiri in perioada 01.03.2024 - 31.03.2024", "  Produsul: CAIET", "BC 1", "TR 1"})
      EXPECT_TRUE(texts.contains(text)) << text << " in " << texts.join(" | ").toStdString();
    // NIR 1 has no exit, so it drops out of the printout.
    EXPECT_FALSE(texts.contains("NIR 1"));
    EXPECT_EQ(texts.mid(texts.indexOf("TOTAL") + 2, 2), (QStringList{"7.50", "10.50"}));
  });
}

}  // namespace
}  // namespace reports::testing
