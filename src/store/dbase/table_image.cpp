// The column-wise table image: dictionary, value access, posting lists.
#include "store/dbase/table_image.h"

#include <QByteArrayView>
#include <algorithm>
#include <numeric>

#include "store/coded_rows.h"
#include "store/split_work.h"

namespace store::dbase {

// Sixteen free slots, a power of two as the mask in slotFor needs. The empty text takes code 0
// first, so lastCode_ (0) already names it and intern's fast path matches it from the start.
TextDictionary::TextDictionary() : slots_(16, 0) {
  texts_.emplace_back();
  hashes_.push_back(hashOf({}));
  slots_[slotFor({}, hashes_[0])] = 1;
}

// Folds the high half of the 64-bit std::hash into the low half, so the 32-bit hash kept per code
// still depends on every bit, although slotFor masks only its low bits.
uint32_t TextDictionary::hashOf(std::string_view text) {
  const uint64_t hash = std::hash<std::string_view>{}(text);
  return static_cast<uint32_t>(hash ^ (hash >> 32));
}

// Linear probing from the hash's low bits. The loop always ends because the table is never more
// than half full, so a free slot exists. The stored hash is compared first, so most mismatches
// skip the string comparison.
size_t TextDictionary::slotFor(std::string_view text, uint32_t hash) const {
  const size_t mask = slots_.size() - 1;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const uint32_t entry = slots_[slot];
    if (entry == 0 || (hashes_[entry - 1] == hash && texts_[entry - 1] == text)) return slot;
  }
}

// Doubles the table and re-places every code by its stored hash. Codes are distinct, so no text is
// hashed or compared again.
void TextDictionary::grow() {
  std::vector<uint32_t> larger(slots_.size() * 2, 0);
  const size_t mask = larger.size() - 1;
  for (uint32_t code = 0; code < texts_.size(); ++code) {
    size_t slot = hashes_[code] & mask;
    while (larger[slot] != 0) slot = (slot + 1) & mask;
    larger[slot] = code + 1;
  }
  slots_ = std::move(larger);
}

// Repeats of the last text skip hashing altogether. A new text gets the next code, and `slot` is
// the free slot slotFor found in the current table.
uint32_t TextDictionary::intern(std::string_view text) {
  if (texts_[lastCode_] == text) return lastCode_;
  const uint32_t hash = hashOf(text);
  const size_t slot = slotFor(text, hash);
  if (slots_[slot] != 0) return lastCode_ = slots_[slot] - 1;
  const auto code = static_cast<uint32_t>(texts_.size());
  texts_.emplace_back(text);
  hashes_.push_back(hash);
  slots_[slot] = code + 1;
  // Grows after the insert, because `slot` belongs to the old table. With 16 slots, the ninth text
  // makes 18 > 16, and the table doubles to 32.
  if (2 * texts_.size() > slots_.size()) grow();
  return lastCode_ = code;
}

std::optional<uint32_t> TextDictionary::find(std::string_view text) const {
  const uint32_t entry = slots_[slotFor(text, hashOf(text))];
  if (entry == 0) return std::nullopt;
  return entry - 1;
}

// ranks_ is rebuilt whenever its size differs from the text count, which means after any intern
// that added a text. Example: texts "", "b", "a" sort to codes [0,2,1], so ranks_ is [0,2,1].
const std::vector<uint32_t>& TextDictionary::ranks() const {
  if (ranked()) return ranks_;
  std::vector<uint32_t> byText(texts_.size());
  std::iota(byText.begin(), byText.end(), 0u);
  std::sort(byText.begin(), byText.end(), [&](uint32_t a, uint32_t b) { return texts_[a] < texts_[b]; });
  ranks_.resize(byText.size());
  for (uint32_t position = 0; position < byText.size(); ++position) ranks_[byText[position]] = position;
  return ranks_;
}

// Linear scan in field order, so the first name that matches without regard to case wins.
int TableImage::fieldIndex(std::string_view name) const {
  for (size_t i = 0; i < fields.size(); ++i)
    if (QByteArrayView(fields[i].name).compare(QByteArrayView(name), Qt::CaseInsensitive) == 0)
      return static_cast<int>(i);
  return -1;
}

// Any type other than C, D or L reads `numbers`. Each null sentinel becomes Value::null(), except
// in C columns, which have no null; a blank there is code 0, the empty text.
Value valueOf(char type, const Column& column, uint32_t row) {
  switch (type) {
    case 'C': return Value::text(column.dictionary->text(column.codes[row]));
    case 'D': {
      int32_t day = column.dates[row];
      return day == kNullDate ? Value::null() : Value::date(day);
    }
    case 'L': {
      int64_t flag = column.numbers[row];
      return flag == kNullNumber ? Value::null() : Value::boolean(flag != 0);
    }
    default: {
      int64_t number = column.numbers[row];
      return number == kNullNumber ? Value::null() : Value::number(number);
    }
  }
}

