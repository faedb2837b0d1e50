// The actions that write, on a generated ledger: adding a receipt line,
// posting a consumption, posting a transfer and deleting an exit, each as
// the window runs it (one transaction, its journal synced to the disk, then
// the window's data sets and the card refreshed). Beside each, SQLite doing
// the same rows in a database file with synchronous=FULL, then reading what
// the window shows.
// Usage: action_bench [--rows N]   (1,000,000 by default)
#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/settings.h"
#include "bench_run.h"
#include "movements/movement_actions.h"
#include "movements/stock_card.h"
#include "receipts/receipt_notes.h"
#include "sqlite_mirror.h"
#include "store/date.h"
#include "store/query.h"

namespace {

// The goal shown beside each action's time on its printed line; nothing compares the times against
// it.
constexpr double kGoalMs = 30;

// Prints one line per action, with the ratio taken as ours over SQLite, so a value below 1 means
// ours was faster: ours=12 and sqlite=24 print ratio=0.50.
void print(const char* action, double ours, double sqlite) {
  std::printf("%-22s ours=%.2fms goal<%.0fms sqlite=%.2fms ratio=%.2f\n", action, ours, kGoalMs, sqlite, ours / sqlite);
  std::fflush(stdout);
}

// Makes an SQLite string literal by doubling every single quote, so O'NEIL becomes 'O''NEIL'. The
// text is copied first because QString::replace works in place and the parameter is const.
std::string sq(const QString& text) { return "'" + QString(text).replace("'", "''").toStdString() + "'"; }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  // Sets VARNELA_HOME to a temporary folder and generates the ledger in app::dataFolder() there.
  // It must be built before the database below, which opens that folder.
  const bench::GeneratedHome home(application.arguments(), 1000000);
  store::Database database(app::dataFolder());
  // Wrapped in double quotes because the statements below name the table by its file path.
  const QString ledger = "\"" + app::dataFolder() + "/Gestiuni.dbf\"";

  // A card of median size, another unit for the transfers, the last day.
  store::Query pairs(database);
  // The groups come ordered by count, smallest first, so the row half way down is the card of
  // median size.
  pairs.add("SELECT GESTIUNE, PRODUS, COUNT(*) AS N FROM " + ledger + " GROUP BY GESTIUNE, PRODUS ORDER BY N");
  pairs.open();
  // Steps forward recordCount()/2 times. With 7 pairs that is 3 steps, landing on the 4th pair,
  // which is the middle one.
  for (int i = 0; i < pairs.rows().recordCount() / 2; ++i) pairs.rows().next();
  const QString unit = pairs.rows().asText("GESTIUNE"), product = pairs.rows().asText("PRODUS");
  QString target;
  // Takes the first unit in the list that differs from the card's unit and stops once it has one.
  // With a single unit, target stays empty.
  for (pairs.rows().first(); !pairs.rows().eof() && target.isEmpty(); pairs.rows().next())
    if (pairs.rows().asText("GESTIUNE") != unit) target = pairs.rows().asText("GESTIUNE");
  store::Query last(database);
  last.add("SELECT MAX(DATA) AS LAST FROM " + ledger);
  last.open();
  // Entries are posted on the ledger's last day. When MAX gives no date, 31.12.2024 is used
  // instead.
  const QDate day = last.rows().asDate("LAST").value_or(QDate(2024, 12, 31));
  std::printf("%lld ledger rows; card of %s in %s\n", static_cast<long long>(home.rows()), qPrintable(product),
              qPrintable(unit));

  // The card is opened, filtered to the unit and set to the chosen product, so card.key() and
  // card.rows() below refer to that card.
  movements::StockCard card(database);
  card.open();
  card.filterUnit(unit);
  card.selectCard(unit, product);
  // Numbers the posted documents. Each entry gets the next number, so every posted exit has its
  // own document text, which the deletion loop searches for.
  int document = 0;
  auto exitEntry = [&](const QString& name) {
    movements::ExitEntry entry;
    entry.documentName = name;
    entry.number = QString::number(++document);
    entry.explanation = "banc de proba";
    entry.quantity = {100, 2};  // 0.01
    entry.value = {100, 2};
    entry.target = target;
    entry.date = day;
    return entry;
  };
  // Each of the 15 timed calls posts a new document, so the card grows with every run.
  const double consumption =
      bench::medianMs([&] { movements::postConsumption(card, card.key(), exitEntry("Bon Consum")); }, 15);
  const double transfer =
      bench::medianMs([&] { movements::postTransfer(card, card.key(), exitEntry("Nota de Transfer")); }, 15);
  // Each deletion takes an exit posted just before it, untimed.
  std::vector<double> deletions;
  // Each run times a single deletion on its own: medianMs with one run returns that one time. The
  // post before it stays outside the timing, and the median is taken over the 15 times afterwards.
  for (int run = 0; run < 15; ++run) {
    const movements::ExitEntry entry = exitEntry("Bon Consum");
    movements::postConsumption(card, card.key(), entry);
    // Makes the just-posted exit the card's current row before deleteMovement(card) is called with
    // only the card. If several rows matched, the last match would win.
    for (size_t row = 0; row < card.rows().size(); ++row)
      if (card.rows()[row].document == entry.documentText()) card.setCurrent(static_cast<int>(row));
    deletions.push_back(bench::medianMs([&] { movements::deleteMovement(card); }, 1));
  }
  std::sort(deletions.begin(), deletions.end());
  // The 15 sorted times give index 7, the middle one.
  const double deletion = deletions[deletions.size() / 2];

