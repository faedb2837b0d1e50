// What a result set reads of its rows, however they are kept: computed and
// held (HeldRows), or read in place from one table's image (TableView).
// The result set keeps the cursor, the column names, locate and the filter
// expression on top of this one contract.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "store/coded_rows.h"
#include "store/value.h"

namespace store::sql {

class ResultRows {
 public:
  virtual ~ResultRows() = default;

  virtual uint32_t rowCount() const = 0;
  // Row `row` (counted as the rows are kept) of result column `column`.
  virtual Value cell(uint32_t row, int column) const = 0;
  // The rows, ascending, whose value of result column `column` passes.
  virtual std::vector<uint32_t> rowsPassing(int column, const std::function<bool(const Value&)>& passes) const = 0;
  // Puts `rows` (ascending) into the result's order.
  virtual void putInOrder(std::vector<uint32_t>& rows) const = 0;
  // Hands over every row, in the result's order, as a batch without
  // copying, and leaves none; nullopt when the rows are not kept as one.
  virtual std::optional<CodedRows> handOver() { return std::nullopt; }
};

}  // namespace store::sql
