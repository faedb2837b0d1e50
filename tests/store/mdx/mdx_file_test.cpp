// MdxFile end to end: the files it writes are read back by index_dump
// (libdbd-xbase-perl) and by our own checking walk, after whole builds and
// after thousands of journaled single-key changes.
#include "store/mdx/mdx_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>

#include "mdx_test_support.h"
#include "store/error.h"
#include "store/mdx/mdx_layout.h"

namespace store::mdx {
namespace {

using namespace store::mdx::testing;

// The three indexed fields: an amount, a date and a text. Every LedgerModel row holds one value
// for each, and the ledger tests build one tag per field named after it.
const dbase::Field* const kFields[] = {&kAmountField, &kDateField, &kTextField};

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

uint16_t u16At(const QByteArray& bytes, int at) {
  return getU16(std::string_view(bytes.constData(), bytes.size()), at);
}
uint32_t u32At(const QByteArray& bytes, int at) {
  return getU32(std::string_view(bytes.constData(), bytes.size()), at);
}

// Records with one value per indexed field, changed at random the way a
// ledger is: rows appended, deleted, edited.
class LedgerModel {
 public:
  explicit LedgerModel(uint32_t seed) : random_(seed) {}

  std::vector<KeyEntry> entries(const dbase::Field& field) const {
    std::vector<KeyEntry> out;
    // rows_ is ordered by record, so entries come out in ascending record order. at() throws if a
    // row lacks the field's value.
    for (const auto& [record, values] : rows_) out.push_back({values.at(field.name), record});
    return out;
  }
  std::vector<MdxFile::TagSpec> specs() const {
    std::vector<MdxFile::TagSpec> out;
    // Each tag spec uses the field name as the tag name, giving one tag per field in kFields
    // order.
    for (const dbase::Field* field : kFields) out.push_back({field->name, *field, entries(*field)});
    return out;
  }

  void append(int count) {
    for (int i = 0; i < count; ++i) addRow();
  }

  // One random change, told to the index through `insert` and `remove`.
  void change(MdxFile& index) {
    // Out of 100, a roll below 45 appends a row, 45 to 79 deletes one, and 80 to 99 edits one
    // field. With no live rows it always appends, because the other two need a row to pick.
    const unsigned dice = random_() % 100;
    if (dice < 45 || live_.empty()) {
      const uint32_t record = addRow();
      for (const dbase::Field* field : kFields) index.insert(field->name, *field, {rows_[record][field->name], record});
    } else if (dice < 80) {
      const size_t slot = random_() % live_.size();
      const uint32_t record = live_[slot];
      // The index is told with the old values before the row leaves rows_, since remove needs the
      // exact key and record.
      for (const dbase::Field* field : kFields) index.remove(field->name, *field, {rows_[record][field->name], record});
      // Overwrites the slot with the last live record and pops it, removing in constant time;
      // nothing here depends on the order of live_.
      live_[slot] = live_.back();
      live_.pop_back();
      rows_.erase(record);
    } else {
      const uint32_t record = live_[random_() % live_.size()];
      const dbase::Field& field = *kFields[random_() % 3];
      Value& value = rows_[record][field.name];
      // The old key is removed before the value is replaced, and only then is the new key
      // inserted.
      index.remove(field.name, field, {value, record});
      value = randomValue(field, random_);
      index.insert(field.name, field, {value, record});
    }
  }

 private:
  uint32_t addRow() {
    const uint32_t record = nextRecord_++;
    for (const dbase::Field* field : kFields) rows_[record][field->name] = randomValue(*field, random_);
    live_.push_back(record);
    return record;
  }

  std::mt19937 random_;
  // Starts at 1 and only ever grows, so record numbers are never reused; insert refuses record 0.
  uint32_t nextRecord_ = 1;
  std::map<uint32_t, std::map<std::string, Value>> rows_;
  // The records still present, kept apart from rows_ so one can be picked by position.
  std::vector<uint32_t> live_;
};

class MdxFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }

