// The movements window through its handlers, with scripted dialogs.
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "app/counters.h"
#include "movements/exit_dialog.h"
#include "movements/movements_window.h"
#include "movements/target_chooser.h"
#include "movements_fixture.h"
#include "program/shell.h"
#include "reports/preview_window.h"
#include "reports/report_layouts.h"
#include "ui/balloon.h"
#include "ui/error_text.h"
#include "ui/scripted_interaction.h"

namespace movements::testing {
namespace {

// The exit dialog and the target chooser belong to the fixture and are attached to the window, so
// answers can fill their widgets and call their handlers directly.
class MovementsWindowTest : public MovementsFixture {
 protected:
  void SetUp() override {
    MovementsFixture::SetUp();
    window = std::make_unique<MovementsWindow>([this]() -> store::Database& { return *database; });
    window->attachDialogs(exitDialog, chooser);
  }
  void TearDown() override {
    // A failed check lists the answers the steps never used, as well as the failures.
    EXPECT_TRUE(script.finished()) << script.failures().join("; ").toStdString()
                                   << " pending: " << script.pending().join(", ").toStdString();
    window.reset();
    MovementsFixture::TearDown();
  }
  // Queues `answers` for the dialogs and questions the steps will meet,
  // then opens the window and runs `steps` while it is shown.
  void open(
      const std::function<void()>& steps, const std::function<void()>& answers = [] {}) {
    // The window's own answer is queued first and runs `steps` while the window is shown; the
    // dialog answers that `answers` queues come after it.
    script.answerDialog([steps](QDialog&) {
      steps();
      return false;
    });
    answers();
    window->runModal();
  }
  // Setting the edit text is enough for the window to select the card, as the checks after each
  // call show.
  void type(const QString& text) { window->productBox()->setEditText(text); }
  // The entry dialog answered: `quantity` typed, then `value` when given, then MEMOREAZA.
  void answerExit(const QString& quantity, const QString& value = QString(), const QString& target = QString()) {
    // quantityChanged runs after the quantity is typed so the dialog fills its value from the
    // price, which the 2.50 per unit in the voucher test shows, before any given value replaces
    // it.
    script.answerDialog([=, this](QDialog&) {
      exitDialog.quantityEdit()->setText(quantity);
      exitDialog.quantityChanged();
      // A null QString means not given; an empty one would still be typed into the box.
      if (!value.isNull()) exitDialog.valueEdit()->setText(value);
      if (!target.isNull()) exitDialog.targetBox()->setCurrentText(target);
      exitDialog.saveEntry();
      // The answer's result is whether the dialog accepted the entry.
      return exitDialog.result() == QDialog::Accepted;
    });
  }
  static QString balloon() { return ui::Balloon::current() ? ui::Balloon::current()->message() : QString(); }
  QStringList shownProducts() {
    QStringList out;
    // Each card row reads as "product@unit", so a test can check which unit's card is shown.
    for (const CardRow& row : window->card().rows()) out << row.product + "@" + row.unit;
    return out;
  }

