// The statements of each action of the receipt notes window.
#include "receipts/receipt_notes.h"

#include "app/counters.h"
#include "app/grid_rows.h"
#include "app/statement_text.h"
#include "receipts/line_arithmetic.h"
#include "store/decimal.h"

namespace receipts {

namespace {

// Converts the three dialog texts to amounts, each labelled with what it is. computeLine then
// derives the stored quantities, value, VAT and total from them and the note's VAT rate.
LineAmounts amountsOf(const LineEntry& line, int64_t rate) {
  return computeLine(rate, app::amountOf(line.quantityInvoice, "the quantity by invoice"),
                     app::amountOf(line.quantityReceived, "the quantity received"),
                     app::amountOf(line.price, "the price"));
}

}  // namespace

// The work statements and both queries share one database. The abbreviation is kept as a callback
// and is read each time a note is changed.
ReceiptNotes::ReceiptNotes(store::Database& database, std::function<QString()> abbreviation)
    : statements_(database), abbreviation_(std::move(abbreviation)), noteQuery_(database), lineQuery_(database) {}

// The line filter is cleared before the lines open, so no filter left from an earlier session
// applies. The notes open second, so narrowLinesToCurrentNote can read the current note's IDCAP.
void ReceiptNotes::open() {
  lineQuery_.setFiltered(false);
  lineQuery_.setFilter(QString());
  statements_.open(lineQuery_, {"SELECT * FROM " + statements_.table("NOTE.dbf"), "ORDER BY PRODUS"});
  statements_.open(noteQuery_, {"SELECT * FROM " + statements_.table("CAPNOTE.dbf"), "ORDER BY DATANOTA,NRNOTA"});
  narrowLinesToCurrentNote();
}

void ReceiptNotes::close() {
  noteQuery_.close();
  lineQuery_.close();
}

void ReceiptNotes::narrowLinesToCurrentNote() {
  // With no notes, the filter IDCAP=-1 is used so the line rows show nothing rather than every
  // line. For example, a current note with IDCAP 17 gives the filter IDCAP=17.
  lineQuery_.setFilter(noteRows().isEmpty() ? QStringLiteral("IDCAP=-1") : "IDCAP=" + noteText("IDCAP"));
  lineQuery_.setFiltered(true);
  // The lines may be closed when this runs: reopen narrows them before opening them again. So the
  // move to the first line happens only on an open data set.
  if (lineQuery_.isOpen()) lineRows().first();
}

// Positions are 1-based; the window passes the grid row plus one. Choosing another note always
// narrows the lines again.
void ReceiptNotes::selectNote(int position) {
  app::moveTo(noteRows(), position);
  narrowLinesToCurrentNote();
}

void ReceiptNotes::selectLine(int position) { app::moveTo(lineRows(), position); }

// The notes are reopened first and placed on `idcap`. They fall back to the last note, the latest
// by date and number, when the key is empty or is no longer found, as after a delete. The lines
// are narrowed before they reopen, so the reopened lines belong to that note.
void ReceiptNotes::reopen(const QString& idcap, const QString& idnota) {
  noteQuery_.close();
  noteQuery_.open();
  if (idcap.isEmpty() || !noteRows().locate("IDCAP", idcap)) noteRows().last();
  narrowLinesToCurrentNote();
  lineQuery_.close();
  lineQuery_.open();
  if (!idnota.isEmpty()) lineRows().locate("IDNOTA", idnota);
}

void ReceiptNotes::act(const std::function<void()>& action) {
  // The keys of the current note and line are read before the action, so a failure can put the
  // cursor back where it was. An empty data set gives an empty key, which reopen treats as the
  // last note or the first line.
  const QString idcap = noteRows().isEmpty() ? QString() : noteText("IDCAP");
  const QString idnota = lineRows().isEmpty() ? QString() : lineText("IDNOTA");
  try {
    statements_.asOneAction(action);
  } catch (...) {
    // A failure of the reopen itself is swallowed, so the rethrow below carries the action's error
    // and not the reopen's.
    try {
      reopen(idcap, idnota);
    } catch (...) {
      // The data sets stay closed; the action's own error is the one to show.
    }
    throw;
  }
}

// IDCAP is spliced in unquoted, as the numeric key read from a row. Every line action calls this
// last, inside its own transaction, so V1 always reflects the lines as that action left them.
void ReceiptNotes::recomputeNoteTotal(const QString& idcap) {
  statements_.execute({"UPDATE " + statements_.table("CAPNOTE.dbf"), "SET V1=", "(SELECT SUM(C7)",
                       "FROM " + statements_.table("NOTE.dbf"), "WHERE IDCAP=" + idcap, ")", "WHERE IDCAP=" + idcap});
}

// The new IDCAP is taken from the counter inside the action. It is captured by reference so reopen
// can land on the new note afterwards. V1 starts at 0 and changes only through recomputeNoteTotal.
// The number and VAT rate are written unquoted, so they must be the numeric texts that checkHeader
// leaves.
void ReceiptNotes::addNote(const NoteHeader& h) {
  QString idcap;
  act([&] {
    idcap = app::nextCounterValue("IDCAP");
    statements_.execute({"INSERT INTO " + statements_.table("CAPNOTE.dbf"),
                         "(NRNOTA,DATANOTA,IDCAP,FURNIZOR,NRFACT,DATAFACT,DELEGAT,BISERIA,BINR,BIPOL,RECEPTIO,V1,TVA,",
                         " GESTIONAR )",
                         "VALUES (" + h.number + "," + app::quoted(h.noteDate.toString("dd.MM.yyyy")) + "," + idcap +
                             "," + app::quoted(h.supplier) + "," + app::quoted(h.invoiceNumber) + ",",
                         app::quoted(h.invoiceDate.toString("dd.MM.yyyy")) + "," + app::quoted(h.delegate) + "," +
                             app::quoted(h.idSeries) + "," + app::quoted(h.idNumber) + "," +
                             app::quoted(h.policeOffice) + "," + app::quoted(h.receptioner) + ",0," + h.vatRate + ",",
                         app::quoted(h.custodian) + " )"});
  });
  reopen(idcap, QString());
}

// The note's number and date are also stored on its lines and its ledger rows. So all three tables
// are updated in one action to keep them equal. The ledger's DOCJUS text is rebuilt from the
// current abbreviation and the new number.
void ReceiptNotes::changeNote(const NoteHeader& h) {
  const QString idcap = noteText("IDCAP");
  const QString noteDate = app::quoted(h.noteDate.toString("dd.MM.yyyy"));
  act([&] {
    statements_.execute({"UPDATE " + statements_.table("CAPNOTE.dbf"), "SET NRNOTA=" + h.number + ",",
                         "DATANOTA=" + noteDate + ",", "FURNIZOR=" + app::quoted(h.supplier) + ",",
                         "NRFACT=" + app::quoted(h.invoiceNumber) + ",",
                         "DATAFACT=" + app::quoted(h.invoiceDate.toString("dd.MM.yyyy")) + ",",
                         "DELEGAT=" + app::quoted(h.delegate) + ",", "BISERIA=" + app::quoted(h.idSeries) + ",",
                         "BINR=" + app::quoted(h.idNumber) + ",", "BIPOL=" + app::quoted(h.policeOffice) + ",",
                         "RECEPTIO=" + app::quoted(h.receptioner) + ",", "TVA=" + h.vatRate + ",",
                         "GESTIONAR=" + app::quoted(h.custodian), "WHERE IDCAP=" + idcap});
    statements_.execute({"UPDATE " + statements_.table("Note.dbf"), "SET NRNOTA=" + h.number + ",",
                         "DATANOTA=" + noteDate, "WHERE IDCAP=" + idcap});
    statements_.execute({"UPDATE " + statements_.table("Gestiuni.dbf"),
                         "SET DOCJUS=" + app::quoted(abbreviation_() + " Nr." + h.number) + ",", "DATA=" + noteDate,
                         "WHERE IDCAP=" + idcap});
  });
  reopen(idcap, QString());
}

// The lines, the note and its ledger rows all carry the IDCAP and are deleted in one action.
// Reopening with empty keys then lands on the last remaining note.
void ReceiptNotes::deleteNote() {
  const QString idcap = noteText("IDCAP");
  act([&] {
    for (const char* file : {"NOTE.dbf", "CAPNOTE.dbf", "Gestiuni.dbf"})
      statements_.execute({"DELETE FROM " + statements_.table(file), "WHERE IDCAP=" + idcap});
  });
  reopen(QString(), QString());
}

// The note's key, number, date and VAT rate are read from the current note row before the action.
// The new line copies the number and date, and the rate feeds amountsOf.
void ReceiptNotes::addLine(const LineEntry& line) {
  const QString idcap = noteText("IDCAP");
  const QString number = noteText("NRNOTA");
  const QString noteDate = app::quoted(noteText("DATANOTA"));
  const int64_t rate = noteRows().asNumber("TVA");
  QString idnota;
  act([&] {
    idnota = app::nextCounterValue("IDNOTA");
    // The amounts are computed once. The line's C7 and its ledger row's VALIN receive the same
    // total text.
    const LineAmounts amounts = amountsOf(line, rate);
    const QString total = app::amountText(amounts.total);
    statements_.execute(
        {"INSERT INTO " + statements_.table("NOTE.dbf"),
         "(IDCAP,NRNOTA,DATANOTA,IDNOTA,PRODUS,UM,C2,C3,C4,C5,C6,C7,TIP,NRINV,GESTIUNE,OBS)", "VALUES (", idcap + ",",
         number + ",", noteDate + ",", idnota + ",", app::quoted(line.product) + ",", app::quoted(line.unit) + ",",
         app::amountText(amounts.quantityInvoice) + "," + app::amountText(amounts.quantityReceived) + ",",
         line.price + ",", app::amountText(amounts.valueCut) + ",", app::amountText(amounts.vat) + ",", total + ",",
         app::quoted(line.type) + ",", line.inventoryNumber + ",", app::quoted(line.stockUnit) + ",",
         app::quoted(line.remarks) + ")"});
    // Each line gets one ledger row, linked by IDNOTA and IDCAP. It is entered as stock in through
    // CANTIN and VALIN, with both out columns at zero.
    const QString idgest = app::nextCounterValue("IDGEST");
    statements_.execute({"INSERT INTO " + statements_.table("Gestiuni.dbf"),
                         "(IDGEST, IDNOTA, IDCAP, DATA, PRODUS, DOCJUS,",
                         "CANTIN, VALIN, CANTOUT, VALOUT, GESTIUNE,UM )", "VALUES (", idgest + ",", idnota + ",",
                         idcap + ",", noteDate + ",", app::quoted(line.product) + ",",
                         app::quoted("N.I.R. nr." + number) + ",", line.quantityReceived + ",", total + ",", "0,0,",
                         app::quoted(line.stockUnit) + ",", app::quoted(line.unit) + " )"});
    // This runs after the insert, so the note total V1 includes the new line.
    recomputeNoteTotal(idcap);
  });
  reopen(idcap, idnota);
}

void ReceiptNotes::changeLine(const LineEntry& line) {
  const QString idcap = noteText("IDCAP");
  const QString idnota = lineText("IDNOTA");
  // The old product name is read before the action. The third statement uses it to select ledger
  // rows of that product on every note.
  const QString oldProduct = lineText("PRODUS");
  const int64_t rate = noteRows().asNumber("TVA");
  act([&] {
    const LineAmounts amounts = amountsOf(line, rate);
    const QString received = app::amountText(amounts.quantityReceived);
    const QString total = app::amountText(amounts.total);
    statements_.execute({"UPDATE " + statements_.table("NOTE.dbf"), "SET PRODUS =" + app::quoted(line.product) + ",",
                         "UM=" + app::quoted(line.unit) + ",",
                         "C2=" + app::amountText(amounts.quantityInvoice) + ",C3=" + received + ",",
                         "C4=" + line.price + ",", "C5=" + app::amountText(amounts.valueCut) + ",",
                         "C6=" + app::amountText(amounts.vat) + ",", "C7=" + total + ",",
                         "TIP=" + app::quoted(line.type) + ",", "NRINV=" + app::quoted(line.inventoryNumber) + ",",
                         "OBS=" + app::quoted(line.remarks) + ",", "GESTIUNE=" + app::quoted(line.stockUnit),
                         "WHERE IDNOTA=" + idnota});
    // The line's own ledger row takes the new quantity received, total, stock-keeping unit and
    // unit.
    statements_.execute({"UPDATE " + statements_.table("GESTIUNI.dbf"), "SET PRODUS=" + app::quoted(line.product) + ",",
                         "CANTIN=" + received + ",", "VALIN =" + total + ",",
                         "GESTIUNE=" + app::quoted(line.stockUnit) + ",", "UM=" + app::quoted(line.unit),
                         "WHERE IDNOTA=" + idnota});
    // Every ledger row that held the old product, on any note, is renamed and given the new unit.
    // When the product name is unchanged, this also rewrites the line's own row again with the
    // same values.
    statements_.execute({"UPDATE " + statements_.table("GESTIUNI.dbf"), "SET PRODUS=" + app::quoted(line.product) + ",",
                         "UM=" + app::quoted(line.unit), "WHERE PRODUS=" + app::quoted(oldProduct)});
    recomputeNoteTotal(idcap);
  });
  reopen(idcap, idnota);
}

// The line and its ledger row share IDNOTA and go together in one action; the note total is then
// summed again. Reopen is given an empty line key, so it lands on the note's first line.
void ReceiptNotes::deleteLine() {
  const QString idcap = noteText("IDCAP");
  const QString idnota = lineText("IDNOTA");
  act([&] {
    for (const char* file : {"Note.dbf", "Gestiuni.dbf"})
      statements_.execute({"DELETE FROM " + statements_.table(file), "WHERE IDNOTA=" + idnota});
    recomputeNoteTotal(idcap);
  });
  reopen(idcap, QString());
}

// Returns a message when the text is not a number or does not fit C7. It returns nullopt when the
// value fits, or when the C7 column cannot be found in the table image.
std::optional<QString> ReceiptNotes::correctionProblem(const QString& typed) {
  std::optional<int64_t> value = store::decimal::parse(typed.toStdString());
  if (!value) return QStringLiteral("Valoarea introdusa este incorecta!");
  // C7 and VALIN have the same layout; the limits are read from the table
  // so that they follow its columns.
  const store::dbase::TableImage& note =
      statements_.database().image(statements_.database().dataFolder() + "/Note.dbf");
  const int index = note.fieldIndex("C7");
  if (index < 0) return std::nullopt;  // the engine names a missing column itself
  const store::dbase::Field& field = note.fields[static_cast<size_t>(index)];
  // The value is rounded to C7's decimals and formatted that way. It fits when that text is no
  // wider than the column.
  const int64_t rounded = store::decimal::roundTo(*value, field.decimals);
  if (store::decimal::format(rounded, field.decimals).size() <= field.width) return std::nullopt;
  // The widest values the column holds: all nines, one place less for the sign.
  const int whole = field.width - field.decimals - (field.decimals > 0 ? 1 : 0);
  const QString nines = QString(field.decimals, QLatin1Char('9'));
  const QString fraction = field.decimals > 0 ? "." + nines : QString();
  return "Valoarea " + typed.trimmed() + " nu incape in coloana: Total Val.Facturata poate fi intre -" +
         QString(whole - 1, QLatin1Char('9')) + fraction + " si " + QString(whole, QLatin1Char('9')) + fraction +
         ". Nu s-a modificat nimic.";
}

// The typed text goes through amountOf and then amountText, so both tables receive the same
// normalized amount. correctionProblem must have accepted the text first.
void ReceiptNotes::correctTotal(const QString& value) {
  const QString idcap = noteText("IDCAP");
  const QString idnota = lineText("IDNOTA");
  const QString amount = app::amountText(app::amountOf(value, "the corrected total"));
  act([&] {
    // C7 and VALIN are set together so the line and its ledger row stay equal. V1 is summed again
    // after both updates.
    statements_.execute({"UPDATE " + statements_.table("Note.dbf"), "SET C7=" + amount, "WHERE IDNOTA=" + idnota});
    statements_.execute(
        {"UPDATE " + statements_.table("Gestiuni.dbf"), "SET VALIN=" + amount, "WHERE IDNOTA=" + idnota});
    recomputeNoteTotal(idcap);
  });
  reopen(idcap, idnota);
}

// Dates that do not read as dates become a null QDate. The VAT rate is taken as the column's text.
NoteHeader ReceiptNotes::currentHeader() {
  NoteHeader h;
  h.number = noteText("NRNOTA");
  h.noteDate = noteRows().asDate("DATANOTA").value_or(QDate());
  h.supplier = noteText("FURNIZOR");
  h.invoiceNumber = noteText("NRFACT");
  h.invoiceDate = noteRows().asDate("DATAFACT").value_or(QDate());
  h.delegate = noteText("DELEGAT");
  h.idSeries = noteText("BISERIA");
  h.idNumber = noteText("BINR");
  h.policeOffice = noteText("BIPOL");
  h.receptioner = noteText("RECEPTIO");
  h.vatRate = noteText("TVA");
  h.custodian = noteText("GESTIONAR");
  return h;
}

LineEntry ReceiptNotes::currentLine() {
  LineEntry line;
  line.product = lineText("PRODUS");
  line.unit = lineText("UM");
  line.quantityInvoice = lineText("C2");
  line.quantityReceived = lineText("C3");
  line.price = lineText("C4");
  line.type = lineText("TIP");
  line.inventoryNumber = lineText("NRINV");
  line.stockUnit = lineText("GESTIUNE");
  line.remarks = lineText("OBS");
  return line;
}

}  // namespace receipts
