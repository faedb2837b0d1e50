// The four actions: their statements in order, the rows they leave, one
// transaction each.
#include "movements/movement_actions.h"
#include "app/counters.h"
#include "movements_fixture.h"
#include "store/error.h"
#include "ui/error_text.h"

namespace movements::testing {
namespace {

// The ledger holds one receipt (id 1: 10 units for 25 of CEAI in unit A, dated 01.03.2006). The id
// counter stands at 20, so the next posted row gets id 20. takeSent drops the statements sent
// during setup, so each test sees only its own.
class MovementActionsTest : public MovementsFixture {
 protected:
  void SetUp() override {
    MovementsFixture::SetUp();
    ledger(1, "01.03.2006", "A", "CEAI", "10", "25", "0", "0", 1, "N.I.R. nr.1");
    app::setCounterValue("IDGEST", "20");
    card->open();
    card->filterUnit("A");
    card->selectCard("A", "CEAI");
    takeSent();
  }
  // Exits are dated 02.03.2006, a day after the receipt, with target B. The amounts are
  // dereferenced, so only readable texts may be passed.
  ExitEntry exit(const QString& quantity, const QString& value, const QString& name, const QString& number) {
    ExitEntry e;
    e.documentName = name;
    e.number = number;
    e.explanation = "X";
    e.quantity = *typedAmount(quantity);
    e.value = *typedAmount(value);
    e.target = "B";
    e.date = QDate(2006, 3, 2);
    return e;
  }
  const QStringList columns{"IDGEST", "IDCAP",  "IDNOTA", "DATA",    "PRODUS", "DOCJUS",
                            "EXPLIC", "CANTIN", "VALIN",  "CANTOUT", "VALOUT", "GESTIUNE"};
};

TEST_F(MovementActionsTest, StockAndAveragePrice) {
  ledger(2, "02.03.2006", "A", "CEAI", "0", "0", "7", "15");
  // Adds an exit of 7 for 15 on 02.03.2006, which leaves 3 units for 10.00. The price is value
  // over quantity in ten-thousandths, 10.00 / 3 = 3.3333, hence 33333.
  const CardStock stock = stockOf(card->statements(), "A", "CEAI");  // 3 for 10.00
  EXPECT_EQ(stock.quantity, 30000);
  EXPECT_EQ(stock.value, 100000);
  EXPECT_EQ(stock.price, 33333);
  // stockAt counts movements up to and including the date: nothing before the receipt, and on
  // 01.03 the 10 received units (100000), without the exit dated 02.03.
  EXPECT_EQ(stockAt(card->statements(), "A", "CEAI", QDate(2006, 2, 28)), 0);
  EXPECT_EQ(stockAt(card->statements(), "A", "CEAI", QDate(2006, 3, 1)), 100000);
  // A card without movements gives price 0.
  EXPECT_EQ(stockOf(card->statements(), "A", "NIMIC").price, 0);
}

TEST_F(MovementActionsTest, ConsumptionWritesOneExitAndRebuildsTheCard) {
  postConsumption(*card, card->key(), exit("4", "10.00", "Bon Consum", "15"));
  // The id 20 comes from the counter. IDCAP and IDNOTA are -1, the in-amounts are 0, and the
  // out-amounts appear as typed ("4", "10.00").
  EXPECT_EQ(takeSent().at(0), "INSERT INTO \"" + data() +
                                  "\\Gestiuni.dbf\"\n"
                                  "(IDGEST, IDCAP,IDNOTA,DATA, PRODUS, DOCJUS,EXPLIC,\n"
                                  "CANTIN,VALIN,CANTOUT,VALOUT,\n"
                                  "GESTIUNE,UM )\n"
                                  "VALUES (\n20,-1,-1,\n\"02.03.2006\",\n\"CEAI\",\n\"Bon Consum nr.15\",\n\"X\",\n"
                                  "0,0,\n4,\n10.00,\n\"A\",\n\"BUC\" )");
  // The stored value reads back as 10; the typed "10.00" survives only in the statement.
  EXPECT_EQ(ledgerRows(columns).at(1),
            "IDGEST=20 IDCAP=-1 IDNOTA=-1 DATA=02.03.2006 PRODUS=CEAI DOCJUS=Bon Consum nr.15 EXPLIC=X CANTIN=0 "
            "VALIN=0 CANTOUT=4 VALOUT=10 GESTIUNE=A");
  ASSERT_EQ(card->rows().size(), 2u);
  // The card was rebuilt: 10 - 4 = 6 units (60000) and 25 - 10 = 15.00 (150000) remain.
  EXPECT_EQ(card->rows()[1].finalQuantity, 60000);
  EXPECT_EQ(card->rows()[1].finalValue, 150000);
}

TEST_F(MovementActionsTest, VoucherWithoutNumberHasTheBareName) {
  postConsumption(*card, card->key(), exit("1", "2.50", "Bon Consum", ""));
  EXPECT_EQ(card->rows().back().document, "Bon Consum");
}

TEST_F(MovementActionsTest, TransferWritesTwoLegsWithConsecutiveIdentifiers) {
  // The exit leg from A takes id 20 and the entry leg into B takes id 21. Each explanation is
  // prefixed with the other unit.
  postTransfer(*card, card->key(), exit("6", "15.00", "Nota de Transfer", "3"));
  const QStringList sent = takeSent();
  EXPECT_TRUE(sent.at(0).contains("CANTIN,VALIN,CANTOUT,VALOUT,GESTIUNE,UM )\nVALUES (\n20,-1,-1,"));
  EXPECT_TRUE(sent.at(1).contains("\n21,-1,-1,"));
  const QStringList rows = ledgerRows(columns);
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[1],
            "IDGEST=20 IDCAP=-1 IDNOTA=-1 DATA=02.03.2006 PRODUS=CEAI DOCJUS=Nota de Transfer nr.3 "
            "EXPLIC=Transfer catre B. X CANTIN=0 VALIN=0 CANTOUT=6 VALOUT=15 GESTIUNE=A");
  EXPECT_EQ(rows[2],
            "IDGEST=21 IDCAP=-1 IDNOTA=-1 DATA=02.03.2006 PRODUS=CEAI DOCJUS=Nota de Transfer nr.3 "
            "EXPLIC=Transfer de la A. X CANTIN=6 VALIN=15 CANTOUT=0 VALOUT=0 GESTIUNE=B");
  // Card A keeps 10 - 6 = 4 units, 40000 in ten-thousandths.
  EXPECT_EQ(card->rows().back().finalQuantity, 40000);
}

// A key handled at the end of a rebuild switches the card to another product
// while the built rows stay those of the first (or none): the actions post
// to the product and unit of measure of the ledger rows, whose stock the
// window checks.
TEST_F(MovementActionsTest, ExitsPostTheLedgerProductNotTheBuiltRows) {
  ledger(2, "01.03.2006", "A", "PIX", "5", "10", "0", "0", 1, "N.I.R. nr.2", "KG");
  // The switch is tried from a card that has rows (CEAI) and from one that has none (NIMIC).
  for (const char* first : {"CEAI", "NIMIC"}) {
    bool switched = false;
    // The pump runs during the rebuild and selects PIX once.
    card->setEventPump([&] {
      if (card->rebuilding() && !switched) {
        switched = true;
        card->selectCard("A", "PIX");  // returns without rebuilding: one rebuild runs already
      }
    });
    card->selectCard("A", first);
    card->setEventPump(nullptr);
    ASSERT_TRUE(switched);
    ASSERT_FALSE(card->cardEmpty()) << first;
    const CardKey key = card->key();
    EXPECT_EQ(key.unit, "A");
    EXPECT_EQ(key.product, "PIX");
    EXPECT_EQ(key.unitOfMeasure, "KG");
    // The key and the statements' stock are those of PIX (5 units, 50000, in KG), whatever rows
    // were built.
    EXPECT_EQ(stockOf(card->statements(), key.unit, key.product).quantity, 50000);
  }
  postTransfer(*card, card->key(), exit("1", "2.00", "Nota de Transfer", "3"));
  postConsumption(*card, card->key(), exit("1", "2.00", "Bon Consum", "4"));
  // Sorted by IDGEST, so mid(2) skips the two rows the test wrote itself, ids 1 and 2.
  const QStringList posted = rows("Gestiuni.dbf", {"PRODUS", "UM", "GESTIUNE"}, "IDGEST");
  EXPECT_EQ(posted.mid(2),
            (QStringList{"PRODUS=PIX UM=KG GESTIUNE=A", "PRODUS=PIX UM=KG GESTIUNE=B", "PRODUS=PIX UM=KG GESTIUNE=A"}));
}

TEST_F(MovementActionsTest, DeletingEitherLegOfATransferRemovesBoth) {
  postTransfer(*card, card->key(), exit("6", "15.00", "Nota de Transfer", "3"));
  card->filterUnit("B");
  // Opens card B, which holds only the transfer's entry leg.
  card->selectCard("B", "CEAI");
  ASSERT_EQ(card->rows().size(), 1u);
  card->setCurrent(0);
  // Although it carries an in-quantity, the entry leg is not recognised as a receipt.
  EXPECT_FALSE(isReceiptEntry(card->currentRow()));
  takeSent();
  deleteMovement(*card);
  // The DELETE matches product, document text and date but not the unit, so one statement removes
  // both legs.
  EXPECT_EQ(takeSent().at(0), "DELETE FROM \"" + data() +
                                  "\\Gestiuni.dbf\"\nWHERE PRODUS=\"CEAI\"\n"
                                  "AND DOCJUS=\"Nota de Transfer nr.3\"\nAND DATA=\"02.03.2006\"");
  EXPECT_EQ(ledgerRows({"IDGEST"}), QStringList{"IDGEST=1"});
  // Card B is left with nothing.
  EXPECT_TRUE(card->cardEmpty());
}

TEST_F(MovementActionsTest, ReceiptEntryIsRecognised) {
  card->setCurrent(0);
  // The fixture's first row, written with the document "N.I.R. nr.1", counts as a receipt.
  EXPECT_TRUE(isReceiptEntry(card->currentRow()));
}

TEST_F(MovementActionsTest, MovingACardMergesItIntoTheTarget) {
  receiptLine(1, "A", "CEAI");
  receiptLine(2, "B", "CEAI");
  // Card B already has a movement of its own (id 5).
  ledger(5, "01.03.2006", "B", "CEAI", "2", "4", "0", "0", 2);
  postConsumption(*card, card->key(), exit("1", "2.50", "Bon", "1"));
  takeSent();
  card->setCurrent(0);
  // Moves the whole card A/CEAI into B: first its rows in Note.dbf, then its ledger rows.
  moveCard(*card, "B");
  const QStringList sent = takeSent();
  ASSERT_GE(sent.size(), 2);
  EXPECT_EQ(sent[0],
            "UPDATE \"" + data() + "\\Note.dbf\"\nSET GESTIUNE=\"B\"\nWHERE GESTIUNE=\"A\"\nAND PRODUS=\"CEAI\"");
  EXPECT_EQ(sent[1],
            "UPDATE \"" + data() + "\\Gestiuni.dbf\"\nSET GESTIUNE=\"B\"\nWHERE GESTIUNE=\"A\"\nAND PRODUS=\"CEAI\"");
  card->selectCard("A", "CEAI");
  EXPECT_TRUE(card->cardEmpty());
  card->selectCard("B", "CEAI");
  // B now holds its own row plus A's receipt and A's exit.
  EXPECT_EQ(card->rows().size(), 3u);
  EXPECT_EQ(ledgerRows({"GESTIUNE"}), QStringList(3, "GESTIUNE=B"));
}

TEST_F(MovementActionsTest, AFailedTransferLeavesNeitherLeg) {
  // The exit leg is written; the entry leg's identifier cannot be had.
  app::setCounterValue("IDGEST", "2147483646");
  try {
    postTransfer(*card, card->key(), exit("6", "15.00", "Nota de Transfer", "3"));
    FAIL() << "the transfer was posted";
  } catch (const store::StoreError& error) {
    // The error text begins with the shared "could not finish" and "nothing saved" texts.
    EXPECT_TRUE(QString(error.what()).startsWith(QString(ui::kCouldNotFinish) + " " + app::kNothingSaved));
  }
  // The exit leg's INSERT was sent, yet the ledger holds only the receipt, so the transaction
  // undid it; the card still shows its one row.
  EXPECT_EQ(takeSent().filter("INSERT").size(), 1);
  EXPECT_EQ(ledgerRows({"IDGEST"}), QStringList{"IDGEST=1"});
  EXPECT_EQ(card->rows().size(), 1u);
}

// An exit's amounts travel as numbers: the INSERT writes them with the
// digits typed, and whatever was typed, the ledger keeps what the typed text
// itself would have put there (the statement the text spliced in is run
// beside it under another identifier).
TEST_F(MovementActionsTest, TypedAmountsReachTheInsertAsTypedAndTheLedgerAsTheirText) {
  struct AmountCase {
    const char* quantity;
    const char* value;
    const char* writtenQuantity;  // in the INSERT
    const char* writtenValue;
  };
  const AmountCase cases[] = {
      {"1", "2.50", "1", "2.50"},
      {"1.5", "10.00", "1.5", "10.00"},
      {"0.0001", "0.0001", "0.0001", "0.0001"},
      {"12345.67", "99999.99", "12345.67", "99999.99"},
      {"99999.99", "99999.9", "99999.99", "99999.9"},
      {"0.005", "0.015", "0.005", "0.015"},  // two-decimal columns round half to even
      {"0.0150", "2.", "0.0150", "2"},
      // Texts the number fields let through that the store writes its own way.
      {"007", ".5", "7", "0.5"},
      {"1.23456", "0.00005", "1.2346", "0.0000"},
  };
  // The spliced copies take ids 9001, 9002 and so on, clear of the ids the counter hands out from
  // 20.
  int oldId = 9000;
  for (const AmountCase& c : cases) {
    SCOPED_TRACE(std::string(c.quantity) + " / " + c.value);
    postConsumption(*card, card->key(), exit(c.quantity, c.value, "Bon Consum", ""));
    const QStringList insert = takeSent().at(0).split('\n');
    // The "0,0," line holds the in-amounts; the next two lines hold the out-quantity and the
    // out-value.
    const qsizetype amounts = insert.indexOf("0,0,");
    ASSERT_GT(amounts, 0);
    EXPECT_EQ(insert.at(amounts + 1), QString(c.writtenQuantity) + ",");
    EXPECT_EQ(insert.at(amounts + 2), QString(c.writtenValue) + ",");
    // A copy of the INSERT with the raw typed texts put back and a fresh id. Running it shows what
    // the store itself makes of those texts.
    QStringList spliced = insert;
    spliced[amounts + 1] = QString(c.quantity) + ",";
    spliced[amounts + 2] = QString(c.value) + ",";
    const qsizetype idLine = spliced.indexOf("VALUES (") + 1;
    const QString newId = spliced.at(idLine).section(',', 0, 0);
    spliced[idLine] = QString::number(++oldId) + ",-1,-1,";
    card->statements().execute(spliced);
    takeSent();
    // Returns "CANTOUT=... VALOUT=..." for exactly one row; otherwise it returns "N rows", so a
    // missing or doubled row shows up in the failure.
    const auto storedAmounts = [this](const QString& id) {
      const QStringList stored = ledgerRows({"IDGEST", "CANTOUT", "VALOUT"}).filter("IDGEST=" + id + " ");
      return stored.size() == 1 ? stored.first().section(' ', 1) : QString("%1 rows").arg(stored.size());
    };
    EXPECT_TRUE(storedAmounts(newId).startsWith("CANTOUT=")) << storedAmounts(newId).toStdString();
    // The row posted from the amounts and the row spliced from the raw texts hold the same stored
    // amounts.
    EXPECT_EQ(storedAmounts(newId), storedAmounts(QString::number(oldId)));
  }
}

TEST_F(MovementActionsTest, QuotesInTextsAreWrittenAsTyped) {
  ExitEntry quoted = exit("1", "2.50", "Bon \"A\"", "");
  quoted.explanation = "zis \"bine\"";
  postConsumption(*card, card->key(), quoted);
  // Quotes in the name and the explanation reach the ledger as typed.
  EXPECT_EQ(ledgerRows({"DOCJUS", "EXPLIC"}).at(1), "DOCJUS=Bon \"A\" EXPLIC=zis \"bine\"");
}

}  // namespace
}  // namespace movements::testing