  // Every tag read back by scanTag and by index_dump equals `model`'s rows;
  // without index_dump the test is marked skipped once our own walk passed.
  void expectTagsHold(const LedgerModel& model) {
    MdxFile index(journal, path);
    for (const dbase::Field* field : kFields) {
      SCOPED_TRACE(field->name);
      // The items built by expectedItems from the model are compared whole with what scanTag reads
      // from a newly opened file.
      const std::vector<IndexItem> expected = expectedItems(*field, model.entries(*field));
      EXPECT_EQ(index.scanTag(field->name), expected);
      if (!indexDumpAvailable()) GTEST_SKIP() << "index_dump (libdbd-xbase-perl) is not installed";
      std::string failure;
      const auto dumped = indexDump(path, field->name, KeyCodec(*field).keyLength(), failure);
      ASSERT_TRUE(dumped.has_value()) << failure;
      EXPECT_EQ(dumped->size(), expected.size());
      EXPECT_TRUE(*dumped == expected) << "index_dump shows the tag differently";
    }
  }

  // Declared first so it is built before path and journal, which both take their folder from it.
  QTemporaryDir dir;
  QString path = dir.filePath("GESTIUNI.mdx");
  journal::Journal journal{dir.path()};
};

TEST_F(MdxFileTest, CreateWritesAnEmptyProductionIndex) {
  MdxFile::create(journal, path, "GESTIUNI");
  const QByteArray bytes = readAll(path);
  // Pins the new file's exact size and header bytes, then checks that it opens with no tags.
  ASSERT_EQ(bytes.size(), 2048);
  EXPECT_EQ(bytes[header::kVersion], 2);
  EXPECT_EQ(bytes.mid(header::kTableName, 16), QByteArray("GESTIUNI\0\0\0\0\0\0\0\0", 16));
  EXPECT_EQ(u16At(bytes, 20), 2);
  EXPECT_EQ(u16At(bytes, 22), 1024);
  EXPECT_EQ(bytes[24], 1);
  EXPECT_EQ(bytes[25], 48);
  EXPECT_EQ(bytes[26], 32);
  EXPECT_EQ(bytes[28], 0);
  EXPECT_EQ(bytes[31], 0x1B);
  EXPECT_EQ(u32At(bytes, header::kPageCount), 4u);
  EXPECT_EQ(u32At(bytes, header::kFirstFreePage), 0u);
  EXPECT_TRUE(MdxFile(journal, path).tagNames().empty());
  if (indexDumpAvailable()) {
    EXPECT_TRUE(indexDumpTags(path).isEmpty());
  }
}

TEST_F(MdxFileTest, CreationAndReplacementAreUndoneWithTheTransaction) {
  journal.begin();
  // A file created inside a transaction exists at once, and the rollback removes it again.
  MdxFile::create(journal, path, "GESTIUNI");
  EXPECT_TRUE(QFile::exists(path));
  journal.rollback();
  EXPECT_FALSE(QFile::exists(path));

  // An existing file with tag OLD is written outside any transaction. Calling create over it
  // inside a transaction must empty it, and the rollback must bring OLD back.
  MdxFile::writeWhole(path, "GESTIUNI", {{"OLD", kDateField, {}}});
  journal.begin();
  MdxFile::create(journal, path, "GESTIUNI");
  EXPECT_TRUE(MdxFile(journal, path).tagNames().empty());
  journal.rollback();
  EXPECT_EQ(MdxFile(journal, path).tagNames(), std::vector<std::string>({"OLD"}));
}

// Tag table entries must form a binary search tree by name from tag 1, with
// parent links back, whatever order the tags were added in.
TEST_F(MdxFileTest, TagTableStaysANameTreeForAnyOrder) {
  // The orders are mixed, wholly ascending, wholly descending, and middle-first.
  const std::vector<std::vector<std::string>> orders = {
      {"IDGEST", "CANTIN", "PRODUS", "DATA", "GESTIUNE", "ZZ", "A"},
      {"A", "B", "C", "D", "E"},
      {"E", "D", "C", "B", "A"},
      {"M", "C", "X", "A", "E", "W", "Z", "D"},
  };
  for (const auto& order : orders) {
    SCOPED_TRACE(order.front());
    QFile::remove(path);
    MdxFile::create(journal, path, "T");
    {
      MdxFile index(journal, path);
      // Each tag gets one key, the number 1 for record 1, and tagNames must list the tags in the
      // order they were added.
      for (const std::string& name : order) index.addTag(name, kAmountField, {{Value::number(1), 1}});
      EXPECT_EQ(index.tagNames(), order);
    }
    const QByteArray bytes = readAll(path);
    // Tag numbers start at 1, so tag n is entry n - 1 of the table.
    auto slot = [&](int number) { return bytes.mid(kTagTableStart + (number - 1) * kTagEntryLength, kTagEntryLength); };
    auto nameOf = [&](int number) {
      const QByteArray name = slot(number).mid(entry::kName, entry::kNameLength);
      // The name field is padded with NUL bytes; the name ends at the first zero byte or at the
      // end of the field.
      return name.left(qstrnlen(name.constData(), name.size()));
    };
    // Walk from tag 1 within (low, high) bounds; every tag must be reached once.
    int reached = 0;
    // Each node must name its parent, and its name must lie strictly between the bounds inherited
    // from its ancestors. The left child takes this name as its upper bound, and the right child
    // takes it as its lower bound.
    std::function<void(int, int, QByteArray, QByteArray)> walk = [&](int number, int parent, QByteArray low,
                                                                     QByteArray high) {
      // A child number of 0 means there is no child.
      if (number == 0) return;
      ++reached;
      const QByteArray name = nameOf(number);
      EXPECT_EQ(slot(number)[entry::kParent], parent) << name.constData();
      EXPECT_TRUE(low.isEmpty() || low < name) << name.constData();
      EXPECT_TRUE(high.isEmpty() || name < high) << name.constData();
      walk(slot(number)[entry::kLeft], number, low, name);
      walk(slot(number)[entry::kRight], number, name, high);
    };
    walk(1, 0, {}, {});
    // A count equal to the number of tags added means no entry is left outside the tree.
    EXPECT_EQ(reached, static_cast<int>(order.size()));
    if (indexDumpAvailable()) {
      EXPECT_EQ(indexDumpTags(path).size(), static_cast<qsizetype>(order.size()));
    }
  }
}

