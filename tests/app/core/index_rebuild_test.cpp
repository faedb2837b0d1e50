// The start-up index rebuild: removing, packing and creating indexes.
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <vector>

#include "app/index_rebuild.h"
#include "store/error.h"
#include "store/table_object.h"
#include "store_fixture.h"

namespace store::testing {
namespace {

// This reads the byte at offset 28 of the table header, where the production-index flag is kept.
// It returns '?' when the file cannot be opened or positioned, so a missing file never equals 0 or
// 1.
char indexFlag(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || !file.seek(28)) return '?';
  char flag = '?';
  file.getChar(&flag);
  return flag;
}

class IndexRebuildTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    ownedQuery = std::make_unique<Query>(*db);
    ownedTableObject = std::make_unique<TableObject>(*db);
    createPermanentTables();
    // This inserts rows IDGEST 1 to 6 with IDNOTA 9 down to 4, so ordering by IDGEST and by IDNOTA
    // disagree.
    for (int id = 1; id <= 6; ++id)
      run(QString("INSERT INTO \"%1\" (IDGEST, IDNOTA, IDCAP) VALUES (%2, %3, -1)")
              .arg(table("Gestiuni.dbf"))
              .arg(id)
              .arg(10 - id));
  }
  // Messages are collected instead of shown, so the tests can check them.
  void rebuild(const QString& name, const QStringList& columns) {
    app::rebuildTableIndexes(query(), tableObject(), table(name), columns,
                             [this](const QString& message) { messages << message; });
  }
  std::unique_ptr<Query> ownedQuery;
  std::unique_ptr<TableObject> ownedTableObject;
  Query& query() { return *ownedQuery; }
  TableObject& tableObject() { return *ownedTableObject; }
  QStringList messages;
};

TEST_F(IndexRebuildTest, PacksAndCreatesTheTagsInOrder) {
  run("DELETE FROM \"" + table("Gestiuni.dbf") + "\" WHERE IDGEST=2 OR IDGEST=5");
  // The deleted rows are only marked as deleted, so the table still counts 6 rows.
  EXPECT_EQ(db->image(table("Gestiuni.dbf")).rowCount(), 6u);  // deleted rows stay until the pack
  rebuild("Gestiuni.dbf", {"IDNOTA", "IDCAP", "IDGEST"});
  EXPECT_TRUE(messages.isEmpty());
  // The pack removes IDGEST 2 and 5, leaving 4 rows.
  EXPECT_EQ(db->image(table("Gestiuni.dbf")).rowCount(), 4u);
  EXPECT_EQ(indexFlag(data + "/Gestiuni.dbf"), 1);
  EXPECT_TRUE(QFileInfo::exists(data + "/Gestiuni.mdx"));
  auto rows = run("SELECT IDGEST FROM \"" + table("Gestiuni.dbf") + "\" ORDER BY IDGEST");
  QStringList ids;
  for (rows->first(); !rows->eof(); rows->next()) ids << rows->asText("IDGEST");
  EXPECT_EQ(ids, QStringList({"1", "3", "4", "6"}));
  // A second creation of an existing tag fails quietly.
  EXPECT_FALSE(app::createIndex(query(), table("Gestiuni.dbf"), "IDGEST"));
}

TEST_F(IndexRebuildTest, RemoveIndexClearsTheFlagAndDeletesTheIndexFile) {
  rebuild("Gestiuni.dbf", {"IDGEST"});
  app::removeProductionIndex(*db, table("Gestiuni.dbf"));
  EXPECT_EQ(indexFlag(data + "/Gestiuni.dbf"), 0);
  EXPECT_FALSE(QFileInfo::exists(data + "/Gestiuni.mdx"));
  // A flag left set with the index file missing: cleared, and the pack works.
  rebuild("Gestiuni.dbf", {"IDGEST"});
  // This leaves the flag set with no index file behind it.
  QFile::remove(data + "/Gestiuni.mdx");
  app::removeProductionIndex(*db, table("Gestiuni.dbf"));
  EXPECT_EQ(indexFlag(data + "/Gestiuni.dbf"), 0);
  rebuild("Gestiuni.dbf", {"IDNOTA"});
  EXPECT_EQ(indexFlag(data + "/Gestiuni.dbf"), 1);
  app::removeProductionIndex(*db, table("Missing.dbf"));  // nothing to open: no error
}

