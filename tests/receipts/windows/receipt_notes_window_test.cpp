// The receipt notes window driven through its handlers with scripted answers.
#include <QInputDialog>
#include <QSplitter>
#include <QTest>

#include "app/counters.h"
#include "app/settings.h"
#include "ui/error_text.h"
#include "window_fixture.h"

namespace receipts::testing {
namespace {

// Drives the fixture's window through its buttons and handlers, with its dialogs and messages
// answered in advance through the script.
class ReceiptNotesWindowTest : public WindowFixture {};

TEST_F(ReceiptNotesWindowTest, NewInstallationReportsEveryEmptyList) {
  open([this] {
    // A new installation filters lines on IDCAP=-1, and both grids are empty.
    EXPECT_EQ(window->notes().linesFilter(), "IDCAP=-1");
    EXPECT_EQ(window->notesGrid()->rowCount(), 0);
    EXPECT_EQ(window->linesGrid()->rowCount(), 0);
    struct Case {
      const char* button;
      const char* message;
    } cases[] = {
        {"changeNoteButton", "Nu am ce modifica ! Tabelul cu note de receptie este gol!"},
        {"deleteNoteButton", "Nu am ce sterge ! Tabelul cu note de receptie este gol!"},
        {"addLineButton", "Alegeti sau adaugati mai intai o Nota de Receptie !"},
        {"changeLineButton", "Nu am ce modifica! Introduceti mai intai produsele!"},
        {"deleteLineButton", "Nu am ce sterge !"},
        {"printButton", "Nu am ce lista!"},
    };
    // Each button reports the empty list in its own balloon.
    for (const Case& c : cases) {
      window->button(c.button)->click();
      EXPECT_EQ(balloon(), c.message) << c.button;
    }
    // The correct-total button shows a modal error box, so its answer is queued before the click.
    script.answerMessage("OK");
    window->button("correctTotalButton")->click();
    EXPECT_EQ(script.shown().back().text, "Alegeti mai intai un Produs!");
    EXPECT_EQ(script.shown().back().kind, "Error");
    // Adding a note works, and then the note has no lines to list.
    answerHeader("12");
    window->button("addNoteButton")->click();
    EXPECT_EQ(window->notesGrid()->rowCount(), 1);
    window->button("printButton")->click();
    // With a note but no lines, print reports the note empty.
    EXPECT_EQ(balloon(), "Nota de Receptie este goala !");
  });
}

TEST_F(ReceiptNotesWindowTest, AddNoteAndLineShowInGridsAndTexts) {
  open([this] {
    answerHeader("12", "ABC \"NORD\" SRL");
    window->addNote();
    // The grid shows number, note date, supplier with its quotes as typed, invoice number, invoice
    // date and VAT rate. The invoice date here is today's.
    EXPECT_EQ(rowOf(window->notesGrid(), 0), (QStringList{"12", "05.03.2006", "ABC \"NORD\" SRL", "F1",
                                                          QDate::currentDate().toString("dd.MM.yyyy"), "24"}));
    // The total text shows two decimals where the table reads 0.
    EXPECT_EQ(window->totalText()->text(), "0.00");
    EXPECT_EQ(window->receptionerText()->text(), "POPA");
    EXPECT_EQ(window->linesGrid()->rowCount(), 0);
    answerLine("HARTIE A4", "BUC", "3", "1.3333");
    window->addLine();
    // Quantities, price and values come out with two decimals: 1.3333 shows as 1.33, C5 as 3.99,
    // VAT as 0.96 and the total as 4.96.
    EXPECT_EQ(rowOf(window->linesGrid(), 0), (QStringList{"HARTIE A4", "BUC", "3.00", "3.00", "1.33", "3.99", "0.96",
                                                          "4.96", "CONSUMABIL", "MAGAZIE"}));
    EXPECT_EQ(window->totalText()->text(), "4.96");
    EXPECT_EQ(window->linesGrid()->currentRow(), 0);
  });
  EXPECT_EQ(rows("CapNote.dbf", {"FURNIZOR"}, "IDCAP"), QStringList{"FURNIZOR=ABC \"NORD\" SRL"});
  EXPECT_EQ(app::currentCounterValue("NRNOTA"), "13");  // the saved note moves the proposed number on
  // The receptioner is remembered in the settings under CONSTANTE once the note is saved.
  EXPECT_EQ(app::readIniString("CONSTANTE", "RECEPTIONER"), "POPA");
  EXPECT_EQ(rows("Gestiuni.dbf", {"DOCJUS", "CANTIN", "VALIN"}, "IDGEST"),
            QStringList{"DOCJUS=N.I.R. nr.12 CANTIN=3 VALIN=4.96"});
}

TEST_F(ReceiptNotesWindowTest, GridsBandsSplitterAndRowChoice) {
  open([this] {
    answerHeader("1");
    window->addNote();
    answerLine("MERE", "KG", "1", "2");
    window->addLine();
    answerHeader("2");
    window->addNote();
    answerLine("PERE", "KG", "1", "3");
    window->addLine();
    // Columns 2 and 3, the two quantities, share the CANTITATEA band, and column 4 has none.
    EXPECT_EQ(window->linesGrid()->bandTitle(2), "CANTITATEA");
    EXPECT_EQ(window->linesGrid()->bandTitle(3), "CANTITATEA");
    EXPECT_EQ(window->linesGrid()->bandTitle(4), "");
    EXPECT_EQ(window->linesGrid()->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(window->splitter()->count(), 2);
    EXPECT_EQ(window->splitter()->orientation(), Qt::Vertical);
    // Choosing the first note shows its line.
    window->notesGrid()->setCurrentCell(0, 1);
    EXPECT_EQ(window->notes().noteRows().asText("NRNOTA"), "1");
    EXPECT_EQ(window->linesGrid()->rowCount(), 1);
    EXPECT_EQ(window->linesGrid()->item(0, 0)->text(), "MERE");
    // Total for MERE: 1 × 2 plus 24% VAT = 2.48.
    EXPECT_EQ(window->totalText()->text(), "2.48");
    EXPECT_EQ(window->rectifyAction()->text(), "Rectifica Total Valoare Facturata");
  });
}

TEST_F(ReceiptNotesWindowTest, DeletingAsksFirst) {
  abbreviation = "NIR";
  open([this] {
    answerHeader("12");
    window->addNote();
    answerLine("MERE", "KG", "1", "2");
    window->addLine();
    // Each delete asks first, and NU leaves the line in place.
    script.answerMessage("NU");
    window->deleteLine();
    EXPECT_EQ(script.shown().back().text, "VRETI SA STERGETI PRODUSUL MERE ?");
    EXPECT_EQ(script.shown().back().kind, "Confirmation");
    EXPECT_EQ(window->linesGrid()->rowCount(), 1);
    script.answerMessage("DA");
    window->deleteLine();
    EXPECT_EQ(window->linesGrid()->rowCount(), 0);
    EXPECT_EQ(window->totalText()->text(), "");  // the sum over no lines is empty
    // RENUNT declines the note deletion too. The question names the note by its abbreviation and
    // number.
    script.answerMessage("RENUNT");
    window->deleteNote();
    EXPECT_EQ(script.shown().back().text, "VRETI SA STERGETI NIR Nr.12 ?");
    EXPECT_EQ(window->notesGrid()->rowCount(), 1);
    script.answerMessage("DA");
    window->deleteNote();
    EXPECT_EQ(window->notesGrid()->rowCount(), 0);
  });
}

TEST_F(ReceiptNotesWindowTest, ChangeNoteKeepsTheVatRateAndRewritesTheLedger) {
  open([this] {
    answerHeader("12");
    window->addNote();
    answerLine("MERE", "KG", "1", "2");
    window->addLine();
    script.answerDialog([this](QDialog&) {
      EXPECT_EQ(header.windowTitle(), "MODIFICARE Nota de Receptie");
      // In a change the VAT rate is shown but cannot be edited.
      EXPECT_FALSE(header.fieldEdit(HeaderField::VatRate)->isEnabled());
      EXPECT_EQ(header.fieldEdit(HeaderField::VatRate)->text(), "24");
      EXPECT_EQ(header.fieldEdit(HeaderField::Number)->text(), "12");
      header.fieldEdit(HeaderField::Number)->setText("13");
      header.save();
      return true;
    });
    window->changeNote();
    EXPECT_EQ(window->notesGrid()->item(0, 0)->text(), "13");
  });
  // The ledger text is rebuilt from the default abbreviation, " Nr." and the new number.
  EXPECT_EQ(rows("Gestiuni.dbf", {"DOCJUS"}, "IDGEST"), QStringList{"DOCJUS=N.I.R. Nr.13"});
  EXPECT_EQ(rows("Note.dbf", {"NRNOTA"}, "IDNOTA"), QStringList{"NRNOTA=13"});
}

TEST_F(ReceiptNotesWindowTest, ChangeLineFillsTheDialogFromTheLine) {
  open([this] {
    answerHeader("12");
    window->addNote();
    // The negative price is entered with an empty stock unit.
    answerLine("MERE", "KG", "2", "-5", "");
    window->addLine();
    script.answerDialog([this](QDialog&) {
      EXPECT_EQ(line.windowTitle(), "MODIFICARE PRODUS");
      EXPECT_EQ(line.productBox()->currentText(), "MERE");
      EXPECT_EQ(line.unitEdit()->text(), "KG");
      EXPECT_EQ(line.quantityReceivedEdit()->text(), "2");
      EXPECT_EQ(line.priceEdit()->text(), "-5");
      EXPECT_EQ(line.stockUnitBox()->currentText(), "");  // a negative price has none
      line.productBox()->setEditText("PERE");
      line.priceEdit()->setText("5");
      line.stockUnitBox()->setEditText("MAGAZIE");
      line.save();
      return true;
    });
    window->changeLine();
    // Recomputed from the new price: 2 × 5 = 10, VAT 2.40, total 12.40.
    EXPECT_EQ(rowOf(window->linesGrid(), 0),
              (QStringList{"PERE", "KG", "2.00", "2.00", "5.00", "10.00", "2.40", "12.40", "CONSUMABIL", "MAGAZIE"}));
  });
}

TEST_F(ReceiptNotesWindowTest, RectifyChecksTheValueFirst) {
  open([this] {
    answerHeader("12");
    window->addNote();
    answerLine("HARTIE A4", "BUC", "3", "1.3333");
    window->addLine();
    auto answerBox = [this](const QString& typed) {
      script.answerDialog([typed](QDialog& dialog) {
        // The rectify prompt is an input dialog titled Rectificare, prefilled with the current
        // line's total.
        auto& box = static_cast<QInputDialog&>(dialog);
        EXPECT_EQ(box.windowTitle(), "Rectificare");
        EXPECT_EQ(box.labelText(), "Total Val.Facturata");
        EXPECT_EQ(box.textValue(), "4.96");
        box.setTextValue(typed);
        return true;
      });
    };
    answerBox("abc");
    script.answerMessage("OK");
    // A value that does not parse draws the generic message and changes nothing.
    window->correctLineTotal();
    EXPECT_EQ(script.shown().back().text, "Valoarea introdusa este incorecta!");
    answerBox("10000000");
    script.answerMessage("OK");
    // The rectify action runs the same check, and an out-of-range value leaves the total at 4.96.
    window->rectifyAction()->trigger();
    EXPECT_TRUE(script.shown().back().text.startsWith("Valoarea 10000000 nu incape in coloana"));
    EXPECT_EQ(window->totalText()->text(), "4.96");
    // Cancelled: nothing asked further.
    script.answerDialog([](QDialog&) { return false; });
    window->correctLineTotal();
    answerBox("5");
    // An accepted 5 sets both the line total and the note total, each shown as 5.00.
    window->correctLineTotal();
    EXPECT_EQ(window->totalText()->text(), "5.00");
    EXPECT_EQ(window->linesGrid()->item(0, 7)->text(), "5.00");
  });
  EXPECT_EQ(rows("Gestiuni.dbf", {"VALIN"}, "IDGEST"), QStringList{"VALIN=5"});
}

TEST_F(ReceiptNotesWindowTest, FailedActionSaysNothingWasSaved) {
  open([this] {
    answerHeader("12");
    window->addNote();
    answerLine("MERE", "KG", "1", "2");
    window->addLine();
    abbreviation = QString(45, 'N');  // too long for DOCJUS: the last statement fails
    script.answerDialog([this](QDialog&) {
      header.fieldEdit(HeaderField::Number)->setText("13");
      header.save();
      return true;
    });
    script.expectErrorBox();
    window->changeNote();
    // The box text starts with the could-not-finish and nothing-saved texts, joined by a space.
    EXPECT_TRUE(script.shown().back().text.startsWith(QString(ui::kCouldNotFinish) + " " + app::kNothingSaved))
        << script.shown().back().text.toStdString();
    // After the rollback the grids show note 12 and its single line again.
    EXPECT_EQ(window->notesGrid()->item(0, 0)->text(), "12");
    EXPECT_EQ(window->linesGrid()->rowCount(), 1);
  });
  EXPECT_EQ(rows("Note.dbf", {"NRNOTA"}, "IDNOTA"), QStringList{"NRNOTA=12"});
  EXPECT_EQ(app::currentCounterValue("NRNOTA"), "13");  // the failed change numbered nothing
}

TEST_F(ReceiptNotesWindowTest, EscapeAndCloseButtonClose) {
  window->show();
  // Escape hides the window, as does the close button.
  QTest::keyClick(window.get(), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  window->show();
  window->button("closeButton")->click();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->button("correctTotalButton")->toolTip(), "Rectifica Total Valoare Facturata la produsul selectat.");
  EXPECT_EQ(window->button("addNoteButton")->text(), "ADAUGA");
}

}  // namespace
}  // namespace receipts::testing