  receipts::ReceiptNotes notes(database, [] { return QString("NIR"); });
  notes.open();
  // Selects the last note and keeps its IDCAP, so the SQLite side adds its lines to that same
  // note.
  notes.selectNote(notes.noteRows().recordCount() - 1);
  const QString idcap = notes.noteRows().asText("IDCAP");
  const double receiptLine = bench::medianMs(
      [&] {
        // Every one of the 15 runs adds a line to the same selected note.
        notes.addLine({product, "BUC", "1", "1", "2.5", "CONSUMABIL", "0", unit, ""});
      },
      15);

  // SQLite: the same tables in a file, each action a transaction synced to
  // the disk, then the rows the window reads again.
  QTemporaryDir scratch;
  // A file database with journal_mode=DELETE and synchronous=FULL, so each COMMIT waits on the
  // disk, as ours does.
  bench::SqliteMirror lite((scratch.path() + "/varnela.sqlite").toStdString(),
                           "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;");
  // Copies the engine's images of both tables. The indexes created next cover the columns the
  // statements below filter on.
  lite.load("Gestiuni", database.image(app::dataFolder() + "/Gestiuni.dbf"));
  lite.load("Note", database.image(app::dataFolder() + "/Note.dbf"));
  lite.exec(
      "CREATE INDEX GP ON Gestiuni (GESTIUNE, PRODUS); CREATE INDEX GI ON Gestiuni (IDGEST);"
      "CREATE INDEX NC ON Note (IDCAP); CREATE INDEX NI ON Note (IDNOTA)");
  // The day is passed as a Julian day number, because the mirror's load binds date fields as
  // integers.
  const std::string u = sq(unit), p = sq(product),
                    d = std::to_string(store::date::julianDay(day.year(), day.month(), day.day()));
  // Repeats the window's two reads after an action: the unit's product list, then the card's rows
  // in date order.
  auto refreshCard = [&] {
    lite.run("SELECT DISTINCT PRODUS FROM Gestiuni WHERE GESTIUNE=" + u + " ORDER BY PRODUS");
    lite.run("SELECT * FROM Gestiuni WHERE GESTIUNE=" + u + " AND PRODUS=" + p + " ORDER BY DATA, IDGEST");
  };
  // Starts well above the ids of a generated ledger of the default million rows.
  int id = 90000000;
  // Builds one ledger INSERT. Amounts are given as CANTIN,VALIN,CANTOUT,VALOUT, and IDCAP and
  // IDNOTA are -1, as the generator uses for exits. The id is raised by one before it is used as
  // IDGEST.
  auto ledgerRow = [&](const std::string& document, const std::string& amounts, const std::string& rowUnit) {
    return "INSERT INTO Gestiuni "
           "(IDGEST,IDCAP,IDNOTA,DATA,PRODUS,DOCJUS,EXPLIC,CANTIN,VALIN,CANTOUT,VALOUT,GESTIUNE,UM)"
           " VALUES (" +
           std::to_string(++id) + ",-1,-1," + d + "," + p + ",'" + document + "','banc de proba'," + amounts + "," +
           rowUnit + ",'BUC')";
  };
  const double liteConsumption = bench::medianMs(
      [&] {
        // The document text is built before ledgerRow raises id, so it carries the id as it was
        // before this insert.
        lite.exec("BEGIN; " + ledgerRow("Bon Consum nr." + std::to_string(id), "0,0,0.01,0.01", u) + "; COMMIT");
        refreshCard();
      },
      15);
  const double liteTransfer = bench::medianMs(
      [&] {
        // Both rows of a transfer go in one transaction: the exit from the unit, then the entry
        // into the target.
        lite.exec("BEGIN; " + ledgerRow("Nota de Transfer", "0,0,0.01,0.01", u) + "; " +
                  ledgerRow("Nota de Transfer", "0.01,0.01,0,0", sq(target)) + "; COMMIT");
        refreshCard();
      },
      15);
  const double liteDeletion = bench::medianMs(
      [&] {
        // Deletes the exit whose document number equals the current id.
        lite.exec("BEGIN; DELETE FROM Gestiuni WHERE PRODUS=" + p + " AND DOCJUS='Bon Consum nr." + std::to_string(id) +
                  "' AND DATA=" + d + "; COMMIT");
        // The document is built with id+1 before ledgerRow raises id by one. After the call, id
        // equals that number, so the next run's DELETE names this row.
        lite.exec(ledgerRow("Bon Consum nr." + std::to_string(id + 1), "0,0,0.01,0.01", u));  // the next one to delete
        refreshCard();
      },
      15);
  // Placed in the statements without quotes, as a number.
  const std::string note = idcap.toStdString();
  const double liteReceiptLine = bench::medianMs(
      [&] {
        // Inserts the note line and its N.I.R. ledger row in one synced transaction, the same pair
        // of tables the receipt line writes to.
        lite.exec("BEGIN; INSERT INTO Note (IDNOTA,IDCAP,PRODUS,UM,C2,C3,C4,C5,C6,C7,TIP,GESTIUNE) VALUES (" +
                  std::to_string(++id) + "," + note + "," + p + ",'BUC',1,1,2.5,2.5,0.6,3.1,'CONSUMABIL'," + u + "); " +
                  ledgerRow("N.I.R. nr.1", "1,3.1,0,0", u) + "; COMMIT");
        // Reads back what the note's window shows: its lines, then their totals.
        lite.run("SELECT * FROM Note WHERE IDCAP=" + note);
        lite.run("SELECT SUM(C5), SUM(C6), SUM(C7) FROM Note WHERE IDCAP=" + note);
      },
      15);

  print("add_receipt_line", receiptLine, liteReceiptLine);
  print("post_consumption", consumption, liteConsumption);
  print("post_transfer", transfer, liteTransfer);
  print("delete_exit", deletion, liteDeletion);
  return 0;
}
