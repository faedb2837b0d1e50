// One slot per combination of the dictionary codes of some CHAR columns (a
// perfect hash), for grouping records, or telling them apart, by those
// columns without hashing, when the combinations are few enough for an
// array of them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "store/dbase/table_image.h"

namespace store::sql {

struct DenseSlots {
  std::vector<const uint32_t*> codes;  // per column
  std::vector<uint64_t> strides;
  uint64_t count = 1;

  // Nullopt when an array of every combination would cost more than
  // `lookups` lookups save.
  static std::optional<DenseSlots> of(const std::vector<const dbase::Column*>& columns, size_t lookups) {
    constexpr uint64_t kMaxSlots = uint64_t(1) << 22;
    DenseSlots dense;
    for (const dbase::Column* column : columns) {
      dense.strides.push_back(dense.count);
      dense.count *= column->dictionary->size();
      if (dense.count > kMaxSlots || dense.count > 8 * lookups + 4096) return std::nullopt;
      dense.codes.push_back(column->codes.data());
    }
    return dense;
  }
  // The slot of record `record` (of the columns' one table).
  uint64_t of(uint32_t record) const {
    uint64_t slot = 0;
    for (size_t k = 0; k < codes.size(); ++k) slot += codes[k][record] * strides[k];
    return slot;
  }
  // The slot of tuple i, whose record in column k's table is records[k][i].
  uint64_t of(const std::vector<const uint32_t*>& records, size_t i) const {
    uint64_t slot = 0;
    for (size_t k = 0; k < codes.size(); ++k) slot += codes[k][records[k][i]] * strides[k];
    return slot;
  }
};

}  // namespace store::sql
