// A storekeeper's typing into the real edit boxes of the receipt dialogs:
// Romanian letters, the decimal comma, and values the tables cannot hold,
// refused before anything (counters included) is written.
#include <QTest>

#include "app/counters.h"
#include "app/windows/code_page_letters.h"
#include "window_fixture.h"

namespace receipts::testing {
namespace {

// The header's text fields between the supplier and the receptioner.
const HeaderField kTextFields[] = {HeaderField::Supplier,   HeaderField::InvoiceNumber, HeaderField::Delegate,
                                   HeaderField::IdSeries,   HeaderField::IdNumber,      HeaderField::PoliceOffice,
                                   HeaderField::Receptioner};

class TypingTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    // The filter is installed on the application object, so it sees key events for every widget,
    // including the dialogs opened later in each test.
    QCoreApplication::instance()->installEventFilter(&letters);
  }

  // Each character as a key press carrying it, as a keyboard layout sends it.
  static void type(QWidget* box, const QString& text) {
    // Key_unknown leaves only the event's text to carry the character, as a layout does for
    // letters such as ș that have no key code of their own; a Click sends both press and release.
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }

  // A comma from the keypad's decimal key of a Romanian layout.
  static void keypadComma(QWidget* box) { QTest::keyClick(box, Qt::Key_Comma, Qt::KeypadModifier); }

  // The filter under test; it is a member, so it lives exactly as long as the fixture.
  app::CodePageLetters letters;
};

// Each scripted answer is queued before the call that shows its dialog: first the header for the
// note, then the line dialog for its one product.
TEST_F(TypingTest, RomanianLettersAndTheDecimalCommaAreSavedAsTyped) {
  open([this] {
    script.answerDialog([this](QDialog&) {
      header.fieldEdit(HeaderField::Number)->setText("12");
      // Cleared first so that the typed characters make up the whole value of each field.
      for (HeaderField field : kTextFields) header.fieldEdit(field)->clear();
      type(header.fieldEdit(HeaderField::Supplier), QString::fromUtf8("știință și țară"));
      // The comma-below letters ș and ț come out as the uppercase cedilla forms Ş and Ţ, and ă as
      // Ă, while the user types.
      EXPECT_EQ(header.fieldEdit(HeaderField::Supplier)->text(),
                QString::fromUtf8("ŞTIINŢĂ ŞI ŢARĂ"));  // seen as it will be stored
      for (HeaderField field : kTextFields)
        if (field != HeaderField::Supplier) type(header.fieldEdit(field), "X1");
      header.save();
      return true;
    });
    // Opens the header dialog, which the answer queued just above fills and saves.
    window->addNote();
    script.answerDialog([this](QDialog&) {
      type(line.productBox()->lineEdit(), QString::fromUtf8("șurub"));
      line.unitEdit()->setText("BUC");
      // Both quantities are typed with the plain comma key, so 2,5 must be kept as 2.5.
      for (QLineEdit* quantity : {line.quantityInvoiceEdit(), line.quantityReceivedEdit()}) {
        quantity->clear();
        QTest::keyClicks(quantity, "2");
        QTest::keyClick(quantity, Qt::Key_Comma);
        QTest::keyClicks(quantity, "5");
      }
      line.priceEdit()->clear();
      QTest::keyClicks(line.priceEdit(), "1");
      // The keypad's comma gives the same result: the box shows 1.25 with a dot.
      keypadComma(line.priceEdit());
      QTest::keyClicks(line.priceEdit(), "25");
      EXPECT_EQ(line.priceEdit()->text(), "1.25");
      // The remarks keep their case: Ț becomes Ţ but the rest stays lowercase, unlike the
      // product's ŞURUB.
      type(line.remarksEdit(), QString::fromUtf8("Țeavă"));
      line.stockUnitBox()->setEditText("MAGAZIE");
      line.save();
      return true;
    });
    window->addLine();
  });
  EXPECT_EQ(rows("CapNote.dbf", {"FURNIZOR"}, "IDCAP"), QStringList{QString::fromUtf8("FURNIZOR=ŞTIINŢĂ ŞI ŢARĂ")});
  // C2 and C3 hold the two quantities and C4 the price, as typed above.
  EXPECT_EQ(rows("Note.dbf", {"PRODUS", "C2", "C3", "C4", "OBS"}, "IDNOTA"),
            QStringList{QString::fromUtf8("PRODUS=ŞURUB C2=2.5 C3=2.5 C4=1.25 OBS=Ţeavă")});
}

