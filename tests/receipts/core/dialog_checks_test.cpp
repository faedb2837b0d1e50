// The header and line dialogs' save checks, their remembered values, and
// the unit-of-measure check with its statements.
#include <QDate>
#include <QFile>

#include "app/counters.h"
#include "app/settings.h"
#include "receipts/line_entry.h"
#include "receipts/note_header.h"
#include "receipts/product_names.h"
#include "receipts_fixture.h"
#include "store/error.h"
#include "ui/error_text.h"

namespace receipts::testing {
namespace {

// Tests the receipt-note save checks on plain values, then the unit-of-measure conflict check, the
// unit change and the product type-ahead against a data folder whose statements are recorded.
// checkHeader and checkLine return the first failing field with its message and normalise the
// fields of the object passed in place; checkLineFits is a second check, on a line checkLine has
// already accepted, against a VAT rate in ten-thousandths. completeHeader and completeLine give
// values that pass, and each case changes one thing in a fresh copy. In the fixture tests takeSent
// returns and clears the statements sent so far, so calling it before a call isolates that call's
// statements.
NoteHeader completeHeader() {
  NoteHeader h;
  h.number = "12";
  // The runs of spaces test that the supplier is trimmed and collapsed to "ABC NORD SRL".
  h.supplier = "  ABC   NORD  SRL ";
  h.invoiceNumber = "F1";
  h.delegate = "ION";
  // The leading space tests that the series is trimmed to "AB".
  h.idSeries = " AB";
  h.idNumber = "123";
  h.policeOffice = "SECTIA 1";
  h.receptioner = "POPA";
  h.vatRate = "24";
  return h;
}

// Each change is a captureless lambda, which converts to this plain function pointer.
struct HeaderCase {
  void (*change)(NoteHeader&);
  HeaderField field;
  const char* message;
};

// Each change made to a complete header is refused at `field` with `message`.
void expectRefusals(std::initializer_list<HeaderCase> cases) {
  for (const HeaderCase& c : cases) {
    NoteHeader h = completeHeader();
    c.change(h);
    // std::nullopt means the header is accepted.
    std::optional<HeaderProblem> problem = checkHeader(h);
    ASSERT_TRUE(problem) << c.message;
    EXPECT_EQ(problem->field, c.field) << c.message;
    EXPECT_EQ(problem->message, c.message);
  }
}

TEST(HeaderChecksTest, EachMissingFieldInOrder) {
  // "0" counts as a missing number and whitespace alone as a missing text, and the checks run from
  // Number through Receptioner in this order.
  expectRefusals({
      {[](NoteHeader& h) { h.number = ""; }, HeaderField::Number, "Nu ati trecut numarul Notei de Receptie !"},
      {[](NoteHeader& h) { h.number = "0"; }, HeaderField::Number, "Nu ati trecut numarul Notei de Receptie !"},
      {[](NoteHeader& h) { h.supplier = "   "; }, HeaderField::Supplier, "Nu ati trecut FURNIZORUL !"},
      {[](NoteHeader& h) { h.invoiceNumber = ""; }, HeaderField::InvoiceNumber, "Nu ati trecut FACTURA !"},
      {[](NoteHeader& h) { h.delegate = " "; }, HeaderField::Delegate, "Nu ati trecut DELEGAT !"},
      {[](NoteHeader& h) { h.idSeries = ""; }, HeaderField::IdSeries, "Nu ati trecut B.I. Seria !"},
      {[](NoteHeader& h) { h.idNumber = ""; }, HeaderField::IdNumber, "Nu ati trecut B.I.Nr. !"},
      {[](NoteHeader& h) { h.policeOffice = ""; }, HeaderField::PoliceOffice, "Nu ati trecut B.I. Politia !"},
      {[](NoteHeader& h) { h.receptioner = "  "; }, HeaderField::Receptioner, "Nu ati trecut RECEPTIONER !"},
      // Two missing: the earlier check wins.
      {[](NoteHeader& h) { h.delegate = h.receptioner = ""; }, HeaderField::Delegate, "Nu ati trecut DELEGAT !"},
  });
}

TEST(HeaderChecksTest, CleansFieldsAndFillsEmptyNumbers) {
  NoteHeader h = completeHeader();
  // A lone "." as VAT is accepted and stored as "0", while the custodian is left exactly as typed.
  h.vatRate = ".";
  h.custodian = "  ENE  ";
  EXPECT_EQ(checkHeader(h), std::nullopt);
  EXPECT_EQ(h.supplier, "ABC NORD SRL");
  EXPECT_EQ(h.idSeries, "AB");
  EXPECT_EQ(h.vatRate, "0");
  EXPECT_EQ(h.custodian, "  ENE  ");  // neither cleaned nor required
  NoteHeader erased = completeHeader();
  erased.number = "";
  // The result is ignored: the empty number is replaced by "0" even though that header passes or
  // fails on other fields.
  checkHeader(erased);
  EXPECT_EQ(erased.number, "0");
  // The series is cleaned before the receptioner's check fails.
  NoteHeader late = completeHeader();
  late.receptioner = "";
  checkHeader(late);
  EXPECT_EQ(late.idSeries, "AB");
}

// Values the save could not write are refused before the dialog closes.
TEST(HeaderChecksTest, RefusesValuesTheColumnsCannotHold) {
  // A character outside the stored set is refused with itself and its code point quoted, the
  // custodian included though it is not required; 1000 as VAT is too large while 999.99 below is
  // accepted.
  expectRefusals({
      {[](NoteHeader& h) { h.supplier = QString::fromUtf8("ABC Ω"); }, HeaderField::Supplier,
       "Caracterul 'Ω' (U+03A9) nu poate fi memorat. Folositi doar litere romanesti sau latine!"},
      {[](NoteHeader& h) { h.custodian = QString::fromUtf8("ENE →"); }, HeaderField::Custodian,
       "Caracterul '→' (U+2192) nu poate fi memorat. Folositi doar litere romanesti sau latine!"},
      {[](NoteHeader& h) { h.vatRate = "-"; }, HeaderField::VatRate, "Valoarea TVA trebuie sa fie un numar !"},
      {[](NoteHeader& h) { h.vatRate = "-."; }, HeaderField::VatRate, "Valoarea TVA trebuie sa fie un numar !"},
      {[](NoteHeader& h) { h.vatRate = "1000"; }, HeaderField::VatRate, "Valoarea TVA este prea mare !"},
  });
  NoteHeader romanian = completeHeader();
  romanian.supplier = QString::fromUtf8("ȘTIINȚĂ ŞI ŢARĂ");  // both forms of the letters are stored
  romanian.vatRate = "999.99";
  EXPECT_EQ(checkHeader(romanian), std::nullopt);
}

class RememberedValuesTest : public DataFolderFixture {};

TEST_F(RememberedValuesTest, FirstUseAndTheNextNote) {
  // A first note gets number 1, VAT 24, empty remembered names and the given day as both its note
  // and invoice date.
  NoteHeader first = newNoteHeader(QDate(2006, 3, 5));
  EXPECT_EQ(first.number, "1");
  EXPECT_EQ(first.receptioner, "");
  EXPECT_EQ(first.custodian, "");
  EXPECT_EQ(first.vatRate, "24");
  EXPECT_EQ(first.noteDate, QDate(2006, 3, 5));
  EXPECT_EQ(first.invoiceDate, QDate(2006, 3, 5));
  // The counter is set to 100, yet the next number is 58, one past the remembered note's 57, so
  // the counter does not decide it here.
  app::setCounterValue("NRNOTA", "100");
  NoteHeader saved = completeHeader();
  saved.number = "57";
  saved.custodian = "ENE";
  rememberHeader(saved);
  NoteHeader next = newNoteHeader(QDate(2006, 3, 6));
  EXPECT_EQ(next.number, "58");
  EXPECT_EQ(next.receptioner, "POPA");
  EXPECT_EQ(next.custodian, "ENE");
  // The supplier is not carried over to the next note.
  EXPECT_EQ(next.supplier, "");
}

LineEntry completeLine() {
  // Positional fields: product, unit, invoice quantity, received quantity, price, "CONSUMABIL",
  // inventory number, stock-keeping unit, remarks; the spaces, "3.", "007" and "1.50" are there to
  // be normalised.
  return LineEntry{"  HARTIE   A4 ", " KG ", "3.", "007", "1.50", "CONSUMABIL", "", " MAGAZIE  ", "fara"};
}

// The unit is checked before the product, "." and "-" count as missing quantities and a price of
// "0" as missing.
TEST(LineChecksTest, EachMissingFieldInOrder) {
  struct Case {
    void (*clear)(LineEntry&);
    LineField field;
    const char* message;
  } cases[] = {
      {[](LineEntry& l) { l.unit = "  "; }, LineField::Unit, "Nu ati trecut Unitatea de Masura !"},
      {[](LineEntry& l) { l.product = ""; }, LineField::Product, "Nu ati trecut DENUMIREA PRODUSULUI !"},
      {[](LineEntry& l) { l.quantityInvoice = "."; }, LineField::QuantityInvoice,
       "Nu ati trecut CANTITATEA dupa factura !"},
      {[](LineEntry& l) { l.quantityReceived = "-"; }, LineField::QuantityReceived,
       "Nu ati trecut CANTITATEA la receptie !"},
      {[](LineEntry& l) { l.price = "0"; }, LineField::Price, "Nu ati trecut PRET FURNIZOR !"},
      {[](LineEntry& l) { l.stockUnit = "  "; }, LineField::StockUnit, "Nu ati trecut GESTIUNEA !"},
      // The defaults of a new line stop at the product.
      {[](LineEntry& l) { l = LineEntry{"", "BUC", "0", "0", "0", "CONSUMABIL", "0", "MAGAZIE", ""}; },
       LineField::Product, "Nu ati trecut DENUMIREA PRODUSULUI !"},
  };
  // Same pattern as expectRefusals: one change per fresh complete line.
  for (const Case& c : cases) {
    LineEntry l = completeLine();
    c.clear(l);
    std::optional<LineProblem> problem = checkLine(l);
    ASSERT_TRUE(problem) << c.message;
    EXPECT_EQ(problem->field, c.field) << c.message;
    EXPECT_EQ(problem->message, c.message);
  }
}

TEST(LineChecksTest, RefusesValuesTheColumnsCannotHold) {
  // 24 % in ten-thousandths.
  const int64_t vat24 = 240000;
  // One message covers both the value and the total with VAT being too large.
  const QString tooLarge = "Valoarea liniei (cantitate x pret, cu TVA) este prea mare !";
  struct Case {
    void (*change)(LineEntry&);
    LineField field;
    QString message;
  } cases[] = {
      {[](LineEntry& l) { l.remarks = QString::fromUtf8("vezi Ω"); }, LineField::Remarks,
       "Caracterul 'Ω' (U+03A9) nu poate fi memorat. Folositi doar litere romanesti sau latine!"},
      {[](LineEntry& l) { l.quantityInvoice = "100000000"; }, LineField::QuantityInvoice,
       "Cantitatea dupa factura este prea mare !"},
      {[](LineEntry& l) { l.quantityReceived = "10000000"; }, LineField::QuantityReceived,
       "Cantitatea la receptie este prea mare !"},
      {[](LineEntry& l) { l.price = "0.00001"; }, LineField::Price,
       "Pretul furnizor are prea multe zecimale (cel mult 4) !"},
      // 1000 x 99999 is 99,999,000: more than C5's 9,999,999.99.
      {[](LineEntry& l) {
         l.quantityInvoice = l.quantityReceived = "1000";
         l.price = "99999";
       },
       LineField::Price, tooLarge},
      // 9,000,000 fits C5, but with its VAT the total does not fit C7.
      {[](LineEntry& l) {
         // Only the received quantity changes, and the invoice quantity of 3 takes no part: 9000 x
         // 1000 is 9,000,000, and 24 % adds 2,160,000 for 11,160,000.
         l.quantityReceived = "9000";
         l.price = "1000";
       },
       LineField::Price, tooLarge},
      {[](LineEntry& l) { l.inventoryNumber = "-"; }, LineField::InventoryNumber,
       "Numarul de inventar poate avea doar cifre !"},
      {[](LineEntry& l) { l.inventoryNumber = "."; }, LineField::InventoryNumber,
       "Numarul de inventar poate avea doar cifre !"},
      {[](LineEntry& l) { l.inventoryNumber = "1.5"; }, LineField::InventoryNumber,
       "Numarul de inventar poate avea doar cifre !"},
      {[](LineEntry& l) { l.inventoryNumber = "123456789"; }, LineField::InventoryNumber,
       "Numarul de inventar este prea mare !"},
  };
  // Every case must first pass checkLine, so each refusal below comes from checkLineFits alone.
  for (const Case& c : cases) {
    LineEntry l = completeLine();
    c.change(l);
    ASSERT_EQ(checkLine(l), std::nullopt) << c.message.toStdString();
    std::optional<LineProblem> problem = checkLineFits(l, vat24);
    ASSERT_TRUE(problem) << c.message.toStdString();
    EXPECT_EQ(problem->field, c.field) << c.message.toStdString();
    EXPECT_EQ(problem->message, c.message);
  }
  // The largest accepted line: Romanian letters with commas below, an eight-digit inventory number
  // where nine digits were refused, and quantity 1000 at price 8000.
  LineEntry largest = completeLine();
  largest.product = QString::fromUtf8("ȘURUB ȚEAVĂ");
  largest.quantityInvoice = largest.quantityReceived = "1000";
  largest.price = "8000";  // 8,000,000 + 24 % = 9,920,000 fits
  largest.inventoryNumber = "12345678";
  ASSERT_EQ(checkLine(largest), std::nullopt);
  EXPECT_EQ(checkLineFits(largest, vat24), std::nullopt);
}

// "3." becomes "3", "007" becomes "7" and "1.50" becomes "1.5"; the one-argument completeLine then
// fills the empty inventory number with "0".
TEST(LineChecksTest, NormalisesAndCompletes) {
  LineEntry l = completeLine();
  EXPECT_EQ(checkLine(l), std::nullopt);
  EXPECT_EQ(l.product, "HARTIE A4");
  EXPECT_EQ(l.unit, "KG");
  EXPECT_EQ(l.stockUnit, "MAGAZIE");
  EXPECT_EQ(l.quantityInvoice, "3");
  EXPECT_EQ(l.quantityReceived, "7");
  EXPECT_EQ(l.price, "1.5");
  completeLine(l);
  EXPECT_EQ(l.inventoryNumber, "0");
  EXPECT_EQ(l.stockUnit, "MAGAZIE");
  // A negative price needs no stock-keeping unit and loses a chosen one.
  LineEntry discount = completeLine();
  // With a negative price an empty stock-keeping unit passes checkLine, and completeLine clears
  // one that was chosen.
  discount.price = "-5";
  discount.stockUnit = "";
  EXPECT_EQ(checkLine(discount), std::nullopt);
  discount.stockUnit = "MAGAZIE";
  completeLine(discount);
  EXPECT_EQ(discount.stockUnit, "");
}

class UnitCheckTest : public ReceiptNotesFixture {
 protected:
  // Note 12 gets one CIMENT line in SAC, note 13 gets none, and takeSent drops the set-up
  // statements so tests see only their own.
  void SetUp() override {
    ReceiptNotesFixture::SetUp();
    NoteHeader h = completeHeader();
    h.noteDate = h.invoiceDate = QDate(2006, 3, 5);
    notes->addNote(h);
    LineEntry sac{"CIMENT", "SAC", "2", "2", "10", "CONSUMABIL", "0", "MAGAZIE", ""};
    notes->addLine(sac);
    h.number = "13";
    notes->addNote(h);
    takeSent();
  }
};

TEST_F(UnitCheckTest, ConflictNamesTheNoteAndChangingItRewritesBothTables) {
  // With std::nullopt no note is left out; the query looks for CIMENT rows in any unit other than
  // KG.
  std::optional<UnitConflict> conflict = findUnitConflict(notes->statements(), "CIMENT", "KG", std::nullopt);
  // Table paths in the statements use a backslash separator and are quoted.
  const QString note = "\"" + data() + "\\Note.dbf\"";
  EXPECT_EQ(takeSent(), QStringList{"SELECT *\nFROM " + note + "\nWHERE PRODUS=\"CIMENT\"\nAND UM<>\"KG\""});
  ASSERT_TRUE(conflict);
  // The question names the stored unit SAC and note 12 with its date as day.month.year.
  EXPECT_EQ(conflict->question(),
            "Unitatea de masura este SAC\r\nconform N.I.R.12/05.03.2006.\r\n"
            "Doriti sa schimbati unitatea de masura peste tot?");
  EXPECT_EQ(findUnitConflict(notes->statements(), "CIMENT", "SAC", std::nullopt), std::nullopt);
  takeSent();
  // Note.dbf is updated before Gestiuni.dbf, and both CIMENT rows end up in KG.
  changeUnitEverywhere(notes->statements(), "CIMENT", "KG");
  const QString ledger = "\"" + data() + "\\Gestiuni.dbf\"";
  EXPECT_EQ(takeSent(), (QStringList{"UPDATE " + note + "\nSET UM=\"KG\"\nWHERE PRODUS=\"CIMENT\"",
                                     "UPDATE " + ledger + "\nSET UM=\"KG\"\nWHERE PRODUS=\"CIMENT\""}));
  EXPECT_EQ(rows("Note.dbf", {"UM"}, "IDNOTA"), QStringList{"UM=KG"});
  EXPECT_EQ(rows("Gestiuni.dbf", {"UM"}, "IDGEST"), QStringList{"UM=KG"});
}

TEST_F(UnitCheckTest, UnitChangeIsAllOrNothing) {
  // Without the ledger the second statement fails: the first is undone.
  ASSERT_TRUE(QFile::remove(data() + "/Gestiuni.dbf"));
  try {
    changeUnitEverywhere(notes->statements(), "CIMENT", "KG");
    FAIL() << "the change should fail";
  } catch (const store::StoreError& error) {
    // The error text starts with ui::kCouldNotFinish, a space, then app::kNothingSaved.
    EXPECT_TRUE(QString(error.what()).startsWith(QString(ui::kCouldNotFinish) + " " + app::kNothingSaved))
        << error.what();
  }
  // The first update is undone, so the Note row is still SAC.
  EXPECT_EQ(rows("Note.dbf", {"UM"}, "IDNOTA"), QStringList{"UM=SAC"});
}

TEST_F(UnitCheckTest, ChangingALineLeavesItsOwnNoteOut) {
  const QString note = "\"" + data() + "\\Note.dbf\"";
  // Passing "1" adds IDCAP<>1 before the unit condition, so note 12's own line is left out and
  // nothing conflicts.
  EXPECT_EQ(findUnitConflict(notes->statements(), "CIMENT", "KG", QString("1")), std::nullopt);
  EXPECT_EQ(takeSent(),
            QStringList{"SELECT *\nFROM " + note + "\nWHERE PRODUS=\"CIMENT\"\nAND IDCAP<>1\nAND UM<>\"KG\""});
  // Leaving out a different note keeps note 12's SAC row, so the conflict is found.
  EXPECT_TRUE(findUnitConflict(notes->statements(), "CIMENT", "KG", QString("2")));
}

TEST_F(UnitCheckTest, ProductTypeAhead) {
  // Both lines go to note 13, the last one added, so three names are offered in sorted order.
  notes->addLine(LineEntry{"CIMENT ALB", "SAC", "1", "1", "12", "CONSUMABIL", "0", "MAGAZIE", ""});
  notes->addLine(LineEntry{"VAR", "SAC", "1", "1", "5", "CONSUMABIL", "0", "MAGAZIE", ""});
  ProductNames u1(*database);
  // Before open nothing is offered and no query runs.
  EXPECT_EQ(u1.typed("C"), std::nullopt);  // closed: nothing offered
  takeSent();
  u1.open(notes->statements());
  EXPECT_EQ(takeSent(), QStringList{"SELECT DISTINCT PRODUS\nFROM \"" + data() + "\\Note.dbf\"\nORDER BY PRODUS"});
  // A typed prefix offers the first name in order that starts with it; down and up then move and
  // stop at either end.
  EXPECT_EQ(u1.typed("CI"), "CIMENT");
  EXPECT_EQ(u1.down(), "CIMENT ALB");
  EXPECT_EQ(u1.down(), "VAR");
  EXPECT_EQ(u1.down(), "VAR");    // not past the end
  EXPECT_EQ(u1.typed("X"), " ");  // nothing matches: a blank, the cursor stays
  EXPECT_EQ(u1.up(), "CIMENT ALB");
  EXPECT_EQ(u1.typed("  "), "CIMENT");
  EXPECT_EQ(u1.up(), "CIMENT");     // not before the start
  EXPECT_EQ(u1.typed("cim"), " ");  // compared exactly
}

}  // namespace
}  // namespace receipts::testing