  ui::ScriptedInteraction script;
  ExitDialog exitDialog;
  TargetChooser chooser;
  std::unique_ptr<MovementsWindow> window;
};

TEST_F(MovementsWindowTest, ArrowKeysWalkFromAPrefixThroughTheUnitsProducts) {
  ledger(1, "01.03.2006", "A", "CEAPA", "2", "2", "0", "0");
  ledger(2, "01.03.2006", "A", "CEAI", "1", "1", "0", "0");
  ledger(3, "01.03.2006", "A", "ZAHAR", "1", "1", "0", "0");
  open([&] {
    EXPECT_EQ(window->unitBox()->currentText(), "A");
    // "CE" is only a prefix, so no card is selected yet.
    type("CE");
    EXPECT_TRUE(window->card().cardEmpty());
    // The keys go where the user's keys go: to the box, which has the focus.
    QComboBox* box = window->productBox();
    // Down from a prefix moves to the first product in alphabetical order that starts with it:
    // CEAI before CEAPA.
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(window->productBox()->currentText(), "CEAI");
    EXPECT_EQ(shownProducts(), QStringList{"CEAI@A"});
    EXPECT_EQ(window->productLabel()->text(), "PRODUSUL : CEAI");
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(shownProducts(), QStringList{"CEAPA@A"});
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(shownProducts(), QStringList{"CEAI@A"});
    QTest::keyClick(box, Qt::Key_Up);  // at the first product it stays
    EXPECT_EQ(window->productBox()->currentText(), "CEAI");
    // The drop-down lists the unit's products; choosing one shows its card.
    QStringList listed;
    for (int i = 0; i < box->count(); ++i) listed << box->itemText(i);
    // The drop-down holds all of unit A's products, sorted, not only those that match the prefix.
    EXPECT_EQ(listed, (QStringList{"CEAI", "CEAPA", "ZAHAR"}));
    box->setCurrentIndex(2);
    EXPECT_EQ(shownProducts(), QStringList{"ZAHAR@A"});
  });
}

TEST_F(MovementsWindowTest, SwitchingUnitsKeepsTheProductAndTheGridShowsTheBands) {
  ledger(1, "01.03.2006", "A", "CEAI", "10", "25", "0", "0");
  // In unit B the only movement is an exit of 3 worth 6, so its final value is -6.00.
  ledger(2, "01.03.2006", "B", "CEAI", "0", "0", "3", "6");
  open([&] {
    type("CEAI");
    window->unitBox()->setCurrentText("B");
    EXPECT_EQ(shownProducts(), QStringList{"CEAI@B"});
    ui::DataGrid* grid = window->grid();
    ASSERT_EQ(grid->rowCount(), 1);
    // Columns 8 and 9 hold the final quantity and value under the STOC FINAL band, as the
    // consumption test's checks of row 1 show.
    EXPECT_EQ(grid->item(0, 9)->text(), "-6.00");
    EXPECT_EQ(grid->bandTitle(8), "STOC FINAL");
    EXPECT_EQ(grid->bandTitle(2), "STOC INITIAL");
  });
}

// A character no product can hold is named in a balloon, not searched for
// (the script takes no error box); the comma-below letters are searched as
// the stored cedilla letters.
TEST_F(MovementsWindowTest, ProductBoxNamesACharacterTheTablesCannotHold) {
  ledger(1, "01.03.2006", "A", QString::fromUtf8("ŞURUB"), "10", "25", "0", "0");
  open([&] {
    // The Greek letter has no stored form, so the balloon names it with its code point and the
    // grid is not searched.
    type(QString::fromUtf8("ŞURUB Ω"));
    EXPECT_EQ(
        balloon(),
        QString::fromUtf8("Caracterul 'Ω' (U+03A9) nu poate fi memorat. Folositi doar litere romanesti sau latine!"));
    // The comma-below Ș is searched as the cedilla Ş the ledger stores, so the row is found.
    type(QString::fromUtf8("ȘURUB"));
    EXPECT_EQ(window->grid()->rowCount(), 1);
  });
}

// "Listeaza Fisa" without a card gives its balloon; with one it fills the four
// captions and previews the card's rows with their stocks and totals.
TEST_F(MovementsWindowTest, ListeazaFisaPrintsTheCard) {
  reports::ReportLayouts reportLayouts;
  window->attachPrintout(reportLayouts, [] { return QString("SCOALA NR. 1"); });
  ledger(1, "01.03.2006", "A", "CEAI", "10", "25", "0", "0", 1);
  ledger(2, "02.03.2006", "A", "CEAI", "0", "0", "4", "10");
  ledger(3, "03.03.2006", "A", "CEAI", "0", "0", "6", "15");
  QStringList printed;
  open(
      [&] {
        // The first click, before any product is typed, gives only the balloon and no preview.
        window->button("printCardButton")->click();
        EXPECT_EQ(balloon(), "Alegeti mai intai un produs!");
        type("CEAI");
        window->button("printCardButton")->click();
      },
      [&] {
        // The preview answer keeps the texts of page 0 for the checks after the window closes.
        script.answerPreview(
            [&](QDialog& dialog) { printed = dynamic_cast<reports::PreviewWindow&>(dialog).document().texts(0); });
      });
  EXPECT_EQ(reportLayouts.caption("stockCard", "institution"), "SCOALA NR. 1");
  EXPECT_EQ(reportLayouts.caption("stockCard", "unit"), "Gestiunea : A");
  EXPECT_EQ(reportLayouts.caption("stockCard", "printDate"), QDate::currentDate().toString("dd.MM.yyyy"));
  EXPECT_EQ(reportLayouts.caption("stockCard", "product"), "Produsul : CEAI");
  for (const char* text : {"01.03.2006", "10.00", "6.00", "0.00", "25.00", "15.00", "Produsul : CEAI"})
    EXPECT_TRUE(printed.contains(text)) << text << " in " << printed.join(" | ").toStdString();
}

TEST_F(MovementsWindowTest, ConsumptionThroughTheDialogPostsAndAdvancesTheNumber) {
  ledger(1, "01.03.2006", "A", "CEAI", "10", "25", "0", "0", 1);
  open(
      [&] {
        type("CEAI");
        window->issueConsumption();
        // The value box still shows the amount posted: 4 units at 25/10 = 2.50 each makes 10.00.
        EXPECT_EQ(exitDialog.valueEdit()->text(), "10.00");
        EXPECT_EQ(exitDialog.windowTitle(), "Bon de Consum");
        EXPECT_EQ(window->grid()->rowCount(), 2);
        // The new exit row ends at 10-4=6 units worth 25-10=15.
        EXPECT_EQ(window->grid()->item(1, 8)->text(), "6.00");
        EXPECT_EQ(window->grid()->item(1, 9)->text(), "15.00");
      },
      [&] {
        answerExit("4");
        // "NU" answers the question whether to print the voucher, so nothing is previewed.
        script.answerMessage("NU");
      });
  EXPECT_EQ(script.shown().back().text, "Listati bonul de consum?");
  // Ledger row 1 is the posted exit, its document naming voucher number 1.
  EXPECT_EQ(ledgerRows({"DOCJUS", "CANTOUT", "VALOUT"}).at(1), "DOCJUS=Bon Consum nr.1 CANTOUT=4 VALOUT=10");
  // Posting the voucher moved the BonConsum counter from 1 to 2.
  EXPECT_EQ(app::currentCounterValue("BonConsum"), "2");
}

// DA after a posted voucher previews it; "Listeaza Bon" prints the voucher
// or the note of the selected row and refuses a receipt entry.
TEST_F(MovementsWindowTest, PostedVoucherAndTheCardsRowsPrintTheirDocuments) {
  reports::ReportLayouts reportLayouts;
  window->attachPrintout(reportLayouts, [] { return QString("SCOALA NR. 1"); });
  ledger(1, "01.03.2006", "A", "CEAI", "10", "25", "0", "0", 1);
  // A receipt line in unit B makes B one of the transfer targets.
  receiptLine(1, "B", "CAFEA");
  QStringList voucher, note;
  open(
      [&] {
        type("CEAI");
        window->issueConsumption();
        window->issueTransfer();
        window->grid()->selectRow(0);
        window->button("printDocumentButton")->click();
        // Row 0 is the receipt entry, which has no voucher or transfer note to print.
        EXPECT_EQ(balloon(), "Miscarea selectata nu este pe un bon de consum sau pe o nota de transfer!");
        window->grid()->selectRow(2);
        // Row 2 is the transfer, so this click previews its note: 2 units at 2.50 make 5.00.
        window->button("printDocumentButton")->click();
      },
      [&] {
        answerExit("4");
        // "DA" to printing the voucher opens the preview that the next answer reads.
        script.answerMessage("DA");
        script.answerPreview(
            [&](QDialog& dialog) { voucher = dynamic_cast<reports::PreviewWindow&>(dialog).document().texts(0); });
        answerExit("2", QString(), "B");
        script.answerMessage("NU");
        script.answerPreview(
            [&](QDialog& dialog) { note = dynamic_cast<reports::PreviewWindow&>(dialog).document().texts(0); });
      });
  for (const char* text : {"BON DE CONSUM", "Gestiunea: A", "CEAI", "4.00", "2.50", "10.00", "Nr. 1 din "})
    EXPECT_TRUE(voucher.join("|").contains(text)) << text << " in " << voucher.join(" | ").toStdString();
  for (const char* text :
       {"BON DE PREDARE, TRANSFER, RESTITUIRE", "Gestiunea predatoare: A", "Gestiunea primitoare: B", "2.00", "5.00"})
    EXPECT_TRUE(note.join("|").contains(text)) << text << " in " << note.join(" | ").toStdString();
}

TEST_F(MovementsWindowTest, WholeStockNeedsTheWholeValue) {
  ledger(1, "01.03.2006", "A", "CEAI", "3", "10", "0", "0", 1);
  open(
      [&] {
        type("CEAI");
        window->issueConsumption();
        // After the whole stock leaves, the card's final value must be exactly 0.
        EXPECT_TRUE(window->card().rows().back().finalValue == 0);
      },
      [&] {
        script.answerDialog([&](QDialog&) {
          // 10 over 3 units shows a price of 3.33.
          EXPECT_EQ(exitDialog.display("priceLabel")->text(), "3.33");
          exitDialog.quantityEdit()->setText("3");
          exitDialog.quantityChanged();
          // Three units at 3.33 make 9.99, which leaves 0.01 behind, so the save is refused until
          // the whole 10.00 is typed.
          EXPECT_EQ(exitDialog.valueEdit()->text(), "9.99");
          exitDialog.saveEntry();
          EXPECT_EQ(balloon(), "Valoare incorecta!");
          EXPECT_NE(exitDialog.result(), QDialog::Accepted);
          exitDialog.valueEdit()->setText("10.00");
          exitDialog.saveEntry();
          return exitDialog.result() == QDialog::Accepted;
        });
        script.answerMessage("NU");
      });
}

TEST_F(MovementsWindowTest, OldDateAsksAndNoMeansNotSaved) {
  ledger(1, "01.01.2000", "A", "CEAI", "10", "25", "0", "0", 1);
  open(
      [&] {
        type("CEAI");
        // The second call opens the dialog again for the entry dated 32 days back.
        window->issueConsumption();
        window->issueConsumption();
      },
      [&] {
        script.answerDialog([&](QDialog&) {
          exitDialog.datePicker()->setDate(QDate::currentDate().addDays(-31));
          exitDialog.quantityEdit()->setText("1");
          exitDialog.quantityChanged();
          // A date 31 days back is saved without asking.
          exitDialog.saveEntry();  // 31 days back: no question
          EXPECT_EQ(exitDialog.result(), QDialog::Accepted);
          return false;
        });
        script.answerMessage("NU");  // no voucher printed
        script.answerDialog([&](QDialog&) {
          exitDialog.datePicker()->setDate(QDate::currentDate().addDays(-32));
          exitDialog.quantityEdit()->setText("1");
          exitDialog.quantityChanged();
          exitDialog.saveEntry();
          return false;
        });
        script.answerMessage("NU");
      });
  // The five shown are the window, the first dialog, its print question, the second dialog and the
  // old-date question that the second save raises.
  ASSERT_EQ(script.shown().size(), 5u);
  EXPECT_EQ(script.shown()[4].what, "message");
  EXPECT_EQ(script.shown()[4].text, "Data e cam veche!\r\nContinuam totusi ?");
  // The receipt and the exit dated 31 days back are the only rows; the 32-day exit, answered "NU",
  // was not saved.
  EXPECT_EQ(ledgerRows({"IDGEST"}).size(), 2);  // the exit dated 31 days back only
}

TEST_F(MovementsWindowTest, NoStockRefusesBothExits) {
  ledger(1, "01.03.2006", "A", "CEAI", "1", "1", "0", "0", 1);
  // One in and one out leave a stock of 0.00, which both exits refuse.
  ledger(2, "02.03.2006", "A", "CEAI", "0", "0", "1", "1");
  open([&] {
    type("CEAI");
    window->issueConsumption();
    EXPECT_EQ(balloon(), "Nu aveti ce da pe consum! Stocul este 0.00.");
    window->issueTransfer();
    EXPECT_EQ(balloon(), "Nu aveti ce transfera! Stocul este 0.00.");
    // With the product cleared, no card is shown, so each action asks for a product first.
    type("");
    window->issueConsumption();
    EXPECT_EQ(balloon(), "Alegeti mai intai un produs!");
    window->deleteExit();
    EXPECT_EQ(balloon(), "Nu aveti ce sterge !");
  });
}

TEST_F(MovementsWindowTest, TransferThenDeleteFromTheTargetAndReceiptEntriesStay) {
  ledger(1, "01.03.2006", "A", "CEAI", "10", "25", "0", "0", 1);
  ledger(2, "01.03.2006", "B", "CAFEA", "1", "1", "0", "0", 2);
  receiptLine(1, "A", "CEAI");
  receiptLine(2, "B", "CAFEA");
  // The identifier counter starts at 10, and the transfer's entry into B is then written with
  // IDGEST 11.
  app::setCounterValue("IDGEST", "10");
  open(
      [&] {
        type("CEAI");
        // Row 0 is the receipt entry, which can be deleted only from the receipt note.
        window->grid()->selectRow(0);
        window->deleteExit();
        EXPECT_EQ(balloon(), "Operatiunea aceasta se sterge din Nota de Receptie!");
        window->issueTransfer();
        EXPECT_EQ(exitDialog.windowTitle(), "Bon de Transfer");
        // In ledger rows ordered by IDGEST, position 3 is the transfer's entry into B, its
        // explanation naming the giving unit.
        EXPECT_EQ(ledgerRows({"IDGEST", "GESTIUNE", "EXPLIC"}).at(3), "IDGEST=11 GESTIUNE=B EXPLIC=Transfer de la A.");
        window->unitBox()->setCurrentText("B");
        EXPECT_EQ(shownProducts(), QStringList{"CEAI@B"});
        // Deleting from B's side asks for the whole transfer note; "DA" removes it, and the
        // entries at both ends go with it.
        window->deleteExit();
        EXPECT_TRUE(window->card().cardEmpty());
      },
      [&] {
        // A transfer of 6 units worth 15.00 to B, then "NU" to printing the note, then "DA" to the
        // delete question.
        answerExit("6", "15.00", "B");
        script.answerMessage("NU");  // "Listati nota de transfer?"
        script.answerMessage("DA");
      });
  EXPECT_EQ(script.shown().back().text, "Doriti sa stergeti Nota de Transfer nr.1?");
  // Only the two receipt entries are left after the delete.
  EXPECT_EQ(ledgerRows({"IDGEST"}), (QStringList{"IDGEST=1", "IDGEST=2"}));
}

TEST_F(MovementsWindowTest, MoveCardMovesTheCardToTheChosenUnit) {
  ledger(1, "01.03.2006", "A", "CEAI", "10", "25", "0", "0", 1);
  ledger(2, "01.03.2006", "B", "CAFEA", "1", "1", "0", "0", 2);
  receiptLine(1, "A", "CEAI");
  receiptLine(2, "B", "CAFEA");
  open(
      [&] {
        type("CEAI");
        window->moveCardToUnit();
        // Once moved, A has no card for CEAI, and it shows in B.
        EXPECT_TRUE(window->card().cardEmpty());
        window->unitBox()->setCurrentText("B");
        EXPECT_EQ(shownProducts(), QStringList{"CEAI@B"});
      },
      [&] {
        script.answerDialog([&](QDialog&) {
          // Only B holds a receipt line besides A, so the chooser lists one unit.
          EXPECT_EQ(chooser.list()->count(), 1);
          chooser.confirm();
          return true;
        });
      });
}

// No other unit holds receipt lines: the chooser's list is empty and the
// move is refused, the card staying where it is.
TEST_F(MovementsWindowTest, MoveCardWithoutATargetIsRefused) {
  ledger(1, "01.03.2006", "A", "CEAI", "10", "25", "0", "0", 1);
  ledger(2, "01.03.2006", "B", "CAFEA", "1", "1", "0", "0", 2);
  receiptLine(1, "A", "CEAI");
  open(
      [&] {
        type("CEAI");
        window->moveCardToUnit();
        EXPECT_EQ(shownProducts(), QStringList{"CEAI@A"});
      },
      [&] {
        script.answerDialog([&](QDialog&) {
          // No other unit holds receipt lines, so the list is empty and confirming only shows a
          // balloon.
          EXPECT_EQ(chooser.list()->count(), 0);
          chooser.confirm();
          EXPECT_EQ(balloon(), "Alegeti un Beneficiar!");
          return false;
        });
      });
  // The ledger's units are unchanged, so the move wrote nothing.
  EXPECT_EQ(ledgerRows({"GESTIUNE"}), (QStringList{"GESTIUNE=A", "GESTIUNE=B"}));
}

TEST_F(MovementsWindowTest, OnlyOneUnitRefusesTheMove) {
  ledger(1, "01.03.2006", "A", "CEAI", "10", "25", "0", "0", 1);
  open([&] {
    type("CEAI");
    window->moveCardToUnit();
    // With a ledger in one unit only, the move is refused before the chooser opens.
    EXPECT_EQ(balloon(), "Nu aveti decat o gestiune!");
  });
}

TEST_F(MovementsWindowTest, AFailedTransferSaysNothingWasSaved) {
  ledger(1, "01.03.2006", "A", "CEAI", "10", "25", "0", "0", 1);
  receiptLine(1, "B", "CAFEA");
  // The counter starts at 2147483646, one below the largest 32-bit signed int; with it the
  // transfer fails and an error box is expected.
  app::setCounterValue("IDGEST", "2147483646");
  open(
      [&] {
        type("CEAI");
        window->issueTransfer();
        // After the failure the grid still shows only the receipt.
        EXPECT_EQ(window->grid()->rowCount(), 1);
      },
      [&] {
        answerExit("1", QString(), "B");
        script.expectErrorBox();
      });
  // The error box opens with the could-not-finish text followed by the nothing-saved text.
  EXPECT_TRUE(script.shown().back().text.startsWith(QString(ui::kCouldNotFinish) + " " + app::kNothingSaved));
  EXPECT_EQ(ledgerRows({"IDGEST"}), QStringList{"IDGEST=1"});
  // Nothing was saved, so neither the transfer number nor the identifier moved.
  EXPECT_EQ(app::currentCounterValue("TRANSFER"), "1");
  EXPECT_EQ(app::currentCounterValue("IDGEST"), "2147483646");
}

TEST(ShellMovementsTest, FiseMiscariOpensTheMovementsWindow) {
  QTemporaryDir home;
  // The variable points the shell at a temporary folder; it is unset after the shell is gone.
  qputenv("VARNELA_HOME", home.path().toUtf8());
  ui::ScriptedInteraction script;
  {
    program::Shell shell;
    shell.openStore();
    store::Query query(shell.database());
    // The permanent tables are created in the data folder before the window opens over them.
    app::createPermanentTables(query, app::dataFolder());
    shell.admin().setUnlocked(true);
    QString caption;
    script.answerDialog([&](QDialog& dialog) {
      caption = dialog.windowTitle();
      return false;
    });
    // The window's caption is recorded and it closes at once, since the answer returns false.
    shell.mainWindow().button("movementsButton")->click();
    EXPECT_EQ(caption, "MISCARI");
    // After the window closes, no card file is left in the program folder.
    EXPECT_FALSE(QFile::exists(app::programFolder() + "/GesT.dbf"));
  }
  // The script is checked after the inner scope has destroyed the shell.
  EXPECT_TRUE(script.finished()) << script.failures().join("; ").toStdString();
  qunsetenv("VARNELA_HOME");
}

}  // namespace
}  // namespace movements::testing