// A table whose header disagrees with its size is refused by name before
// anything writes to it: no flag cleared, no index deleted, no pack (which
// would drop the records past the count), and a 0-byte file stays 0 bytes.
TEST_F(IndexRebuildTest, DamagedTablesAreRefusedAndLeftUntouched) {
  // The index and the deleted row mean a careless pack or remove would visibly change the files.
  rebuild("Gestiuni.dbf", {"IDGEST"});
  run("DELETE FROM \"" + table("Gestiuni.dbf") + "\" WHERE IDGEST=2");
  // The database is closed so the header bytes can be edited directly.
  db.reset();
  QFile file(data + "/Gestiuni.dbf");
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.seek(4));
  // This writes the little-endian record count at offset 4 as 5, while the file holds 6 records.
  ASSERT_EQ(file.write(QByteArray("\x05\x00\x00\x00", 4)), 4);  // one record fewer than the file holds
  file.close();
  QFile empty(data + "/CapNote.dbf");
  ASSERT_TRUE(empty.open(QIODevice::WriteOnly | QIODevice::Truncate));
  empty.close();
  // The snapshot is taken before reopening, so any write made by the refused steps shows up in the
  // comparison.
  const auto before = snapshot();
  db = std::make_unique<Database>(data);
  // The Query and TableObject are recreated because the old ones were bound to the destroyed
  // database.
  ownedQuery = std::make_unique<Query>(*db);
  ownedTableObject = std::make_unique<TableObject>(*db);
  for (const char* name : {"Gestiuni.dbf", "CapNote.dbf"}) {
    SCOPED_TRACE(name);
    // Both the index removal and the rebuild must throw a StoreError that names the table.
    for (const std::function<void()>& step : std::vector<std::function<void()>>{
             [&] { app::removeProductionIndex(*db, table(name)); }, [&] { rebuild(name, {"IDGEST"}); }}) {
      try {
        step();
        ADD_FAILURE() << "accepted";
      } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
      }
    }
  }
  EXPECT_EQ(snapshot(), before);
}

TEST_F(IndexRebuildTest, EmptyColumnListOnlyPacks) {
  rebuild("CapNote.dbf", {});
  // With no columns, no tag is created, so the flag stays 0 and no index file appears.
  EXPECT_EQ(indexFlag(data + "/CapNote.dbf"), 0);
  EXPECT_FALSE(QFileInfo::exists(data + "/CapNote.mdx"));
}

TEST_F(IndexRebuildTest, UnknownColumnGivesFalse) {
  EXPECT_FALSE(app::createIndex(query(), table("Gestiuni.dbf"), "NOPE"));
  // A known column succeeds after the unknown one was refused.
  EXPECT_TRUE(app::createIndex(query(), table("Gestiuni.dbf"), "IDGEST"));
}

TEST_F(IndexRebuildTest, MissingTableIsReportedAndSkipped) {
  QFile::remove(data + "/Note.dbf");
  rebuild("Note.dbf", {"IDNOTA", "IDCAP"});
  // A missing table is reported once through the callback, with no exception.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], "Fisierul " + table("Note.dbf") + " nu exista!\r\nObligatoriu RESTAURATI !");
}

TEST_F(IndexRebuildTest, PackFailsWhileTheTableIsOpenElsewhere) {
  TableObject other(*db);
  other.open(table("Gestiuni.dbf"));
  // The second TableObject holds the table open, so the pack throws. The fixture's TableObject is
  // left closed afterwards.
  EXPECT_THROW(app::packTable(tableObject(), table("Gestiuni.dbf")), StoreError);
  EXPECT_FALSE(tableObject().isOpen());
}

}  // namespace
}  // namespace store::testing