TEST_F(MdxFileTest, AddTagRefusesARepeatedNameAndAFullTable) {
  MdxFile::create(journal, path, "T");
  MdxFile index(journal, path);
  // Names match regardless of case: "cant" is found as "CANT", and adding "CANT" then fails.
  index.addTag("cant", kAmountField, {});
  EXPECT_TRUE(index.hasTag("CANT"));
  EXPECT_THROW(index.addTag("CANT", kAmountField, {}), StoreError);
  // Also refused: a name containing a space, an eleven-letter name, a logical field, and the same
  // value and record given twice.
  EXPECT_THROW(index.addTag("BAD NAME", kAmountField, {}), StoreError);
  EXPECT_THROW(index.addTag("TOOLONGNAME", kAmountField, {}), StoreError);
  EXPECT_THROW(index.addTag("FLAG", dbase::Field{"FLAG", 'L', 1}, {}), StoreError);
  EXPECT_THROW(index.addTag("TWICE", kAmountField, {{Value::number(1), 4}, {Value::number(1), 4}}), StoreError);
  // Adds tags T2 through T followed by kMaxTags; together with CANT this fills the table, which
  // the next line asserts holds 47 entries.
  for (int i = 2; i <= kMaxTags; ++i) index.addTag("T" + std::to_string(i), kDateField, {});
  EXPECT_EQ(index.tagNames().size(), 47u);
  EXPECT_THROW(index.addTag("T48", kDateField, {}), StoreError);
  // The refused addition leaves the file with the same 47 tags when it is reopened.
  EXPECT_EQ(MdxFile(journal, path).tagNames().size(), 47u);
}

TEST_F(MdxFileTest, WholeBuiltTagsReadBackInKeyOrder) {
  LedgerModel model(1);
  model.append(30000);  // three levels for every key type
  std::vector<MdxFile::TagSpec> specs;
  std::mt19937 random(8);
  for (const dbase::Field* field : kFields) {
    std::vector<KeyEntry> shuffled = model.entries(*field);
    // Each tag gets its entries in a different random order, so writeWhole has to sort them
    // itself.
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    specs.push_back({field->name, *field, std::move(shuffled)});
  }
  MdxFile::writeWhole(path, "GESTIUNI", std::move(specs));
  if (indexDumpAvailable()) {
    EXPECT_EQ(indexDumpTags(path), QStringList({"CANT", "DATA", "GESTIUNE"}));
  }
  expectTagsHold(model);
}

TEST_F(MdxFileTest, WriteWholeReplacesAnExistingFile) {
  MdxFile::writeWhole(path, "OLD", {{"OLDTAG", kDateField, {{Value::date(2460325), 1}}}});
  MdxFile::writeWhole(path, "NEW", {{"NEWTAG", kTextField, {{Value::text("X"), 1}}}});
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"GESTIUNI.mdx"}));  // no temporary left
  MdxFile index(journal, path);
  EXPECT_EQ(index.tagNames(), std::vector<std::string>({"NEWTAG"}));
  // The single key "X" comes back padded with spaces to the text field's ten-byte key.
  EXPECT_EQ(index.scanTag("NEWTAG"), (std::vector<IndexItem>{{"X         ", 1}}));
}

