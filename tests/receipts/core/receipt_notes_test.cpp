// The receipt notes actions against real tables: the statements each sends,
// in order, what the tables hold afterwards, and that a failing action
// leaves nothing behind.
#include <QDate>

#include "app/counters.h"
#include "receipts_fixture.h"
#include "store/error.h"
#include "ui/error_text.h"

namespace receipts::testing {
namespace {

// Builds a header with every field filled, so each insert and update carries all its columns. Only
// the number, note date and supplier vary. The invoice date is 04.03.2006 and the VAT rate 24,
// which the worked totals below rely on.
NoteHeader header(const QString& number, const QDate& date, const QString& supplier = "ABC SRL") {
  NoteHeader h;
  h.number = number;
  h.noteDate = date;
  h.supplier = supplier;
  h.invoiceNumber = "F1";
  h.invoiceDate = QDate(2006, 3, 4);
  h.delegate = "ION";
  h.idSeries = "AB";
  h.idNumber = "123456";
  h.policeOffice = "SECTIA 1";
  h.receptioner = "POPA";
  h.vatRate = "24";
  h.custodian = "ENE";
  return h;
}

// Builds a line whose invoice and received quantities are both the given quantity, in BUC, of type
// CONSUMABIL with inventory number 0. An empty stock unit is the discount case.
LineEntry line(const QString& product, const QString& quantity, const QString& price,
               const QString& stockUnit = "MAGAZIE") {
  return LineEntry{product, "BUC", quantity, quantity, price, "CONSUMABIL", "0", stockUnit, "fara"};
}

class ReceiptNotesTest : public ReceiptNotesFixture {
 protected:
  // "{Data}\<file>" between double quotes.
  QString table(const QString& file) { return "\"" + data() + "\\" + file + "\""; }
  // Expected text of the statement sent after every line change. It sets the note's V1 to the SUM
  // of C7 over the note's lines, so with no lines left V1 reads back empty rather than 0.
  QString vx(const QString& idcap) {
    return "UPDATE " + table("CAPNOTE.dbf") + "\nSET V1=\n(SELECT SUM(C7)\nFROM " + table("NOTE.dbf") +
           "\nWHERE IDCAP=" + idcap + "\n)\nWHERE IDCAP=" + idcap;
  }
};

// With no note yet, the lines are filtered on IDCAP=-1, so none is listed.
TEST_F(ReceiptNotesTest, NewInstallationShowsNoLines) {
  EXPECT_TRUE(notes->notesEmpty());
  EXPECT_TRUE(notes->linesEmpty());
  EXPECT_EQ(notes->linesFilter(), "IDCAP=-1");
}

TEST_F(ReceiptNotesTest, OpeningReadsTheLinesThenTheNotes) {
  notes->open();
  // Lines are queried before headers. Lines come ordered by product and notes by date, then
  // number, and this order fixes the record numbers the later tests select.
  EXPECT_EQ(takeSent(), (QStringList{"SELECT * FROM " + table("NOTE.dbf") + "\nORDER BY PRODUS",
                                     "SELECT * FROM " + table("CAPNOTE.dbf") + "\nORDER BY DATANOTA,NRNOTA"}));
}

TEST_F(ReceiptNotesTest, AddNoteSendsItsInsertAndBecomesCurrent) {
  notes->addNote(header("12", QDate(2006, 3, 5)));
  // The header goes in with V1 at 0, TVA and the number unquoted, dates as dd.MM.yyyy, and IDCAP 1
  // for the first note.
  EXPECT_EQ(takeSent(), QStringList{"INSERT INTO " + table("CAPNOTE.dbf") +
                                    "\n(NRNOTA,DATANOTA,IDCAP,FURNIZOR,NRFACT,DATAFACT,DELEGAT,BISERIA,BINR,BIPOL,"
                                    "RECEPTIO,V1,TVA,\n GESTIONAR )\n"
                                    "VALUES (12,\"05.03.2006\",1,\"ABC SRL\",\"F1\",\n"
                                    "\"04.03.2006\",\"ION\",\"AB\",\"123456\",\"SECTIA 1\",\"POPA\",0,24,\n"
                                    "\"ENE\" )"});
  EXPECT_EQ(notes->noteRows().asText("V1"), "0");
  EXPECT_EQ(notes->noteRows().asText("NRNOTA"), "12");
  // The lines filter follows the current note's IDCAP, so a fresh note lists none.
  EXPECT_EQ(notes->linesFilter(), "IDCAP=1");
  EXPECT_TRUE(notes->linesEmpty());
  // An older note goes first; adding it makes it current all the same.
  notes->addNote(header("3", QDate(2005, 1, 1)));
  // Notes sort by DATANOTA, so the 2005 note sits at record 1, since record numbers count from 1.
  // Its IDCAP is 2, the next after the first note.
  EXPECT_EQ(notes->noteRows().recordNumber(), 1);
  EXPECT_EQ(notes->noteRows().asText("IDCAP"), "2");
}

TEST_F(ReceiptNotesTest, AddLineWritesTheLineItsEntryAndTheTotal) {
  notes->addNote(header("12", QDate(2006, 3, 5)));
  takeSent();
  notes->addLine(line("HARTIE A4", "3", "1.3333"));
  // One line sends three statements in order: the line, its ledger entry and the total. Worked: 3
  // × 1.3333 = 3.9999 goes out as C5 3.99, VAT at 24% gives C6 0.96, and C7 is 3.9999 + 0.96 =
  // 4.9599. The ledger's VALIN repeats C7, and DOCJUS joins the abbreviation, " nr." and the note
  // number.
  EXPECT_EQ(takeSent(),
            (QStringList{"INSERT INTO " + table("NOTE.dbf") +
                             "\n(IDCAP,NRNOTA,DATANOTA,IDNOTA,PRODUS,UM,C2,C3,C4,C5,C6,C7,TIP,NRINV,GESTIUNE,OBS)\n"
                             "VALUES (\n1,\n12,\n\"05.03.2006\",\n1,\n\"HARTIE A4\",\n\"BUC\",\n3,3,\n1.3333,\n"
                             "3.99,\n0.96,\n4.9599,\n\"CONSUMABIL\",\n0,\n\"MAGAZIE\",\n\"fara\")",
                         "INSERT INTO " + table("Gestiuni.dbf") +
                             "\n(IDGEST, IDNOTA, IDCAP, DATA, PRODUS, DOCJUS,\nCANTIN, VALIN, CANTOUT, VALOUT, "
                             "GESTIUNE,UM )\nVALUES (\n1,\n1,\n1,\n\"05.03.2006\",\n\"HARTIE A4\",\n"
                             "\"N.I.R. nr.12\",\n3,\n4.9599,\n0,0,\n\"MAGAZIE\",\n\"BUC\" )",
                         vx("1")}));
  // Read back, the table keeps two decimals: C4 1.3333 becomes 1.33 and C7 4.9599 becomes 4.96.
  EXPECT_EQ(rows("Note.dbf", {"IDNOTA", "C2", "C3", "C4", "C5", "C6", "C7", "GESTIUNE"}, "IDNOTA"),
            QStringList{"IDNOTA=1 C2=3 C3=3 C4=1.33 C5=3.99 C6=0.96 C7=4.96 GESTIUNE=MAGAZIE"});
  EXPECT_EQ(rows("Gestiuni.dbf",
                 {"IDGEST", "IDNOTA", "IDCAP", "DATA", "DOCJUS", "CANTIN", "VALIN", "CANTOUT", "VALOUT"}, "IDGEST"),
            QStringList{"IDGEST=1 IDNOTA=1 IDCAP=1 DATA=05.03.2006 DOCJUS=N.I.R. nr.12 CANTIN=3 VALIN=4.96 "
                        "CANTOUT=0 VALOUT=0"});
  // V1 is the SUM over the stored C7, so it shows the rounded 4.96.
  EXPECT_EQ(notes->noteRows().asText("V1"), "4.96");
  EXPECT_EQ(notes->lineRows().asText("IDNOTA"), "1");
}

TEST_F(ReceiptNotesTest, NewLineBecomesCurrentAmongTheNotesLines) {
  notes->addNote(header("12", QDate(2006, 3, 5)));
  notes->addLine(line("ZAHAR", "1", "2"));
  notes->addLine(line("CAFEA", "1", "3"));
  // After two lines the newest, CAFEA, is current, though ZAHAR was added first.
  EXPECT_EQ(notes->lineRows().recordCount(), 2);
  EXPECT_EQ(notes->lineRows().asText("PRODUS"), "CAFEA");
  notes->addLine(line("MIERE", "1", "4"));
  EXPECT_EQ(notes->lineRows().recordNumber(), 2);  // ordered by product: CAFEA, MIERE, ZAHAR
  // V1 = (2 + 0.48) + (3 + 0.72) + (4 + 0.96) = 11.16, each line at quantity 1 totalling its price
  // plus 24%.
  EXPECT_EQ(notes->noteRows().asText("V1"), "11.16");
}

TEST_F(ReceiptNotesTest, DiscountLineIsNegativeWithoutStockUnit) {
  notes->addNote(header("12", QDate(2006, 3, 5)));
  // A negative price with no stock unit goes through. 1 × -5 gives C5 -5, C6 -1.2 and C7 -6.2, and
  // the ledger entry carries the same negative value with an empty GESTIUNE.
  notes->addLine(line("REDUCERE", "1", "-5", ""));
  EXPECT_EQ(rows("Note.dbf", {"C4", "C5", "C6", "C7", "GESTIUNE"}, "IDNOTA"),
            QStringList{"C4=-5 C5=-5 C6=-1.2 C7=-6.2 GESTIUNE="});
  EXPECT_EQ(rows("Gestiuni.dbf", {"VALIN", "GESTIUNE"}, "IDGEST"), QStringList{"VALIN=-6.2 GESTIUNE="});
  EXPECT_EQ(notes->noteRows().asText("V1"), "-6.2");
}

TEST_F(ReceiptNotesTest, DeletingTheOnlyLineEmptiesTheTotalAndAddingRestoresIt) {
  notes->addNote(header("12", QDate(2006, 3, 5)));
  notes->addLine(line("HARTIE A4", "3", "1.3333"));
  takeSent();
  notes->deleteLine();
  // Deleting sends the line delete, then the delete of its ledger entry by the same IDNOTA, then
  // the total.
  EXPECT_EQ(takeSent(), (QStringList{"DELETE FROM " + table("Note.dbf") + "\nWHERE IDNOTA=1",
                                     "DELETE FROM " + table("Gestiuni.dbf") + "\nWHERE IDNOTA=1", vx("1")}));
  // SUM over no lines yields no value, so V1 reads back empty instead of 0.
  EXPECT_EQ(notes->noteRows().asText("V1"), "");
  EXPECT_TRUE(notes->linesEmpty());
  EXPECT_TRUE(rows("Gestiuni.dbf", {"IDGEST"}, "IDGEST").isEmpty());
  notes->addLine(line("HARTIE A4", "1", "10"));
  // The next line brings the total back: 1 × 10 plus 24% VAT is 12.4.
  EXPECT_EQ(notes->noteRows().asText("V1"), "12.4");
}

TEST_F(ReceiptNotesTest, ChangingANoteRewritesItsLinesAndEntries) {
  notes->addNote(header("12", QDate(2006, 3, 5)));
  notes->addLine(line("HARTIE A4", "3", "1.3333"));
  notes->addLine(line("TONER", "1", "100"));
  abbreviation = "NIR";
  takeSent();
  NoteHeader changed = header("13", QDate(2006, 3, 6), "XYZ SA");
  notes->changeNote(changed);
  // The change sends three updates keyed on IDCAP. The first sets every header column except IDCAP
  // and V1, the second copies the number and date onto each line, and the third rebuilds the
  // ledger DOCJUS, here "NIR Nr.13", from the current abbreviation together with the date.
  EXPECT_EQ(takeSent(),
            (QStringList{"UPDATE " + table("CAPNOTE.dbf") +
                             "\nSET NRNOTA=13,\nDATANOTA=\"06.03.2006\",\nFURNIZOR=\"XYZ SA\",\nNRFACT=\"F1\",\n"
                             "DATAFACT=\"04.03.2006\",\nDELEGAT=\"ION\",\nBISERIA=\"AB\",\nBINR=\"123456\",\n"
                             "BIPOL=\"SECTIA 1\",\nRECEPTIO=\"POPA\",\nTVA=24,\nGESTIONAR=\"ENE\"\nWHERE IDCAP=1",
                         "UPDATE " + table("Note.dbf") + "\nSET NRNOTA=13,\nDATANOTA=\"06.03.2006\"\nWHERE IDCAP=1",
                         "UPDATE " + table("Gestiuni.dbf") +
                             "\nSET DOCJUS=\"NIR Nr.13\",\nDATA=\"06.03.2006\"\nWHERE IDCAP=1"}));
  // Both lines and both ledger entries of the note take the new number and date.
  EXPECT_EQ(rows("Note.dbf", {"NRNOTA", "DATANOTA"}, "IDNOTA"),
            (QStringList{"NRNOTA=13 DATANOTA=06.03.2006", "NRNOTA=13 DATANOTA=06.03.2006"}));
  EXPECT_EQ(rows("Gestiuni.dbf", {"DOCJUS", "DATA"}, "IDGEST"),
            (QStringList{"DOCJUS=NIR Nr.13 DATA=06.03.2006", "DOCJUS=NIR Nr.13 DATA=06.03.2006"}));
  EXPECT_EQ(notes->noteRows().asText("FURNIZOR"), "XYZ SA");
  EXPECT_EQ(notes->lineRows().recordCount(), 2);
}

TEST_F(ReceiptNotesTest, RenamingAProductRenamesItAcrossTheLedgerOnly) {
  notes->addNote(header("1", QDate(2006, 1, 10)));
  notes->addLine(line("MERE", "10", "2"));
  notes->addNote(header("2", QDate(2006, 2, 10)));
  notes->addLine(line("MERE", "5", "2"));
  // An exit of the product, as the movements window writes it.
  database->execute("INSERT INTO \"" + data() +
                    "/Gestiuni.dbf\" (IDGEST,IDCAP,IDNOTA,DATA,PRODUS,UM,CANTOUT,VALOUT) "
                    "VALUES (99,-1,-1,\"11.02.2006\",\"MERE\",\"BUC\",1,2)");
  takeSent();
  LineEntry renamed = line("PERE", "5", "2");
  renamed.unit = "KG";
  notes->changeLine(renamed);
  // The rename first updates the current line (IDNOTA 2) with values recomputed as 5 × 2 = 10, VAT
  // 2.4 and total 12.4. It then updates that line's own ledger entry, then every ledger row still
  // named MERE, including note 1's entry and the exit, and last the total.
  EXPECT_EQ(takeSent(),
            (QStringList{"UPDATE " + table("NOTE.dbf") +
                             "\nSET PRODUS =\"PERE\",\nUM=\"KG\",\nC2=5,C3=5,\nC4=2,\nC5=10,\nC6=2.4,\nC7=12.4,\n"
                             "TIP=\"CONSUMABIL\",\nNRINV=\"0\",\nOBS=\"fara\",\nGESTIUNE=\"MAGAZIE\"\nWHERE IDNOTA=2",
                         "UPDATE " + table("GESTIUNI.dbf") +
                             "\nSET PRODUS=\"PERE\",\nCANTIN=5,\nVALIN =12.4,\nGESTIUNE=\"MAGAZIE\",\nUM=\"KG\"\n"
                             "WHERE IDNOTA=2",
                         "UPDATE " + table("GESTIUNI.dbf") + "\nSET PRODUS=\"PERE\",\nUM=\"KG\"\nWHERE PRODUS=\"MERE\"",
                         vx("2")}));
  // Note 1's line keeps MERE and BUC: only the ledger is renamed by product name.
  EXPECT_EQ(rows("Note.dbf", {"IDNOTA", "PRODUS", "UM"}, "IDNOTA"),
            (QStringList{"IDNOTA=1 PRODUS=MERE UM=BUC", "IDNOTA=2 PRODUS=PERE UM=KG"}));
  EXPECT_EQ(rows("Gestiuni.dbf", {"IDGEST", "PRODUS", "UM"}, "IDGEST"),
            (QStringList{"IDGEST=1 PRODUS=PERE UM=KG", "IDGEST=2 PRODUS=PERE UM=KG", "IDGEST=99 PRODUS=PERE UM=KG"}));
  EXPECT_EQ(notes->lineRows().asText("PRODUS"), "PERE");
}

TEST_F(ReceiptNotesTest, DeletingANoteRemovesItsLinesAndEntriesAndLeavesExits) {
  notes->addNote(header("1", QDate(2006, 1, 10)));
  notes->addLine(line("MERE", "10", "2"));
  notes->addNote(header("2", QDate(2006, 2, 10)));
  notes->addLine(line("PERE", "5", "2"));
  database->execute("INSERT INTO \"" + data() +
                    "/Gestiuni.dbf\" (IDGEST,IDCAP,IDNOTA,DATA,PRODUS,CANTOUT,VALOUT) "
                    "VALUES (99,-1,-1,\"11.02.2006\",\"MERE\",4,8)");
  // Record 1 in date order is note 1, with IDCAP 1.
  notes->selectNote(1);
  takeSent();
  notes->deleteNote();
  // The note's lines go first, then its header, then its ledger entries, each by IDCAP.
  EXPECT_EQ(takeSent(), (QStringList{"DELETE FROM " + table("NOTE.dbf") + "\nWHERE IDCAP=1",
                                     "DELETE FROM " + table("CAPNOTE.dbf") + "\nWHERE IDCAP=1",
                                     "DELETE FROM " + table("Gestiuni.dbf") + "\nWHERE IDCAP=1"}));
  // The exit row 99 has IDCAP -1 and survives, as does note 2's entry.
  EXPECT_EQ(rows("Gestiuni.dbf", {"IDGEST"}, "IDGEST"), (QStringList{"IDGEST=2", "IDGEST=99"}));
  EXPECT_EQ(notes->noteRows().asText("IDCAP"), "2");  // the last note is current
  EXPECT_EQ(notes->lineRows().asText("PRODUS"), "PERE");
  notes->deleteNote();
  EXPECT_TRUE(notes->notesEmpty());
  // With no note left, the filter falls back to IDCAP=-1.
  EXPECT_EQ(notes->linesFilter(), "IDCAP=-1");
}

TEST_F(ReceiptNotesTest, CorrectingATotalSetsTheLineTheEntryAndTheNote) {
  notes->addNote(header("12", QDate(2006, 3, 5)));
  notes->addLine(line("HARTIE A4", "3", "1.3333"));
  notes->addLine(line("TONER", "1", "100"));
  // Lines sort by product, so record 1 is HARTIE A4, with IDNOTA 1.
  notes->selectLine(1);
  takeSent();
  // The value is checked first, and correctTotal is called here only with a value that passed.
  ASSERT_EQ(notes->correctionProblem("5"), std::nullopt);
  notes->correctTotal("5");
  // Only C7 and VALIN are set, then the total is recomputed. C5 and C6 keep the computed 3.99 and
  // 0.96, so C7 no longer equals C5 + C6.
  EXPECT_EQ(takeSent(), (QStringList{"UPDATE " + table("Note.dbf") + "\nSET C7=5\nWHERE IDNOTA=1",
                                     "UPDATE " + table("Gestiuni.dbf") + "\nSET VALIN=5\nWHERE IDNOTA=1", vx("1")}));
  EXPECT_EQ(rows("Note.dbf", {"C5", "C6", "C7"}, "IDNOTA"),
            (QStringList{"C5=3.99 C6=0.96 C7=5", "C5=100 C6=24 C7=124"}));
  EXPECT_EQ(rows("Gestiuni.dbf", {"VALIN"}, "IDGEST"), (QStringList{"VALIN=5", "VALIN=124"}));
  // V1 = 5 + TONER's 100 + 24 = 129.
  EXPECT_EQ(notes->noteRows().asText("V1"), "129");
  EXPECT_EQ(notes->lineRows().asText("IDNOTA"), "1");
}

TEST_F(ReceiptNotesTest, CorrectionValuesAreCheckedAgainstTheColumn) {
  notes->addNote(header("12", QDate(2006, 3, 5)));
  notes->addLine(line("HARTIE A4", "3", "1.3333"));
  // The accepted range is -999999.99 to 9999999.99, and a leading space is allowed.
  for (const char* good : {"9999999.99", "-999999.99", "0", " 12.5"})
    EXPECT_EQ(notes->correctionProblem(good), std::nullopt) << good;
  // Text, empty input, a lone minus, a comma decimal and exponent form all get the generic
  // message.
  for (const char* bad : {"abc", "", "-", "1,5", "1e3"})
    EXPECT_EQ(notes->correctionProblem(bad), "Valoarea introdusa este incorecta!") << bad;
  // Values that parse but fall outside the column, by one integer digit too many or by a third
  // decimal, get the range message instead.
  for (const char* tooWide : {"10000000", "-1000000", "9999999.999"}) {
    std::optional<QString> problem = notes->correctionProblem(tooWide);
    ASSERT_TRUE(problem) << tooWide;
    EXPECT_EQ(*problem, QString("Valoarea ") + tooWide +
                            " nu incape in coloana: Total Val.Facturata poate fi intre -999999.99 si 9999999.99. "
                            "Nu s-a modificat nimic.");
  }
}

TEST_F(ReceiptNotesTest, DoubleQuotesAreSavedAsTyped) {
  notes->addNote(header("12", QDate(2006, 3, 5), "ABC \"NORD\" SRL"));
  // The first statement sent is the header insert, and each quote inside its quoted literal is
  // doubled.
  EXPECT_TRUE(takeSent().first().contains("\"ABC \"\"NORD\"\" SRL\""));
  EXPECT_EQ(notes->noteRows().asText("FURNIZOR"), "ABC \"NORD\" SRL");
  notes->addLine(line("CUTIE 5\"", "1", "1"));
  // The ledger entry keeps the quote as typed.
  EXPECT_EQ(rows("Gestiuni.dbf", {"PRODUS"}, "IDGEST"), QStringList{"PRODUS=CUTIE 5\""});
  // The old name stands in the WHERE of the rename.
  notes->changeLine(line("CUTIE \"MARE\"", "1", "1"));
  EXPECT_EQ(rows("Note.dbf", {"PRODUS"}, "IDNOTA"), QStringList{"PRODUS=CUTIE \"MARE\""});
  // The ledger row was renamed, so the old name, quote included, matched in the WHERE.
  EXPECT_EQ(rows("Gestiuni.dbf", {"PRODUS"}, "IDGEST"), QStringList{"PRODUS=CUTIE \"MARE\""});
}

// Each action is all or nothing: a failure after its first statement leaves
// the tables as they were and says so.
TEST_F(ReceiptNotesTest, FailedLineAddLeavesNoLine) {
  notes->addNote(header("12", QDate(2006, 3, 5)));
  app::setCounterValue("IDGEST", "x");  // the ledger row's identifier cannot be taken
  try {
    notes->addLine(line("HARTIE A4", "3", "1.3333"));
    FAIL() << "the action should fail";
  } catch (const store::StoreError& error) {
    // The message starts with the could-not-finish text and the nothing-saved text, joined by a
    // space.
    EXPECT_TRUE(QString(error.what()).startsWith(QString(ui::kCouldNotFinish) + " " + app::kNothingSaved))
        << error.what();
  }
  // The line insert sent before the failure is undone, and the data sets and V1 are as they were.
  EXPECT_TRUE(rows("Note.dbf", {"IDNOTA"}, "IDNOTA").isEmpty());
  EXPECT_TRUE(notes->linesEmpty());
  EXPECT_EQ(notes->noteRows().asText("V1"), "0");
  EXPECT_EQ(app::currentCounterValue("IDNOTA"), "1");  // nothing saved: the counter is put back
  // The bad counter value is left as set; only the taken line identifier is given back.
  EXPECT_EQ(app::currentCounterValue("IDGEST"), "x");
}

TEST_F(ReceiptNotesTest, FailedNoteChangeLeavesHeaderAndLines) {
  notes->addNote(header("12", QDate(2006, 3, 5)));
  notes->addLine(line("HARTIE A4", "3", "1.3333"));
  abbreviation = QString(45, 'N');  // DOCJUS holds 50 characters: the third statement fails
  // The DOCJUS text is the 45 characters plus " Nr.13", 51 in all. The ledger update, the third
  // statement, therefore fails after the header and lines were updated, and both of those are
  // rolled back.
  EXPECT_THROW(notes->changeNote(header("13", QDate(2006, 3, 6))), store::StoreError);
  EXPECT_EQ(rows("CapNote.dbf", {"NRNOTA", "DATANOTA"}, "IDCAP"), QStringList{"NRNOTA=12 DATANOTA=05.03.2006"});
  EXPECT_EQ(rows("Note.dbf", {"NRNOTA", "DATANOTA"}, "IDNOTA"), QStringList{"NRNOTA=12 DATANOTA=05.03.2006"});
  // The ledger keeps the text written when the line was added.
  EXPECT_EQ(rows("Gestiuni.dbf", {"DOCJUS"}, "IDGEST"), QStringList{"DOCJUS=N.I.R. nr.12"});
  EXPECT_EQ(notes->noteRows().asText("NRNOTA"), "12");  // the data sets are open again on the note
  EXPECT_EQ(notes->lineRows().recordCount(), 1);
}

TEST_F(ReceiptNotesTest, TotalBeyondItsColumnUndoesTheLine) {
  notes->addNote(header("12", QDate(2006, 3, 5)));
  // With VAT at 0, each line's C7 equals its C5, so a line of 1 × 6000000 totals exactly 6000000.
  NoteHeader noVat = header("12", QDate(2006, 3, 5));
  noVat.vatRate = "0";
  notes->changeNote(noVat);
  notes->addLine(line("UTILAJ", "1", "6000000"));
  // V1 would be 12000000.00, wider than its column.
  EXPECT_THROW(notes->addLine(line("UTILAJ 2", "1", "6000000")), store::StoreError);
  // The failing statement is the last one, the total. The line and ledger inserts before it are
  // undone, and V1 stays at the first line's 6000000.
  EXPECT_EQ(rows("Note.dbf", {"PRODUS"}, "IDNOTA"), QStringList{"PRODUS=UTILAJ"});
  EXPECT_EQ(rows("Gestiuni.dbf", {"PRODUS"}, "IDGEST"), QStringList{"PRODUS=UTILAJ"});
  EXPECT_EQ(notes->noteRows().asText("V1"), "6000000");
}

}  // namespace
}  // namespace receipts::testing
