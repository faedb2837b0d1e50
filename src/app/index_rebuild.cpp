// The steps of the start-up index rebuild: detach the production index, pack, create the tags.
#include "app/index_rebuild.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "store/error.h"

namespace app {

void removeProductionIndex(store::Database& database, const QString& tablePath) {
  QString path = store::Database::resolvePath(tablePath);
  // A table already loaded keeps its image: only the index goes.
  if (store::dbase::DbfTable* table = database.cachedTable(path)) {
    table->detachProductionIndex();
    QCoreApplication::processEvents();
    return;
  }
  database.forget(path);
  if (store::dbase::DbfTable::detachProductionIndex(path)) QCoreApplication::processEvents();
}

bool createIndex(store::Query& query, const QString& tablePath, const QString& column) {
  query.close();
  query.sql().clear();
  query.add("CREATE INDEX " + column + " ON \"" + tablePath + "\" (" + column + ")");
  try {
    query.execSQL();
    return true;
  } catch (const store::StoreError&) {
    return false;
  }
}

void packTable(store::TableObject& tableObject, const QString& tablePath) {
  tableObject.close();
  QCoreApplication::processEvents();
  try {
    tableObject.open(tablePath, /*exclusive=*/true);
    tableObject.pack();
  } catch (...) {
    tableObject.close();
    QCoreApplication::processEvents();
    throw;
  }
  tableObject.close();
  QCoreApplication::processEvents();
}

QString missingTableMessage(const QString& tablePath) {
  return "Fisierul " + tablePath + " nu exista!\r\nObligatoriu RESTAURATI !";
}

void rebuildTableIndexes(store::Query& query, store::TableObject& tableObject, const QString& tablePath,
                         const QStringList& columns, const std::function<void(const QString&)>& reportMissing) {
  if (!QFileInfo::exists(store::Database::resolvePath(tablePath))) {
    reportMissing(missingTableMessage(tablePath));
    return;
  }
  // The flags the pack needs and the fields the indexes need, in one pass.
  query.database().table(tablePath).decodeFields(columns);
  packTable(tableObject, tablePath);
  QCoreApplication::processEvents();
  for (const QString& column : columns) {
    createIndex(query, tablePath, column);
    QCoreApplication::processEvents();
  }
}

}  // namespace app