TEST_F(MdxFileTest, TagsAddedToAnOpenFileReadBack) {
  LedgerModel model(2);
  model.append(5000);
  MdxFile::create(journal, path, "GESTIUNI");
  // The file is created outside the transaction, so only the tag additions are journaled.
  journal.begin();
  {
    MdxFile index(journal, path);
    for (const dbase::Field* field : kFields) index.addTag(field->name, *field, model.entries(*field));
  }
  journal.commit();
  expectTagsHold(model);
}

TEST_F(MdxFileTest, KeyByKeyChangesKeepEveryTagTrue) {
  LedgerModel model(3);
  model.append(20000);
  MdxFile::writeWhole(path, "GESTIUNI", model.specs());
  // Three rounds of 800 random changes, each in its own transaction on a newly opened index and
  // checked after commit, so later rounds work on a tree that earlier rounds already reshaped.
  for (int batch = 0; batch < 3; ++batch) {
    SCOPED_TRACE(batch);
    journal.begin();
    {
      MdxFile index(journal, path);
      for (int i = 0; i < 800; ++i) model.change(index);
    }
    journal.commit();
    expectTagsHold(model);
  }
}

TEST_F(MdxFileTest, TagGrowsFromEmptyAndShrinksBackToEmpty) {
  MdxFile::create(journal, path, "T");
  MdxFile index(journal, path);
  index.addTag("CANT", kAmountField, {});
  std::map<uint32_t, Value> rows;
  // Both readers must agree with the rows left: nodes emptied on the way are
  // unlinked, and interior nodes may be left with a single child.
  auto expectRows = [&] {
    std::vector<KeyEntry> entries;
    for (const auto& [record, value] : rows) entries.push_back({value, record});
    const std::vector<IndexItem> expected = expectedItems(kAmountField, entries);
    EXPECT_EQ(index.scanTag("CANT"), expected);
    if (!indexDumpAvailable()) return;
    std::string failure;
    const auto dumped = indexDump(path, "CANT", kNumericKeyLength, failure);
    ASSERT_TRUE(dumped.has_value()) << failure;
    EXPECT_TRUE(*dumped == expected);
  };
  // Ascending keys take the append-only split; 9000 of them make three levels.
  for (uint32_t record = 1; record <= 9000; ++record) {
    // The key is the record times 100 ten-thousandths, so each insert is above every key before
    // it.
    rows[record] = Value::number(record * 100);
    index.insert("CANT", kAmountField, {rows[record], record});
  }
  expectRows();
  std::vector<uint32_t> order;
  for (const auto& row : rows) order.push_back(row.first);
  // The removal order is shuffled with a fixed seed, so leaves empty out at random positions.
  std::shuffle(order.begin(), order.end(), std::mt19937(4));
  for (size_t i = 0; i < order.size(); ++i) {
    index.remove("CANT", kAmountField, {rows[order[i]], order[i]});
    rows.erase(order[i]);
    // Checks after the 2000th, 4000th, 6000th and 8000th removals, and again once all 9000 are
    // gone.
    if (i % 2000 == 1999) expectRows();
  }
  expectRows();
  EXPECT_TRUE(rows.empty());
  rows[77] = Value::number(-5);
  // A key inserted into the emptied tag must be found again; the lowercase tag name still finds
  // the tag CANT.
  index.insert("cant", kAmountField, {rows[77], 77});
  expectRows();
}

TEST_F(MdxFileTest, ChangesOfAnAbortedTransactionAreRolledBack) {
  LedgerModel model(5);
  model.append(3000);
  MdxFile::writeWhole(path, "GESTIUNI", model.specs());
  const QByteArray before = readAll(path);
  journal.begin();
  {
    // The changes go to a copy, leaving model as it was. After the rollback the file must match
    // its earlier bytes exactly, with the new tag gone too.
    LedgerModel changed = model;
    MdxFile index(journal, path);
    for (int i = 0; i < 2000; ++i) changed.change(index);
    index.addTag("EXTRA", kDateField, changed.entries(kDateField));
  }
  journal.rollback();
  EXPECT_EQ(readAll(path), before);
}

