// The in-memory catalog of the SQL engine's tests.
#include "fake_catalog.h"

#include "store/decimal.h"
#include "store/error.h"

namespace store::sql::testing {

namespace {

// Lower-cases the path and turns backslashes into slashes, so "C:\Data\T.dbf" and "c:/data/t.dbf"
// reach the same table.
QString keyOf(const QString& path) {
  QString key = path.toLower();
  key.replace('\\', '/');
  return key;
}

}  // namespace

// Width and decimals are stored as uint8_t, so callers keep them within 0..255.
dbase::Field field(const char* name, char type, int width, int decimals) {
  dbase::Field f;
  f.name = name;
  f.type = type;
  f.width = uint8_t(width);
  f.decimals = uint8_t(decimals);
  return f;
}

// Offsets start at 1 and grow by each width: fields of widths 10, 4 and 10 get offsets 1, 11 and
// 15. Each field gets one column, and a CHAR field's column also gets a text dictionary. A table
// already under the same key is replaced.
dbase::TableImage& FakeCatalog::addTable(const QString& path, dbase::FieldList fields) {
  auto image = std::make_unique<dbase::TableImage>();
  uint32_t offset = 1;
  for (dbase::Field& f : fields) {
    f.offset = offset;
    offset += f.width;
    auto column = std::make_shared<dbase::Column>();
    if (f.type == 'C') column->dictionary = std::make_shared<dbase::TextDictionary>();
    image->columns.push_back(std::move(column));
  }
  image->fields = std::move(fields);
  // The reference is taken before the move; the map then owns the image through the unique_ptr,
  // whose target does not move, so the returned reference stays valid.
  dbase::TableImage& result = *image;
  tables_[keyOf(path)] = std::move(image);
  return result;
}

bool FakeCatalog::hasTable(const QString& path) const { return tables_.count(keyOf(path)) != 0; }

dbase::TableImage& FakeCatalog::table(const QString& path) {
  auto found = tables_.find(keyOf(path));
  if (found == tables_.end()) throw StoreError("table \"" + path.toStdString() + "\" does not exist");
  return *found->second;
}

const dbase::TableImage& FakeCatalog::image(const QString& path) { return table(path); }

// The duplicate test uses the normalised key, so a path differing only in letter case or slashes
// counts as existing.
void FakeCatalog::createTable(const QString& path, const dbase::FieldList& fields) {
  if (hasTable(path)) throw StoreError("table \"" + path.toStdString() + "\" exists already");
  addTable(path, fields);
}

// Only checks that the column exists; no index is built, and the tag is just recorded for tests to
// read.
void FakeCatalog::createIndex(const std::string& tag, const QString& path, const std::string& column) {
  if (table(path).fieldIndex(column) < 0) throw StoreError("no column " + column);
  indexes.push_back(tag + " on " + column);
}

// Null passes unchanged. A CHAR value must be text no longer than the width; trailing spaces are
// then dropped ("AB  " gives "AB", all spaces give empty text). Other non-date types are rounded
// to the field's decimals, and the integer digits must fit in the width less the point and
// decimals and less a minus sign. For example, width 10 with 2 decimals leaves 7 digits, or 6 when
// negative.
Value FakeCatalog::fitted(const dbase::TableImage& image, int field, const Value& value) const {
  const dbase::Field& f = image.fields[field];
  if (value.isNull()) return value;
  // Declared as returning Value so it can stand in return statements and the conditional below; it
  // always throws.
  auto misfit = [&]() -> Value { throw StoreError("value does not fit column " + f.name); };
  switch (f.type) {
    case 'C':
      if (value.kind() != Value::Kind::Text || value.asText().size() > f.width) return misfit();
      return Value::text(value.asText().substr(0, value.asText().find_last_not_of(' ') + 1));
    case 'D': return value.kind() == Value::Kind::Date ? value : misfit();
    default: {
      if (value.kind() != Value::Kind::Number) return misfit();
      int64_t rounded = decimal::roundTo(value.asNumber(), f.decimals);
      int room = f.width - (f.decimals > 0 ? f.decimals + 1 : 0) - (rounded < 0 ? 1 : 0);
      if (decimal::integerDigits(rounded) > room) return misfit();
      return Value::number(rounded);
    }
  }
}

// writeCalls counts the call even when it throws. Every non-coded cell is fitted in place before
// appendRows, so a misfit throws before any row is appended.
void FakeCatalog::insertRows(const QString& path, CodedRows rows) {
  dbase::TableImage& image = table(path);
  ++writeCalls;
  if (rows.rowCount() > 0 && rows.width() != image.fields.size()) throw StoreError("row of the wrong size");
  for (size_t r = 0; r < rows.rowCount(); ++r)
    for (size_t f = 0; f < rows.width(); ++f) {
      if (rows.coded(f)) continue;  // codes are texts of a dictionary, already as the image keeps them
      // cellOf maps a field to its position among the plain cells.
      Value& cell = rows.cells().row(r)[rows.cellOf(f)];
      cell = fitted(image, int(f), cell);
    }
  image.appendRows(rows);
}

// Fits every assignment before writing any of them, so a misfit leaves the image unchanged.
void FakeCatalog::updateRows(const QString& path, std::vector<dbase::RowChange> changes) {
  dbase::TableImage& image = table(path);
  ++writeCalls;
  std::vector<dbase::RowChange> fitted = std::move(changes);
  for (dbase::RowChange& change : fitted)
    for (auto& [field, value] : change.assignments) value = this->fitted(image, field, value);
  for (const dbase::RowChange& change : fitted)
    for (const auto& [field, value] : change.assignments) image.setValue(change.row, field, value);
}

// Rows are only flagged as deleted, not removed, and no value is fitted.
void FakeCatalog::deleteRows(const QString& path, const std::vector<uint32_t>& rows) {
  dbase::TableImage& image = table(path);
  ++writeCalls;
  for (uint32_t row : rows) image.setDeleted(row, true);
}

}  // namespace store::sql::testing
