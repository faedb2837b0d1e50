// Sending statements and grouping an action's statements into one transaction.
#include "app/statements.h"

#include "app/counter_snapshot.h"
#include "app/statement_text.h"
#include "store/error.h"
#include "ui/error_text.h"

namespace app {

// query_ is built on the same database whose transaction asOneAction begins and ends, so execute
// and select issued inside an action run in that transaction.
Statements::Statements(store::Database& database) : database_(database), query_(database) {}

QString Statements::table(const QString& fileName) const {
  // For example, data folder D and file name "Stoc.dbf" give D, a backslash and "Stoc.dbf", passed
  // through quoted(); the separator is a backslash on every platform.
  return quoted(database_.dataFolder() + QLatin1Char('\\') + fileName);
}

void Statements::prepare(store::Query& query, const QStringList& lines) {
  // Closing first lets a query that still holds rows from its last statement take new text; the
  // observer gets the text only after the new lines are in place and before anything is run.
  query.close();
  query.sql() = lines;
  if (observer_) observer_(query.text());
}

void Statements::execute(const QStringList& lines) {
  prepare(query_, lines);
  query_.execSQL();
}

store::sql::ResultSet& Statements::select(const QStringList& lines) {
  prepare(query_, lines);
  query_.open();
  return query_.rows();
}

void Statements::open(store::Query& dataSet, const QStringList& lines) {
  prepare(dataSet, lines);
  dataSet.open();
}

void Statements::asOneAction(const std::function<void()>& action) {
  // The counters are captured before begin() so that restore() can undo whatever advance the
  // action makes inside the transaction.
  const CounterSnapshot counters(kIdentifierCounters);
  database_.begin();
  try {
    action();
    database_.commit();
  } catch (const std::exception& error) {
    // A failed commit may already have ended the transaction.
    if (database_.inTransaction()) database_.rollback();
    counters.restore();  // nothing saved, so no identifier was used
    // The fixed sentence comes first and the engine's own message second, rethrown as one
    // StoreError type.
    const QString sentence = QString(ui::kCouldNotFinish) + " " + kNothingSaved;
    throw store::StoreError(ui::explained(sentence, QString::fromUtf8(error.what())).toStdString());
  }
}

}  // namespace app
