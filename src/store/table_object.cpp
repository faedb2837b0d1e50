// TableObject: append, post and pack over one open table.
#include "store/table_object.h"

#include <QDir>

#include "store/codepage.h"
#include "store/error.h"

namespace store {

// The table is loaded and locked before path_ and exclusive_ are set, so if either call throws the
// object stays closed and close() will not release a lock that was never taken.
void TableObject::open(const QString& path, bool exclusive) {
  // Releases any table held before and drops its unposted record.
  close();
  database_.table(path);  // fails for a missing or damaged table
  database_.acquire(path, exclusive);
  path_ = path;
  exclusive_ = exclusive;
}

void TableObject::close() {
  // An empty path_ marks the closed state, so closing twice does nothing.
  if (path_.isEmpty()) return;
  database_.release(path_, exclusive_);
  path_.clear();
  exclusive_ = false;
  // A record started with append() but not yet posted is discarded.
  pending_.reset();
}

dbase::DbfTable& TableObject::table() {
  if (path_.isEmpty()) throw StoreError("the table is not open");
  return database_.table(path_);
}

// Starts a record with one Value per field of the table, each Null by default, and replaces any
// record not yet posted.
void TableObject::append() { pending_.emplace(table().fields().size()); }

void TableObject::setValue(std::string_view column, const Value& value) {
  if (!pending_) throw StoreError("no record is being appended to " + QDir::toNativeSeparators(path_).toStdString());
  // Column names are resolved through the open table, and a negative index means the table has no
  // such field.
  int field = table().fieldIndex(column);
  if (field < 0)
    throw StoreError("unknown column " + std::string(column) + " in " + QDir::toNativeSeparators(path_).toStdString());
  (*pending_)[static_cast<size_t>(field)] = value;
}

// Value::text takes the bytes returned by encode, not the QString itself.
void TableObject::setText(std::string_view column, const QString& text) { setValue(column, Value::text(encode(text))); }

// The number is in ten-thousandths, so 12.5 is passed as 125000.
void TableObject::setNumber(std::string_view column, int64_t tenThousandths) {
  setValue(column, Value::number(tenThousandths));
}

void TableObject::post() {
  if (!pending_) throw StoreError("no record is being appended to " + QDir::toNativeSeparators(path_).toStdString());
  std::vector<std::vector<Value>> rows(1);
  rows.front() = std::move(*pending_);
  // pending_ is cleared before insertRows, so the record is gone even when the insert throws.
  pending_.reset();
  database_.insertRows(path_, std::move(rows));
}

void TableObject::pack() {
  // Packing needs the table opened exclusively and no transaction in progress, and both are
  // checked before the table is touched.
  if (!exclusive_)
    throw StoreError("packing needs the table opened exclusively: " + QDir::toNativeSeparators(path_).toStdString());
  if (database_.inTransaction()) throw StoreError("a table cannot be packed inside a transaction");
  table().pack();
}

}  // namespace store
