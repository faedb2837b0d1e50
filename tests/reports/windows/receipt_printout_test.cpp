// "LISTEAZA" of the receipt notes window: the run-time texts of the receipt
// note, then its preview over the note's lines.
#include <QLocale>
#include <gtest/gtest.h>

#include "report_fixtures.h"
#include "reports/preview_window.h"
#include "reports/report_layouts.h"
#include "windows/window_fixture.h"

namespace receipts::testing {
namespace {

// Fixture for printing a receipt note. The institution callback captures this rather than a copy
// of the field, so each call returns the value institution holds at that moment.
class ReceiptPrintoutTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    window->attachPrintout(reportLayouts, [this] { return institution; });
  }

  // Prints the current note; the preview's first page texts, empty when it did not open.
  QStringList printed() {
    QStringList texts;
    // The answer is queued before the click. Its lambda captures texts by reference and fills the
    // local while the preview is open. If no preview opens, texts stays empty.
    script.answerPreview(
        [&](QDialog& dialog) { texts = dynamic_cast<reports::PreviewWindow&>(dialog).document().texts(0); });
    window->button("printButton")->click();
    return texts;
  }
  // Reads the caption the receiptNote layout holds for an element. The tests call it after
  // printed(), so it returns the texts the print filled in.
  QString caption(const char* element) { return reportLayouts.caption("receiptNote", element); }

  reports::ReportLayouts reportLayouts;
  QString institution = "SCOALA GIMNAZIALA NR. 1";
};

// Line HARTIE A4 is added before CAIET, yet the printed page must list CAIET first, followed by
// the note's total.
TEST_F(ReceiptPrintoutTest, ListeazaFillsTheNoteTextsAndPreviewsItsLines) {
  open([this] {
    answerHeader("12");
    window->addNote();
    answerLine("HARTIE A4", "BUC", "3", "2");
    window->addLine();
    answerLine("CAIET", "BUC", "1", "1.5");
    window->addLine();
    const QStringList texts = printed();
    EXPECT_EQ(script.shown().back().what, "preview");
    EXPECT_EQ(script.shown().back().kind, "Vizualizare : Listare Nota de receptie");
    EXPECT_EQ(caption("institution"), "SCOALA GIMNAZIALA NR. 1");
    // The month is built from the default QLocale's "MMM" form, so the expected text matches
    // whatever locale the test runs under.
    EXPECT_EQ(caption("numberAndDate"), "Nr. 12 din 05." + QLocale().toString(QDate(2006, 3, 5), "MMM") + ".2006");
    EXPECT_EQ(caption("supplier"), "FURNIZOR : ABC SRL");
    EXPECT_EQ(caption("invoice"), "FACTURA  : F1 / " + QDate::currentDate().toString("dd.MM.yyyy"));
    EXPECT_EQ(caption("delegate"), "DELEGAT  : ION BI Seria AB Nr.123 Politia SECTIA 1");
    EXPECT_EQ(caption("receiverName"), "POPA");
    // Lines in product order, then the total of C7.
    const int caiet = texts.indexOf("CAIET"), hartie = texts.indexOf("HARTIE A4");
    // If CAIET is missing the test stops here. If HARTIE A4 is missing, its index of -1 makes the
    // next check fail.
    ASSERT_GE(caiet, 0);
    EXPECT_LT(caiet, hartie);
    EXPECT_TRUE(texts.contains("Valoarea marfii furnizor"));
    EXPECT_TRUE(texts.contains(window->totalText()->text())) << texts.join("|").toStdString();
  });
}

// The note starts with custodian POPA and prints one run of 45 dots. After the custodian is
// changed to IONESCU, the page holds two such runs.
TEST_F(ReceiptPrintoutTest, CustodianNameAndDotsOnlyWhenThereIsOne) {
  open([this] {
    answerHeader("12");
    window->addNote();
    answerLine("HARTIE A4", "BUC", "3", "2");
    window->addLine();
    const QString dots(45, '.');
    QStringList texts = printed();
    EXPECT_EQ(texts.count(dots), 1);
    EXPECT_TRUE(texts.contains("Gestionar"));
    EXPECT_TRUE(texts.contains("POPA"));

    // Queued before changeNote opens its dialog. It sets the custodian field and saves, and
    // returning true accepts the dialog.
    script.answerDialog([this](QDialog&) {
      header.fieldEdit(HeaderField::Custodian)->setText("IONESCU");
      header.save();
      return true;
    });
    window->changeNote();
    // Stops the test if the change did not reach the current header, since the second print would
    // prove nothing.
    ASSERT_EQ(window->notes().currentHeader().custodian, "IONESCU");
    texts = printed();
    EXPECT_EQ(texts.count(dots), 2);
    EXPECT_TRUE(texts.contains("IONESCU"));
  });
}

}  // namespace
}  // namespace receipts::testing
