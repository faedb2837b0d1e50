// The receipts centralizer window through its handlers: opening on the
// current month, the month picker rebuilding the listing, the total and the
// month label, and LISTEAZA.
#include <QLocale>
#include <gtest/gtest.h>

#include "report_window_fixture.h"
#include "reports/windows/centralizer_window.h"

namespace reports::testing {
namespace {

// The receipts fall in March 2024. NIR 2 has two lines, and TR 1 carries IDCAP -1, so it is not a
// receipt. NIR 4 is on the month's last day.
class CentralizerWindowTest : public SingleWindowFixture<CentralizerWindow> {
 protected:
  void addReceipts() {
    addLedger({{QDate(2024, 3, 1), "MAGAZIE", "CAIET", "BUC", "10", "20", "0", "0", 2, "NIR 2"},
               {QDate(2024, 3, 1), "MAGAZIE", "CRETA", "CUT", "5", "1214.5", "0", "0", 2, "NIR 2"},
               {QDate(2024, 3, 5), "SALA", "CAIET", "BUC", "2", "4", "0", "0", -1, "TR 1"},
               {QDate(2024, 3, 31), "SALA", "GUMA", "BUC", "4", "8", "0", "0", 4, "NIR 4"}});
  }
  // Runs the window modally and performs `steps` while it is open.
  void openWith(const std::function<void()>& steps) { open(&CentralizerWindow::runModal, steps); }
  // Formats with the default locale's short month name, so the expected label follows whatever
  // locale the test runs under.
  static QString monthText(const QDate& date) { return QLocale().toString(date, "MMM.yyyy"); }
};

// The window opens on today's date with an empty grid and a 0.00 total. Printing then raises the
// balloon instead of a preview.
TEST_F(CentralizerWindowTest, OpeningOnAMonthWithoutReceipts) {
  addReceipts();
  openWith([this] {
    EXPECT_EQ(window->monthPicker()->date(), QDate::currentDate());
    EXPECT_EQ(window->monthLabel()->text(), monthText(QDate::currentDate()));
    EXPECT_EQ(window->grid()->rowCount(), 0);
    EXPECT_EQ(window->totalLabel()->text(), "0.00");
    window->button("printButton")->click();
    EXPECT_EQ(balloon(), "Nu aveti ce lista!");
  });
  // The first thing shown is the window itself.
  EXPECT_EQ(script.shown().front().text, "centralizerWindow");
}

TEST_F(CentralizerWindowTest, ChangingTheMonthRebuildsAndListeazaPrintsIt) {
  addReceipts();
  openWith([this] {
    // Picking any day rebuilds for the whole month, and the label shows that month's first day.
    window->monthPicker()->setDate(QDate(2024, 3, 17));
    EXPECT_EQ(window->monthLabel()->text(), monthText(QDate(2024, 3, 1)));
    EXPECT_EQ(window->grid()->horizontalHeaderItem(2)->text(), "DOCUMENT JUSTIFICATIV");
    EXPECT_EQ(gridRows(window->grid()),
              (QStringList{"01.03.2024|MAGAZIE|NIR 2|1234.50", "31.03.2024|SALA|NIR 4|8.00"}));
    // The on-screen total has no group separator. The printed total below is "1,242.50".
    EXPECT_EQ(window->totalLabel()->text(), "1242.50");

    const QStringList texts = printed("printButton");
    EXPECT_EQ(previewCaption(), "Vizualizare : LISTA DEBITELOR");
    // The preview opens at actual size with its side panes hidden.
    EXPECT_EQ(previewZoom, PreviewZoom::Actual);
    EXPECT_FALSE(previewPanes);
    EXPECT_EQ(reportLayouts.caption("centralizer", "institution"), kInstitution);
    EXPECT_EQ(reportLayouts.caption("centralizer", "printDate"), QDate::currentDate().toString("dd.MM.yyyy"));
    EXPECT_EQ(reportLayouts.caption("centralizer", "month"), "LUNA 03.2024");
    for (const char* text : {"LUNA 03.2024", "NIR 2", "1234.50", "8.00", "1,242.50"})
      EXPECT_TRUE(texts.contains(text)) << text << " in " << texts.join(" | ").toStdString();

    // A month without receipts empties the grid, resets the total and brings the balloon back.
    window->monthPicker()->setDate(QDate(2024, 5, 2));
    EXPECT_EQ(window->monthLabel()->text(), monthText(QDate(2024, 5, 1)));
    EXPECT_EQ(window->grid()->rowCount(), 0);
    EXPECT_EQ(window->totalLabel()->text(), "0.00");
    window->button("printButton")->click();
    EXPECT_EQ(balloon(), "Nu aveti ce lista!");
  });
}

}  // namespace
}  // namespace reports::testing