// `field` is used unchecked, so a caller must not pass the -1 that fieldIndex returns for a
// missing name.
Value TableImage::value(uint32_t row, int field) const {
  return valueOf(fields[static_cast<size_t>(field)].type, *columns[static_cast<size_t>(field)], row);
}

// A column is only held elsewhere when its use count is above one. The copy copies the
// dictionary's shared_ptr, so the old and new columns share one dictionary, which only grows.
Column& TableImage::ownColumn(size_t f) {
  if (columns[f].use_count() > 1) columns[f] = std::make_shared<Column>(*columns[f]);
  return *columns[f];
}

const std::vector<uint32_t>& TableImage::rowsWithCode(int field, uint32_t code) const {
  static const std::vector<uint32_t> kNone;
  // Resizing keeps any maps already built. Fields without a map stay null until they are asked
  // for.
  if (postings_.size() != fields.size()) postings_.resize(fields.size());
  auto& postings = postings_[static_cast<size_t>(field)];
  if (!postings) {
    postings = std::make_unique<std::unordered_map<uint32_t, std::vector<uint32_t>>>();
    const auto& codes = columns[static_cast<size_t>(field)]->codes;
    // Rows are pushed in increasing order, so each list starts out ascending. appendRows and
    // setValue keep it that way.
    for (uint32_t row = 0; row < codes.size(); ++row) (*postings)[codes[row]].push_back(row);
  }
  auto found = postings->find(code);
  // An unknown code gets a shared empty list, not a new map entry.
  return found == postings->end() ? kNone : found->second;
}

namespace {

// A text column's value as the dictionary keeps it; anything else (NULL) is
// the empty text. A view, so that interning copies nothing it already holds.
std::string_view textOf(const Value& value) {
  return value.kind() == Value::Kind::Text ? std::string_view(value.asText()) : std::string_view();
}

// A fitted D value as its column stores it.
int32_t storedDate(const Value& value) { return value.kind() == Value::Kind::Date ? value.asDate() : kNullDate; }

// A fitted L, N or F value (field type `type`) as its column stores it.
int64_t storedNumber(char type, const Value& value) {
  if (type == 'L') return value.kind() == Value::Kind::Bool ? (value.asBool() ? 1 : 0) : kNullNumber;
  return value.kind() == Value::Kind::Number ? value.asNumber() : kNullNumber;
}

}  // namespace

