// The receipts centralizer's data, without widgets: for one calendar month,
// the value received per day, unit and document from the entries that
// receipt notes put into the ledger, and the month's total.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "app/statements.h"
#include "store/database.h"
#include "store/query.h"

namespace reports {

class ReceiptsCentralizer {
 public:
  explicit ReceiptsCentralizer(store::Database& database);
  ReceiptsCentralizer(const ReceiptsCentralizer&) = delete;
  ReceiptsCentralizer& operator=(const ReceiptsCentralizer&) = delete;

  app::Statements& statements() { return statements_; }

  // For the month `day` falls in: the rows closed, the month's receipt
  // entries counted through the statements and, only when there are any, the rows
  // opened on them and their value summed.
  void build(const QDate& day);

  // The rows stay closed for a month without receipts.
  bool isOpen() const { return rows_.isOpen(); }
  // REQUIRES: isOpen().
  store::sql::ResultSet& rows() { return rows_.rows(); }
  bool empty() { return !isOpen() || rows().isEmpty(); }
  // The month's total value (0 without receipts).
  int64_t total() const { return total_; }

  void close() { rows_.close(); }

 private:
  app::Statements statements_;
  store::Query rows_;
  int64_t total_ = 0;
};

}  // namespace reports
