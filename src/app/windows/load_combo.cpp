// resetQuery and loadComboValues.
#include "app/windows/load_combo.h"

#include <QCoreApplication>

namespace app {

// The filter is switched off and emptied so that a filter left by an earlier use does not narrow
// the next statement.
void resetQuery(store::Query& query) {
  query.close();
  query.sql().clear();
  query.setFiltered(false);
  query.setFilter(QString());
}

void loadComboValues(store::Query& query, QComboBox* combo, const QString& table, const QString& condition,
                     const QString& column) {
  resetQuery(query);
  query.add("SELECT DISTINCT " + column);
  query.add("FROM \"" + table + "\"");
  // condition goes into the statement text exactly as given.
  if (!condition.isEmpty()) query.add("WHERE " + condition);
  query.add("ORDER BY " + column);
  query.open();
  QCoreApplication::processEvents();
  store::sql::ResultSet& rows = query.rows();
  for (rows.first(); !rows.eof(); rows.next()) {
    // Values are trimmed and blanks dropped, so " A " is listed as "A".
    QString value = rows.asText(column.toStdString()).trimmed();
    if (!value.isEmpty()) combo->addItem(value);
  }
  query.close();
  // Index 0 can be an item that was already in the list before this call.
  combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

}  // namespace app
