// The header and line dialogs on real widgets: their checks in order with
// the balloons, entry rules, remembered values, the price with VAT, the
// product type-ahead and the unit-of-measure warning.
#include <QTest>

#include "app/counters.h"
#include "app/settings.h"
#include "window_fixture.h"

namespace receipts::testing {
namespace {

// Uses the fixture's header dialog on its own, with no window around it.
class HeaderDialogTest : public WindowFixture {};

TEST_F(HeaderDialogTest, ChecksInOrderWithTheirBalloons) {
  // On first use the number counter proposes 1, the VAT rate defaults to 24, the people fields are
  // empty and the note date is today.
  header.fillDefaults();
  EXPECT_EQ(header.fieldEdit(HeaderField::Number)->text(), "1");  // first use ever
  EXPECT_EQ(header.fieldEdit(HeaderField::VatRate)->text(), "24");
  EXPECT_EQ(header.fieldEdit(HeaderField::Receptioner)->text(), "");
  EXPECT_EQ(header.noteDate()->date(), QDate::currentDate());
  // The callback runs while enterFields has the dialog open, so the steps below act on the live
  // dialog.
  script.answerDialog([this](QDialog&) {
    EXPECT_TRUE(header.fieldEdit(HeaderField::VatRate)->isEnabled());
    // An empty number is the first check to fail.
    header.fieldEdit(HeaderField::Number)->clear();
    struct Step {
      QLineEdit* fix;
      const char* value;
      const char* balloon;
    } steps[] = {
        {header.fieldEdit(HeaderField::Number), "57", "Nu ati trecut numarul Notei de Receptie !"},
        {header.fieldEdit(HeaderField::Supplier), "  ABC   NORD ", "Nu ati trecut FURNIZORUL !"},
        {header.fieldEdit(HeaderField::InvoiceNumber), "F1", "Nu ati trecut FACTURA !"},
        {header.fieldEdit(HeaderField::Delegate), "ION", "Nu ati trecut DELEGAT !"},
        {header.fieldEdit(HeaderField::IdSeries), "AB", "Nu ati trecut B.I. Seria !"},
        {header.fieldEdit(HeaderField::IdNumber), "123", "Nu ati trecut B.I.Nr. !"},
        {header.fieldEdit(HeaderField::PoliceOffice), "SECTIA 1", "Nu ati trecut B.I. Politia !"},
        {header.fieldEdit(HeaderField::Receptioner), "POPA", "Nu ati trecut RECEPTIONER !"},
    };
    // Each save stops at the first missing field in this order, shows its balloon and leaves the
    // dialog unaccepted. Filling that field lets the next save move on to the next check.
    for (const Step& step : steps) {
      header.save();
      EXPECT_EQ(balloon(), step.balloon);
      EXPECT_EQ(header.result(), QDialog::Rejected) << step.balloon;
      step.fix->setText(step.value);
    }
    EXPECT_EQ(header.fieldEdit(HeaderField::Supplier)->text(), "ABC NORD");  // cleaned by the failed saves
    header.fieldEdit(HeaderField::Custodian)->setText("ENE");
    header.save();
    return true;
  });
  ASSERT_TRUE(header.enterFields("ADAUGARE Nota de Receptie"));
  EXPECT_EQ(header.windowTitle(), "ADAUGARE Nota de Receptie");
  // fields() returns the cleaned supplier, with the run of spaces collapsed and the ends trimmed.
  EXPECT_EQ(header.fields().supplier, "ABC NORD");
  // The dialog itself writes nothing: the number and the people are
  // remembered only once the window has saved the note.
  header.fillDefaults();
  EXPECT_EQ(header.fieldEdit(HeaderField::Number)->text(), "1");
  EXPECT_EQ(header.fieldEdit(HeaderField::Receptioner)->text(), "");
  // The supplier is not carried over from one use to the next.
  EXPECT_EQ(header.fieldEdit(HeaderField::Supplier)->text(), "");
}

TEST_F(HeaderDialogTest, ErasedNumberBecomesZeroAndCancelSavesNothing) {
  header.fillDefaults();
  script.answerDialog([this](QDialog&) {
    header.fieldEdit(HeaderField::Number)->clear();
    header.save();
    // A failed save writes 0 into an empty number field.
    EXPECT_EQ(header.fieldEdit(HeaderField::Number)->text(), "0");
    return false;
  });
  EXPECT_FALSE(header.enterFields("ADAUGARE Nota de Receptie"));
  // Cancelling leaves the note-number counter at 1.
  EXPECT_EQ(app::currentCounterValue("NRNOTA"), "1");
}

TEST_F(HeaderDialogTest, UpperCaseAndNumericEntry) {
  header.show();
  // Typed letters are turned to capitals as they go in.
  QTest::keyClicks(header.fieldEdit(HeaderField::Supplier), "abc srl");
  EXPECT_EQ(header.fieldEdit(HeaderField::Supplier)->text(), "ABC SRL");
  header.fieldEdit(HeaderField::VatRate)->setText("0");
  header.fieldEdit(HeaderField::VatRate)->setCursorPosition(1);
  QTest::keyClicks(header.fieldEdit(HeaderField::VatRate), "19a.55");
  EXPECT_EQ(header.fieldEdit(HeaderField::VatRate)->text(), "19.5");  // letters ignored, four characters at most
  QTest::keyClicks(header.fieldEdit(HeaderField::Number), "12a");
  // The number field takes digits only.
  EXPECT_EQ(header.fieldEdit(HeaderField::Number)->text(), "12");
  EXPECT_EQ(header.fieldEdit(HeaderField::Number)->maxLength(), 8);
  EXPECT_EQ(header.fieldEdit(HeaderField::Supplier)->maxLength(), 50);
  EXPECT_EQ(header.fieldEdit(HeaderField::PoliceOffice)->maxLength(), 24);
}

class LineDialogTest : public WindowFixture {
 protected:
  // Builds note 12, with CIMENT in SAC stocked in DEPOZIT and CIMENT ALB in SAC in MAGAZIE, then
  // an empty note 13, which is current when the dialog is attached.
  void SetUp() override {
    WindowFixture::SetUp();
    notes = std::make_unique<ReceiptNotes>(*database, [] { return QString("N.I.R."); });
    notes->open();
    NoteHeader h{"12", QDate(2006, 3, 5), "ABC", "F1", QDate(2006, 3, 5), "ION", "AB", "1", "S1", "POPA", "24", ""};
    notes->addNote(h);
    notes->addLine(LineEntry{"CIMENT", "SAC", "2", "2", "10", "CONSUMABIL", "0", "DEPOZIT", ""});
    notes->addLine(LineEntry{"CIMENT ALB", "SAC", "1", "1", "12", "CONSUMABIL", "0", "MAGAZIE", ""});
    h.number = "13";
    notes->addNote(h);
    // No note is left out of the unit check here. ChangingALineLeavesItsNoteOutOfTheUnitCheck
    // passes a note's IDCAP in this place instead.
    line.attach(notes->statements(), 240000, std::nullopt);
    line.fillDefaults();
  }
  void TearDown() override {
    notes.reset();
    WindowFixture::TearDown();
  }
  std::unique_ptr<ReceiptNotes> notes;
};

TEST_F(LineDialogTest, DefaultsStopAtTheProduct) {
  EXPECT_EQ(line.unitEdit()->text(), "BUC");
  EXPECT_EQ(line.priceEdit()->text(), "0");
  EXPECT_EQ(line.typeBox()->currentText(), "CONSUMABIL");
  EXPECT_FALSE(line.inventoryEdit()->isVisibleTo(&line));
  EXPECT_EQ(line.stockUnitBox()->count(), 2);  // the units in the ledger, first selected
  EXPECT_EQ(line.stockUnitBox()->currentText(), "DEPOZIT");
  // The checks run product, invoice quantity, received quantity, price, stock unit, then unit of
  // measure. Each save reports only the first that fails.
  script.answerDialog([this](QDialog&) {
    line.save();
    EXPECT_EQ(balloon(), "Nu ati trecut DENUMIREA PRODUSULUI !");
    line.productBox()->setEditText("VAR");
    line.save();
    EXPECT_EQ(balloon(), "Nu ati trecut CANTITATEA dupa factura !");
    // A lone point does not count as a quantity.
    line.quantityInvoiceEdit()->setText(".");
    line.save();
    EXPECT_EQ(balloon(), "Nu ati trecut CANTITATEA dupa factura !");
    line.quantityInvoiceEdit()->setText("2");
    line.save();
    EXPECT_EQ(balloon(), "Nu ati trecut CANTITATEA la receptie !");
    line.quantityReceivedEdit()->setText("2.");
    line.save();
    EXPECT_EQ(balloon(), "Nu ati trecut PRET FURNIZOR !");
    // The failed save trimmed the trailing point, turning 2. into 2.
    EXPECT_EQ(line.quantityReceivedEdit()->text(), "2");
    line.priceEdit()->setText("3");
    // Spaces alone count as no stock unit.
    line.stockUnitBox()->setEditText("  ");
    line.save();
    EXPECT_EQ(balloon(), "Nu ati trecut GESTIUNEA !");
    line.unitEdit()->clear();
    line.save();
    EXPECT_EQ(balloon(), "Nu ati trecut Unitatea de Masura !");
    return false;
  });
  EXPECT_FALSE(line.enterFields("ADAUGARE PRODUS"));
}

TEST_F(LineDialogTest, PriceWithVatAndInventoryNumber) {
  line.priceEdit()->setText("1.3333");
  // The label shows the price plus 24% with two decimals. 1.3333 × 1.24 = 1.653… shows 1.65, and
  // 2.5 × 1.24 = 3.1 shows 3.10.
  EXPECT_EQ(line.priceWithVatLabel()->text(), "1.65");
  line.priceEdit()->setText("2.5");
  EXPECT_EQ(line.priceWithVatLabel()->text(), "3.10");
  line.priceEdit()->setText("-");
  // Text that is not a number counts as 0.
  EXPECT_EQ(line.priceWithVatLabel()->text(), "0.00");
  line.typeBox()->setCurrentText("MIJLOC FIX");
  // MIJLOC FIX shows the inventory number field; CONSUMABIL hides it again.
  EXPECT_TRUE(line.inventoryEdit()->isVisibleTo(&line));
  line.inventoryEdit()->setText("1234");
  line.typeBox()->setCurrentText("CONSUMABIL");
  EXPECT_FALSE(line.inventoryEdit()->isVisibleTo(&line));
  EXPECT_EQ(line.fields().inventoryNumber, "1234");  // kept, and saved with the line
}

TEST_F(LineDialogTest, NegativePriceSavesWithoutStockUnit) {
  script.answerDialog([this](QDialog&) {
    line.productBox()->setEditText("REDUCERE");
    line.quantityInvoiceEdit()->setText("1");
    line.quantityReceivedEdit()->setText("1");
    line.priceEdit()->setText("-5");
    line.typeBox()->setCurrentText("DISCOUNT");
    line.inventoryEdit()->clear();
    line.save();
    return true;
  });
  ASSERT_TRUE(line.enterFields("ADAUGARE PRODUS"));
  // A negative price saves without a stock unit, and the cleared inventory number comes back as 0.
  EXPECT_EQ(line.fields().stockUnit, "");
  EXPECT_EQ(line.fields().inventoryNumber, "0");
}

TEST_F(LineDialogTest, UnitWarningNuRestoresTheKnownUnit) {
  script.answerDialog([this](QDialog&) {
    // CIMENT is known in SAC from note 12, and the KG entered here differs from it.
    line.productBox()->setEditText("CIMENT");
    line.unitEdit()->setText("KG");
    line.quantityInvoiceEdit()->setText("1");
    line.quantityReceivedEdit()->setText("1");
    line.priceEdit()->setText("1");
    script.answerMessage("NU");
    line.save();
    // The warning names the known unit and the note it was found on, built from the abbreviation,
    // number and date: N.I.R.12/05.03.2006.
    EXPECT_EQ(script.shown().back().text,
              "Unitatea de masura este SAC\r\nconform N.I.R.12/05.03.2006.\r\n"
              "Doriti sa schimbati unitatea de masura peste tot?");
    EXPECT_EQ(script.shown().back().kind, "Warning");
    // NU puts the known unit back and keeps the dialog open, so the user has to save again.
    EXPECT_EQ(line.unitEdit()->text(), "SAC");
    EXPECT_NE(line.result(), QDialog::Accepted);
    line.save();  // passes the check now
    return true;
  });
  ASSERT_TRUE(line.enterFields("ADAUGARE PRODUS"));
  // The dialog adds no line itself. The two rows are note 12's lines, still in SAC.
  EXPECT_EQ(rows("Note.dbf", {"UM"}, "IDNOTA"), (QStringList{"UM=SAC", "UM=SAC"}));
}

TEST_F(LineDialogTest, UnitWarningDaChangesEveryRowOfTheProduct) {
  script.answerDialog([this](QDialog&) {
    line.productBox()->setEditText("CIMENT");
    line.unitEdit()->setText("KG");
    line.quantityInvoiceEdit()->setText("1");
    line.quantityReceivedEdit()->setText("1");
    line.priceEdit()->setText("1");
    // DA answers the warning, and OK answers the information box that follows it.
    script.answerMessage("DA");
    script.answerMessage("OK");
    line.save();
    return true;
  });
  ASSERT_TRUE(line.enterFields("ADAUGARE PRODUS"));
  EXPECT_EQ(script.shown().back().text, "Unitatea de masura a fost schimbata peste tot.");
  EXPECT_EQ(script.shown().back().kind, "Information");
  // Only rows whose product is exactly CIMENT change. CIMENT ALB keeps SAC, in both the lines and
  // the ledger.
  EXPECT_EQ(rows("Note.dbf", {"PRODUS", "UM"}, "IDNOTA"),
            (QStringList{"PRODUS=CIMENT UM=KG", "PRODUS=CIMENT ALB UM=SAC"}));
  EXPECT_EQ(rows("Gestiuni.dbf", {"PRODUS", "UM"}, "IDGEST"),
            (QStringList{"PRODUS=CIMENT UM=KG", "PRODUS=CIMENT ALB UM=SAC"}));
}

TEST_F(LineDialogTest, ChangingALineLeavesItsNoteOutOfTheUnitCheck) {
  notes->selectNote(1);  // note 12, whose line holds CIMENT in SAC
  // Attached with note 12's IDCAP, the unit check skips that note's own lines, so KG for CIMENT
  // draws no warning.
  line.attach(notes->statements(), 240000, notes->noteRows().asText("IDCAP"));
  script.answerDialog([this](QDialog&) {
    line.setFields(LineEntry{"CIMENT", "KG", "1", "1", "1", "CONSUMABIL", "0", "DEPOZIT", ""});
    line.save();  // no warning
    return true;
  });
  EXPECT_TRUE(line.enterFields("MODIFICARE PRODUS"));
}

TEST_F(LineDialogTest, ProductTypeAhead) {
  script.answerDialog([this](QDialog&) {
    line.show();
    // Lower-case typing shows in capitals, and the list offers the matching products with CIMENT
    // first.
    QTest::keyClicks(line.productBox()->lineEdit(), "ci");
    EXPECT_EQ(line.productBox()->currentText(), "CI");  // typed in capitals, the typed text stays
    EXPECT_EQ(line.productBox()->itemText(0), "CIMENT");
    // The arrows go where the user's keys go: to the box, which has the focus.
    QTest::keyClick(line.productBox(), Qt::Key_Down);
    EXPECT_EQ(line.productBox()->currentText(), "CIMENT ALB");
    QTest::keyClick(line.productBox(), Qt::Key_Down);  // past the last product it stays
    EXPECT_EQ(line.productBox()->currentText(), "CIMENT ALB");
    QTest::keyClick(line.productBox(), Qt::Key_Up);
    EXPECT_EQ(line.productBox()->currentText(), "CIMENT");
    QTest::keyClicks(line.productBox()->lineEdit(), "X");
    EXPECT_EQ(line.productBox()->itemText(0), " ");  // nothing matches
    line.hide();
    return false;
  });
  line.enterFields("ADAUGARE PRODUS");
}

}  // namespace
}  // namespace receipts::testing