void TableImage::appendRows(const CodedRows& rows) {
  const auto first = rowCount();
  const auto count = static_cast<uint32_t>(rows.rowCount());
  // Growing `deleted` first makes rowCount include the new records. `first` keeps the old count,
  // so new record r is row first + r.
  deleted.resize(deleted.size() + count, 0);
  // Field f's values of the new records; each column, its dictionary and its
  // postings are its own, so columns can be filled side by side.
  const auto appendColumn = [&](size_t f) {
    // Appended in place without ownColumn, because a reader never looks past the records it
    // counted.
    Column& column = *columns[f];     // readers of the column stop at their own last record
    const int cell = rows.cellOf(f);  // -1 for a coded column
    switch (fields[f].type) {
      case 'C': {
        // A field whose postings were never built gets none now; rowsWithCode later builds them
        // from the full codes.
        auto* postings = f < postings_.size() ? postings_[f].get() : nullptr;
        const auto append = [&](uint32_t r, uint32_t code) {
          column.codes.push_back(code);
          if (postings) (*postings)[code].push_back(first + r);
        };
        if (const TextCodes* texts = rows.coded(f)) {
          // Each of the batch's texts is looked up once.
          constexpr uint32_t kNotSeen = UINT32_MAX;
          // Maps the batch dictionary's codes to this column's codes. Example: batch codes [3,3,5]
          // call intern twice, not three times.
          std::vector<uint32_t> ownCode(texts->dictionary->size(), kNotSeen);
          for (uint32_t r = 0; r < count; ++r) {
            uint32_t& code = ownCode[texts->codes[r]];
            if (code == kNotSeen) code = column.dictionary->intern(texts->dictionary->text(texts->codes[r]));
            append(r, code);
          }
        } else {
          // Plain values are interned one by one. A run of equal texts is served by intern's
          // lastCode_ check.
          for (uint32_t r = 0; r < count; ++r) append(r, column.dictionary->intern(textOf(rows.cells().row(r)[cell])));
        }
        break;
      }
      case 'D':
        for (uint32_t r = 0; r < count; ++r) column.dates.push_back(storedDate(rows.cells().row(r)[cell]));
        break;
      default:
        for (uint32_t r = 0; r < count; ++r)
          column.numbers.push_back(storedNumber(fields[f].type, rows.cells().row(r)[cell]));
        break;
    }
  };
  // Texts given as values cost most (each is looked up in its dictionary):
  // the columns are dealt to the two cores heaviest first, each to the
  // lighter load.
  std::vector<size_t> byCost(fields.size());
  std::iota(byCost.begin(), byCost.end(), size_t{0});
  // An uncoded C column costs 8 and every other column costs 1, to match the extra dictionary
  // lookup per text.
  const auto cost = [&](size_t f) { return fields[f].type == 'C' && !rows.coded(f) ? 8 : 1; };
  std::stable_sort(byCost.begin(), byCost.end(), [&](size_t a, size_t b) { return cost(a) > cost(b); });
  std::vector<size_t> share[2];
  int load[2] = {0, 0};
  // Greedy split, with ties going to share 0. Example: costs sorted [8,8,1,1] give share 0 {8,1}
  // and share 1 {8,1}, so each load is 9.
  for (size_t f : byCost) {
    const int lighter = load[1] < load[0] ? 1 : 0;
    share[lighter].push_back(f);
    load[lighter] += cost(f);
  }
  // The last argument is 2 only when the batch has at least kWorthASecondThread cells; otherwise
  // it is UINT32_MAX.
  const uint32_t worthAThread = uint64_t(count) * fields.size() >= kWorthASecondThread ? 2 : UINT32_MAX;
  splitInTwo(
      2,
      [&](int, uint32_t begin, uint32_t end) {
        // Each column is in exactly one share, so the two halves never append to the same column
        // or its postings.
        for (uint32_t half = begin; half < end; ++half)
          for (size_t f : share[half]) appendColumn(f);
      },
      worthAThread);
}

void TableImage::setValue(uint32_t row, int field, const Value& value) {
  auto f = static_cast<size_t>(field);
  switch (fields[f].type) {
    case 'C': {
      // Interning comes before the comparison; an unchanged code returns without copying the
      // column.
      uint32_t code = columns[f]->dictionary->intern(textOf(value));
      uint32_t old = columns[f]->codes[row];
      if (old == code) return;
      ownColumn(f).codes[row] = code;
      if (f < postings_.size() && postings_[f]) {
        auto& oldRows = (*postings_[f])[old];
        // The row is always in the old code's list, because the postings cover every record.
        // lower_bound finds it there, and the insert below keeps the new list ascending.
        oldRows.erase(std::lower_bound(oldRows.begin(), oldRows.end(), row));
        auto& newRows = (*postings_[f])[code];
        newRows.insert(std::lower_bound(newRows.begin(), newRows.end(), row), row);
      }
      break;
    }
    case 'D': ownColumn(f).dates[row] = storedDate(value); break;
    default: ownColumn(f).numbers[row] = storedNumber(fields[f].type, value); break;
  }
}

// Only the flag changes. Columns and postings still hold the record until dropDeleted.
void TableImage::setDeleted(uint32_t row, bool isDeleted) { deleted[row] = isDeleted ? 1 : 0; }

void TableImage::dropDeleted() {
  // Compacts in place, keeping rows whose flag is 0. Example: flags [0,1,0] turn [a,b,c] into
  // [a,c]. Empty vectors are skipped, such as the two a column's type does not use, and every
  // vector of a column not yet decoded.
  auto keepLive = [this](auto& values) {
    if (values.empty()) return;
    size_t kept = 0;
    for (size_t row = 0; row < deleted.size(); ++row)
      if (!deleted[row]) values[kept++] = values[row];
    values.resize(kept);
  };
  for (size_t f = 0; f < columns.size(); ++f) {
    // Goes through ownColumn, so result sets holding the column keep the rows they read.
    Column& column = ownColumn(f);
    keepLive(column.numbers);
    keepLive(column.dates);
    keepLive(column.codes);
  }
  // Every record left is live, so the flags become zeros, one per kept record.
  deleted.assign(static_cast<size_t>(std::count(deleted.begin(), deleted.end(), 0)), 0);
  // The maps are dropped and rowsWithCode rebuilds each one on its next use.
  postings_.clear();  // row numbers changed
}

}  // namespace store::dbase
