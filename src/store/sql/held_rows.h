// The rows a SELECT computed, held in memory in the result's order: values,
// and texts of the tables' own columns as codes of their dictionaries
// (CodedRows).
#pragma once

#include "store/sql/result_rows.h"

namespace store::sql {

class HeldRows final : public ResultRows {
 public:
  explicit HeldRows(CodedRows rows) : rows_(std::move(rows)) {}

  uint32_t rowCount() const override { return uint32_t(rows_.rowCount()); }
  Value cell(uint32_t row, int column) const override { return rows_.value(row, size_t(column)); }
  std::vector<uint32_t> rowsPassing(int column, const std::function<bool(const Value&)>& passes) const override;
  void putInOrder(std::vector<uint32_t>&) const override {}  // held in order already
  std::optional<CodedRows> handOver() override;

 private:
  CodedRows rows_;
};

}  // namespace store::sql