TEST_F(MdxFileTest, RefusesToWriteAfterTheFileMovedUnderneath) {
  MdxFile::create(journal, path, "T");
  MdxFile index(journal, path);
  index.addTag("CANT", kAmountField, {});
  journal.begin();
  // The tag was added before the transaction, so only these 200 inserts are undone.
  for (uint32_t record = 1; record <= 200; ++record)
    index.insert("CANT", kAmountField, {Value::number(record), record});
  journal.rollback();  // the file shrinks back; `index` still counts the pages it had
  EXPECT_THROW(index.insert("CANT", kAmountField, {Value::number(1), 1}), StoreError);
  EXPECT_TRUE(MdxFile(journal, path).scanTag("CANT").empty());
}

TEST_F(MdxFileTest, ReportsKeysThatAreNotThereOrAlreadyThere) {
  MdxFile::create(journal, path, "T");
  MdxFile index(journal, path);
  index.addTag("DATA", kDateField, {{Value::date(2460325), 1}});
  // Each of these must throw: a key already present, a key not present, a present key under
  // another record, an unknown tag, a field of another type, a value of another kind, and record
  // 0.
  EXPECT_THROW(index.insert("DATA", kDateField, {Value::date(2460325), 1}), StoreError);
  EXPECT_THROW(index.remove("DATA", kDateField, {Value::date(2460326), 1}), StoreError);
  EXPECT_THROW(index.remove("DATA", kDateField, {Value::date(2460325), 2}), StoreError);
  EXPECT_THROW(index.insert("NOSUCH", kDateField, {Value::date(2460325), 2}), StoreError);
  EXPECT_THROW(index.insert("DATA", kAmountField, {Value::number(1), 2}), StoreError);
  EXPECT_THROW(index.insert("DATA", kDateField, {Value::text("x"), 2}), StoreError);
  EXPECT_THROW(index.insert("DATA", kDateField, {Value::date(2460325), 0}), StoreError);
  // The tag still holds its one key after all the refused calls.
  EXPECT_EQ(index.scanTag("DATA").size(), 1u);
}

// One new ledger row must cost a few blocks in the journal, not the tag:
// also when it joins a run of equal keys thousands of leaves long.
TEST_F(MdxFileTest, OneInsertTouchesOnlyAFewBlocks) {
  constexpr uint32_t kRows = 200000;
  std::vector<KeyEntry> units;
  std::vector<KeyEntry> amounts;
  for (uint32_t record = 1; record <= kRows; ++record) {
    // Every third record is MAGAZIE, 66666 of them, and the other 133334 are DEPOZIT, so both
    // values form long runs of equal keys.
    units.push_back({Value::text(record % 3 == 0 ? "MAGAZIE" : "DEPOZIT"), record});
    // Amounts cycle through the whole units 0 to 999, so each amount recurs 200 times.
    amounts.push_back({Value::number(static_cast<int64_t>(record % 1000) * 10000), record});
  }
  MdxFile::writeWhole(path, "GESTIUNI",
                      {{"GESTIUNE", kTextField, std::move(units)}, {"CANT", kAmountField, std::move(amounts)}});
  const int64_t sizeBefore = QFileInfo(path).size();
  for (uint32_t record = kRows + 1; record <= kRows + 3; ++record) {
    journal.begin();
    {
      MdxFile index(journal, path);
      index.insert("GESTIUNE", kTextField, {Value::text("DEPOZIT"), record});
      // 5000000 ten-thousandths is 500 units, a value already held by 200 records, so this insert
      // also joins a run of equal keys.
      index.insert("CANT", kAmountField, {Value::number(5000000), record});
    }
    // Each transaction holds two inserts, and its journal must stay under 10 blocks.
    EXPECT_LT(QFileInfo(journal.path()).size(), 10 * kBlockSize);
    journal.commit();
  }
  // The file may grow by at most 12 blocks across all six inserts.
  EXPECT_LE(QFileInfo(path).size() - sizeBefore, 12 * kBlockSize);
  MdxFile index(journal, path);
  const std::vector<IndexItem> items = index.scanTag("GESTIUNE");
  ASSERT_EQ(items.size(), kRows + 3);
  // The new rows close the DEPOZIT run, just before the MAGAZIE ones.
  const size_t magazie = kRows / 3;
  // items.size() is 200003, so index 200003 - 66666 - 1 = 133336 is the last of the 133337 DEPOZIT
  // items. Equal keys must follow record order for the highest record to land there.
  EXPECT_EQ(items[items.size() - magazie - 1].record, kRows + 3);
  EXPECT_EQ(items[items.size() - magazie].key.substr(0, 7), "MAGAZIE");
}

}  // namespace
}  // namespace store::mdx
