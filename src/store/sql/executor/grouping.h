// The groups a SELECT's tuples fall into: what dense grouping and hash
// grouping both give, and what the aggregates and the result rows read.
#pragma once

#include <cstdint>
#include <vector>

namespace store::sql {

// Groups are numbered in the order their first tuples come.
struct Grouping {
  std::vector<uint32_t> groupOf;     // per tuple
  std::vector<uint32_t> firstTuple;  // per group: the tuple its row is made from

  uint32_t count() const { return uint32_t(firstTuple.size()); }
};

}  // namespace store::sql
