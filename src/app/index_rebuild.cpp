// removeProductionIndex, createIndex, packTable and rebuildTableIndexes.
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

bool createIndex(store::Query& sx, const QString& tablePath, const QString& column) {
  sx.close();
  sx.sql().clear();
  sx.add("CREATE INDEX " + column + " ON \"" + tablePath + "\" (" + column + ")");
  try {
    sx.execSQL();
    return true;
  } catch (const store::StoreError&) {
    return false;
  }
}

void packTable(store::TableObject& sursa, const QString& tablePath) {
  sursa.close();
  QCoreApplication::processEvents();
  try {
    sursa.open(tablePath, /*exclusive=*/true);
    sursa.pack();
  } catch (...) {
    sursa.close();
    QCoreApplication::processEvents();
    throw;
  }
  sursa.close();
  QCoreApplication::processEvents();
}

QString missingTableMessage(const QString& tablePath) {
  return "Fisierul " + tablePath + " nu exista!\r\nObligatoriu RESTAURATI !";
}

void rebuildTableIndexes(store::Query& sx, store::TableObject& sursa, const QString& tablePath, const QStringList& columns,
                     const std::function<void(const QString&)>& reportMissing) {
  if (!QFileInfo::exists(store::Database::resolvePath(tablePath))) {
    reportMissing(missingTableMessage(tablePath));
    return;
  }
  // The flags the pack needs and the fields the indexes need, in one pass.
  sx.database().table(tablePath).decodeFields(columns);
  packTable(sursa, tablePath);
  QCoreApplication::processEvents();
  for (const QString& column : columns) {
    createIndex(sx, tablePath, column);
    QCoreApplication::processEvents();
  }
}

}  // namespace app
