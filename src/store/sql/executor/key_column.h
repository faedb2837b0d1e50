// One column's values as the words of a hash key (GroupTable): a text's
// dictionary code, a number, a Julian day. Equal values of one column give
// equal words without building a Value.
#pragma once

#include <cstdint>

#include "store/dbase/table_image.h"

namespace store::sql {

struct KeyColumn {
  const uint32_t* codes = nullptr;
  const int64_t* numbers = nullptr;
  const int32_t* dates = nullptr;

  static KeyColumn of(const dbase::TableImage& image, int field) {
    const dbase::Column& data = *image.columns[field];
    switch (image.fields[field].type) {
      case 'C': return {data.codes.data(), nullptr, nullptr};
      case 'D': return {nullptr, nullptr, data.dates.data()};
      default: return {nullptr, data.numbers.data(), nullptr};
    }
  }
  uint64_t at(uint32_t record) const {
    return codes ? codes[record] : dates ? uint64_t(int64_t(dates[record])) : uint64_t(numbers[record]);
  }
};

}  // namespace store::sql