// Each refusal keeps the dialog open with what was typed and writes nothing:
// no row, no counter moved.
TEST_F(TypingTest, ValuesTheTablesCannotHoldAreRefusedBeforeAnythingIsWritten) {
  open([this] {
    // One valid note numbered 12 is saved first, so the refused header saves below would make a
    // second note, numbered 13.
    answerHeader("12");
    window->addNote();
    // Snapshot of the counters; a refused save that moved any of them would change this list and
    // fail the check at the end.
    const QStringList counters{"NRNOTA", "IDCAP", "IDNOTA", "IDGEST"};
    auto counterTexts = [&] {
      QStringList texts;
      for (const QString& key : counters) texts << app::currentCounterValue(key);
      return texts;
    };
    const QStringList before = counterTexts();
    struct HeaderCase {
      HeaderField field;
      QString typed;
      QString balloon;
    };
    // Ω cannot be stored in the table's letters, and a lone minus sign is not a VAT rate; each
    // case must be refused with its own balloon.
    for (const HeaderCase& c : {HeaderCase{HeaderField::Supplier, QString::fromUtf8("ABC Ω"),
                                           QString::fromUtf8("Caracterul 'Ω' (U+03A9) nu poate fi memorat. "
                                                             "Folositi doar litere romanesti sau latine!")},
                                HeaderCase{HeaderField::VatRate, "-", "Valoarea TVA trebuie sa fie un numar !"}}) {
      script.answerDialog([&](QDialog&) {
        // Every other field is given a valid value, so that the case's field is the only reason
        // for the refusal.
        header.fieldEdit(HeaderField::Number)->setText("13");
        for (HeaderField field : kTextFields) header.fieldEdit(field)->setText("X");
        header.fieldEdit(c.field)->setText(c.typed);
        header.save();
        EXPECT_EQ(balloon(), c.balloon);
        EXPECT_EQ(header.fieldEdit(c.field)->text(), c.typed);
        return false;  // the dialog stayed open: the user gives up
      });
      window->addNote();
    }
    struct LineCase {
      QString quantity;
      QString price;
      QString inventory;
      QString balloon;
    };
    // The cases are 1000 × 99999 = 99,990,000 before VAT, over the line value limit; 0.00001, with
    // five decimals where four are allowed; and an inventory number 1.5, which holds a dot.
    const LineCase lineCases[] = {{"1000", "99999", "", "Valoarea liniei (cantitate x pret, cu TVA) este prea mare !"},
                                  {"1", "0.00001", "", "Pretul furnizor are prea multe zecimale (cel mult 4) !"},
                                  {"1", "2", "1.5", "Numarul de inventar poate avea doar cifre !"}};
    for (const LineCase& c : lineCases) {
      script.answerDialog([&](QDialog&) {
        line.productBox()->setEditText("MERE");
        line.unitEdit()->setText("KG");
        line.quantityInvoiceEdit()->setText(c.quantity);
        line.quantityReceivedEdit()->setText(c.quantity);
        line.priceEdit()->setText(c.price);
        line.inventoryEdit()->setText(c.inventory);
        line.stockUnitBox()->setEditText("MAGAZIE");
        line.save();
        EXPECT_EQ(balloon(), c.balloon);
        return false;
      });
      // Each call opens the line dialog for the note numbered 12.
      window->addLine();
    }
    EXPECT_EQ(counterTexts(), before);
  });
  // Only the first note was written, and no refused line left a row.
  EXPECT_EQ(rows("CapNote.dbf", {"NRNOTA"}, "IDCAP"), QStringList{"NRNOTA=12"});
  EXPECT_TRUE(rows("Note.dbf", {"IDNOTA"}, "IDNOTA").isEmpty());
}

}  // namespace
}  // namespace receipts::testing
