// Typed comparison of tuples by their ORDER BY columns.
#include "store/sql/executor/typed_order.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include "store/radix_sort.h"

namespace store::sql {

namespace {

// Ranking costs a sort of the whole dictionary; beyond this many entries
// per compared tuple, texts are compared directly instead.
constexpr size_t kRankedEntriesPerTuple = 4;

// Returns -1, 0 or 1 and uses only operator<.
template <typename T>
int threeWay(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

// An ORDER BY item either has its own expression or, when item.expr is null, refers to result
// column item.output. Either way it must be a plain column, or the result is nullopt.
std::optional<std::vector<TypedOrder::SortColumn>> TypedOrder::columnsOf(const BoundSelect& select) {
  std::vector<SortColumn> columns;
  for (const BoundOrder& item : select.orderBy) {
    const BoundExpr* column = item.expr ? item.expr.get() : select.outputs[item.output].expr.get();
    if (!column->isColumn()) return std::nullopt;
    // The column's type and data come from the image of the table the column belongs to.
    const dbase::TableImage& image = *select.tables[column->table].image;
    columns.push_back({column->table, column->field, image.fields[column->field].type,
                       image.columns[column->field].get(), item.descending});
  }
  return columns;
}

std::optional<TypedOrder> TypedOrder::of(const BoundSelect& select, size_t entries) {
  std::optional<std::vector<SortColumn>> columns = columnsOf(select);
  if (!columns) return std::nullopt;
  return over(*columns, entries);
}

// Builds one Key per sort column. A text key gets a rank table when its dictionary is already
// ranked, or when it has at most 4 × entries + 1024 entries. For example, with 100 entries the
// limit is 1424, so an unranked dictionary of 2000 texts is compared text by text instead.
TypedOrder TypedOrder::over(const std::vector<SortColumn>& columns, size_t entries) {
  TypedOrder order;
  for (const SortColumn& column : columns) {
    const dbase::Column& data = *column.column;
    Key key;
    key.table = column.table;
    key.type = column.type;
    key.descending = column.descending;
    switch (key.type) {
      case 'C': {
        key.codes = data.codes.data();
        key.dictionary = data.dictionary.get();
        if (key.dictionary->ranked() || key.dictionary->size() <= kRankedEntriesPerTuple * entries + 1024)
          key.rank = &key.dictionary->ranks();
        break;
      }
      // Any type other than 'C' or 'D' is read as numbers.
      case 'D': key.dates = data.dates.data(); break;
      default: key.numbers = data.numbers.data(); break;
    }
    order.keys_.push_back(key);
  }
  return order;
}

// Exactly one of numbers, dates or codes is set, according to the key's type. Equal codes mean
// equal texts, so that case skips both rank and text lookup. Comparing the texts directly yields
// the sign of QString-style compare, which threeWay then reduces to -1, 0 or 1.
int TypedOrder::compare(const Key& key, uint32_t rowA, uint32_t rowB) const {
  if (key.numbers) return threeWay(key.numbers[rowA], key.numbers[rowB]);
  if (key.dates) return threeWay(key.dates[rowA], key.dates[rowB]);
  uint32_t a = key.codes[rowA], b = key.codes[rowB];
  if (a == b) return 0;
  if (key.rank) return threeWay((*key.rank)[a], (*key.rank)[b]);
  return threeWay(key.dictionary->text(a).compare(key.dictionary->text(b)), 0);
}

// The first key on which two tuples differ decides, and a descending key flips the answer. Tuples
// equal on every key are not less, so a stable sort leaves them in their input order.
bool TypedOrder::less(const Tuples& tuples, uint32_t a, uint32_t b) const {
  for (const Key& key : keys_) {
    const std::vector<uint32_t>& rows = tuples.rows[key.table];
    int order = compare(key, rows[a], rows[b]);
    if (order != 0) return key.descending ? order > 0 : order < 0;
  }
  return false;
}

// Returns false, with positions untouched, when the keys together need more than 64 bits; the
// caller then has to sort some other way. For example, a first key spanning 0..1000 needs 10 bits
// and a second spanning 0..5 needs 3, so each packed value is (a-low)<<3 | (b-low).
bool TypedOrder::sortPacked(const std::vector<int64_t>& gathered, size_t width,
                            std::vector<uint32_t>& positions) const {
  // Each key's values, less the smallest (from the largest when descending),
  // take as many bits as their spread needs; keys that fit in 64 bits
  // together become one integer whose order is the ORDER BY order.
  const size_t n = positions.size();
  // Fewer than two entries are already in order.
  if (n < 2) return true;
  std::vector<uint64_t> lowest(width), spread(width);
  std::vector<int> keyBits(width);
  int bits = 0;
  for (size_t k = 0; k < width; ++k) {
    int64_t low = gathered[k], high = gathered[k];
    for (size_t i = 1; i < n; ++i) {
      low = std::min(low, gathered[i * width + k]);
      high = std::max(high, gathered[i * width + k]);
    }
    lowest[k] = uint64_t(low);
    // The spread is computed in unsigned arithmetic, so a range from a large negative value to a
    // large positive one does not overflow.
    spread[k] = uint64_t(high) - uint64_t(low);
    keyBits[k] = std::bit_width(spread[k]);
    bits += keyBits[k];
    // Stops as soon as the running total of bits passes 64, before any packing has been done.
    if (bits > 64) return false;
  }
  struct Packed {
    uint64_t key;
    uint32_t position;
  };
  std::vector<Packed> packed(n);
  for (size_t i = 0; i < n; ++i) {
    uint64_t key = 0;
    for (size_t k = 0; k < width; ++k) {
      const uint64_t offset = uint64_t(gathered[i * width + k]) - lowest[k];
      // A shift by 64 would be undefined behaviour. A key that needs 64 bits can only be the sole
      // key with any bits, so the packed value is simply replaced by it. A descending key stores
      // spread - offset, which puts larger values first.
      key = (keyBits[k] == 64 ? 0 : key << keyBits[k]) | (keys_[k].descending ? spread[k] - offset : offset);
    }
    packed[i] = {key, positions[i]};
  }
  // Entries are ordered by the packed integer alone; each entry's position travels with its key.
  stableRadixSort(packed, [](const Packed& entry) { return entry.key; });
  for (size_t i = 0; i < n; ++i) positions[i] = packed[i].position;
  return true;
}

// tupleOfEntry is indexed by position in entries, the same way as entries itself, and gives the
// tuple whose rows hold that entry's records.
void TypedOrder::sortByTuples(const Tuples& tuples, std::vector<uint32_t>& entries,
                              const std::vector<uint32_t>& tupleOfEntry) const {
  size_t n = entries.size();
  std::vector<uint32_t> positions(n);
  std::iota(positions.begin(), positions.end(), 0u);
  // The keys count as integral when each one is a number key, a date key, or a text key that has
  // ranks. An unranked text key forces the comparator path.
  bool integral = std::all_of(keys_.begin(), keys_.end(),
                              [](const Key& key) { return key.codes == nullptr || key.rank != nullptr; });
  if (!integral) {
    // stable_sort keeps entries that are equal on every key in their input order.
    std::stable_sort(positions.begin(), positions.end(),
                     [&](uint32_t a, uint32_t b) { return less(tuples, tupleOfEntry[a], tupleOfEntry[b]); });
  } else {
    // Gather each entry's keys into one compact array first: the records
    // are scattered over the table, and the sort compares each many times.
    size_t width = keys_.size();
    // Laid out row-major: entry i's keys sit at i*width through i*width+width-1.
    std::vector<int64_t> gathered(n * width);
    for (size_t k = 0; k < width; ++k) {
      const Key& key = keys_[k];
      const uint32_t* rows = tuples.rows[key.table].data();
      for (size_t i = 0; i < n; ++i) {
        uint32_t row = rows[tupleOfEntry[i]];
        if (key.numbers) gathered[i * width + k] = key.numbers[row];
        else if (key.dates) gathered[i * width + k] = key.dates[row];
        else gathered[i * width + k] = (*key.rank)[key.codes[row]];
      }
    }
    // When the packed form does not fit in 64 bits, the gathered rows are compared key by key
    // instead, with the descending keys flipped.
    if (!sortPacked(gathered, width, positions)) {
      std::stable_sort(positions.begin(), positions.end(), [&](uint32_t a, uint32_t b) {
        const int64_t* x = &gathered[a * width];
        const int64_t* y = &gathered[b * width];
        for (size_t k = 0; k < width; ++k) {
          if (x[k] == y[k]) continue;
          return keys_[k].descending ? x[k] > y[k] : x[k] < y[k];
        }
        return false;
      });
    }
  }
  std::vector<uint32_t> sorted(n);
  // positions now lists the original indexes in sorted order.
  for (size_t i = 0; i < n; ++i) sorted[i] = entries[positions[i]];
  entries = std::move(sorted);
}

}  // namespace store::sql
