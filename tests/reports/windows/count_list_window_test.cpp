// The count list window: its choices, one list per unit in one preview, and
// the balloon when nothing is to be listed.
#include "reports/windows/count_list_window.h"
#include "report_window_fixture.h"
#include "reports/listings/count_list.h"

namespace reports::testing {
namespace {

// Drives the count list window, built by the single-window fixture.
class CountListWindowTest : public SingleWindowFixture<CountListWindow> {
 protected:
  // Runs the window modally and performs `steps` while it is open.
  void open(const std::function<void()>& steps) {
    whileOpen([this] { window->runModal(); }, steps);
  }
};

TEST_F(CountListWindowTest, EveryUnitPrintsOneListEachWithItsOwnPages) {
  // GUMA's quantity in and out are both 1, leaving no stock. So it is listed only when the
  // without-stock box is ticked.
  addLedger({{QDate(2024, 3, 1), "MAGAZIE", "HARTIE", "TOP", "10", "250"},
             {QDate(2024, 3, 1), "SALA", "CRETA", "CUT", "4", "10"},
             {QDate(2024, 3, 1), "SALA", "GUMA", "BUC", "1", "1", "1", "1"}});
  // Only HARTIE gets a receipt line with a kind. GUMA, which has none, prints under kUnknownKind
  // in the next test.
  addReceiptLines({{"MAGAZIE", "HARTIE", "CONSUMABIL"}});
  Document shown;
  open([&] {
    QStringList units;
    for (int i = 0; i < window->unitBox()->count(); ++i) units << window->unitBox()->itemText(i);
    // The every-unit entry comes first, followed by one entry per unit in the ledger.
    EXPECT_EQ(units, (QStringList{CountListWindow::kEveryUnit, "MAGAZIE", "SALA"}));
    EXPECT_EQ(window->datePicker()->date(), QDate::currentDate());
    EXPECT_FALSE(window->withoutStockBox()->isChecked());
    // The preview's document is captured here, so its pages can still be checked after the window
    // has closed.
    script.answerPreview([&](QDialog& dialog) { shown = dynamic_cast<PreviewWindow&>(dialog).document(); });
    window->button("printButton")->click();
  });
  // There is one page per unit. Numbering restarts for each unit, so SALA's page reads "Pag.1".
  ASSERT_EQ(shown.pages.size(), 2u);
  EXPECT_TRUE(shown.texts(0).contains("Gestiunea: MAGAZIE"));
  EXPECT_TRUE(shown.texts(0).contains("HARTIE"));
  EXPECT_TRUE(shown.texts(1).contains("Gestiunea: SALA"));
  EXPECT_TRUE(shown.texts(1).contains("CRETA"));
  EXPECT_FALSE(shown.texts(1).contains("GUMA"));
  EXPECT_TRUE(shown.texts(1).contains("Pag.1"));
  EXPECT_TRUE(shown.texts(1).contains("Unitatea: " + QString(kInstitution)));
}

TEST_F(CountListWindowTest, OneUnitWithoutStockOnRequestOrTheBalloon) {
  addLedger({{QDate(2024, 3, 1), "SALA", "GUMA", "BUC", "1", "1", "1", "1"}});
  open([&] {
    window->unitBox()->setCurrentText("SALA");
    window->button("printButton")->click();
    // This balloon has a space before the "!", unlike the centralizer's.
    EXPECT_EQ(balloon(), "Nu aveti ce lista !");
    window->withoutStockBox()->setChecked(true);
    const QStringList texts = printed(window->button("printButton"));
    EXPECT_TRUE(texts.contains("GUMA")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains(QString(kUnknownKind)));
  });
}

}  // namespace
}  // namespace reports::testing
