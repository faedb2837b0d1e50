// The result set: rows held in memory, a cursor over the rows that pass the
// optional filter, and locate.
//
// The cursor behaves as the windows' data sets do: first() and last() set
// bof and eof, a next() or prior() that would run off an end only sets eof
// or bof and leaves the cursor on the last or first row, so the row a loop
// ended on can still be read.
#include "store/sql/result_set.h"

#include <QLocale>
#include <algorithm>
#include <iterator>
#include <numeric>

#include "store/codepage.h"
#include "store/date.h"
#include "store/decimal.h"
#include "store/error.h"
#include "store/sql/held_rows.h"
#include "store/sql/lexer/lexer.h"
#include "store/sql/scalar.h"

namespace store::sql {

namespace {

// Numbers in shortest form, dates dd.MM.yyyy, NULL as "".
QString displayText(const Value& v) {
  // Each kind gets the form asText() and the error messages show; text values hold code-page
  // bytes, so decode() turns them into a QString, and a kind outside the switch falls through to
  // the empty string.
  switch (v.kind()) {
    case Value::Kind::Null: return QString();
    case Value::Kind::Number: return QString::fromStdString(decimal::formatShortest(v.asNumber()));
    case Value::Kind::Float: return QString::number(v.asFloat(), 'g', QLocale::FloatingPointShortest);
    case Value::Kind::Text: return decode(v.asText());
    case Value::Kind::Date: return QString::fromStdString(date::formatDisplay(v.asDate()));
    case Value::Kind::Bool: return v.asBool() ? QStringLiteral("True") : QStringLiteral("False");
  }
  return QString();
}

}  // namespace

// "COLUMN op literal" of setFilter(), the literal kept in the forms a value
// may need to be compared with it.
struct ResultSet::Condition {
  // Index into the result's columns, set by setFilter() through columnIndex(); the filter is only
  // built once that index is found.
  int column = -1;
  ast::BinaryOp op = ast::BinaryOp::Equal;
  bool literalIsText = false;
  std::string text;               // Windows-1250 bytes, when literalIsText
  std::optional<int64_t> number;  // the literal read as a number
  std::optional<int32_t> day;     // the literal read as dd.MM.yyyy

  // order stays empty when the value and literal have no common form, for example NULL, a logical
  // value, a non-numeric text against a number literal, or a date against a literal that is not
  // dd.MM.yyyy; such a row then fails every operator, <> included.
  bool passes(const Value& value) const {
    std::optional<int> order;
    switch (value.kind()) {
      case Value::Kind::Text:
        // A text literal compares bytes with the stored text; a number literal instead parses the
        // stored text as a decimal, so a text column holding "12" passes "COL=12".
        if (literalIsText) order = value.asText().compare(text);
        else if (auto own = decimal::parse(value.asText())) order = own < number ? -1 : own > number ? 1 : 0;
        break;
      case Value::Kind::Number:
      case Value::Kind::Float:
        // compareValues() compares two Numbers exactly and goes through doubles when the value is
        // a Float.
        if (number) order = compareValues(value, Value::number(*number));
        break;
      case Value::Kind::Date:
        // Dates are day numbers, as asDate() reads them with QDate::fromJulianDay, so earlier days
        // compare lower.
        if (day) order = value.asDate() < *day ? -1 : value.asDate() > *day ? 1 : 0;
        break;
      default: break;
    }
    // holds() turns the three-way order into the operator's answer, for example order 1 with >=
    // passes.
    return order && holds(op, *order);
  }
};

ResultSet::ResultSet(std::vector<std::string> columnNames, std::vector<std::vector<Value>> rows)
    : names_(std::move(columnNames)) {
  // Each row is checked for width before its values are moved into the cell store; one wrong row
  // throws, and the constructor then keeps no rows at all.
  CellRows cells(names_.size());
  for (std::vector<Value>& row : rows) {
    if (row.size() != names_.size())
      throw StoreError("a result row has " + std::to_string(row.size()) + " values for " +
                       std::to_string(names_.size()) + " columns");
    std::move(row.begin(), row.end(), cells.appendRow());
  }
  rows_ = std::make_unique<HeldRows>(std::move(cells));
  // Only marks the visible rows as unfound; they are computed on first use of the cursor.
  applyFilter();
}

ResultSet::ResultSet(CodedRows rows, std::vector<std::string> columnNames)
    : names_(std::move(columnNames)), rows_(std::make_unique<HeldRows>(std::move(rows))) {
  applyFilter();
}

ResultSet::ResultSet(std::unique_ptr<TableView> view, std::vector<std::string> columnNames)
    : names_(std::move(columnNames)), rows_(std::move(view)) {
  applyFilter();
}

int ResultSet::columnIndex(std::string_view name) const {
  // Callers mostly spell a column as the statement did: an exact match is
  // looked for first, without folding case character by character.
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return int(i);
  // Second pass folds case byte by byte, reading each byte as a Latin-1 code point, so "amount"
  // finds "AMOUNT"; lengths must match, and with duplicate names the first column wins.
  for (size_t i = 0; i < names_.size(); ++i) {
    const std::string& own = names_[i];
    if (own.size() == name.size() && std::equal(own.begin(), own.end(), name.begin(), [](char a, char b) {
          return QChar::toUpper(char16_t(uint8_t(a))) == QChar::toUpper(char16_t(uint8_t(b)));
        }))
      return int(i);
  }
  return -1;
}

// --- cursor ------------------------------------------------------------------

bool ResultSet::isEmpty() const {
  // Every cursor query starts with findVisible(), so the first one after a new result or filter
  // computes the visible rows.
  findVisible();
  return visible_.empty();
}

int ResultSet::recordCount() const {
  findVisible();
  return int(visible_.size());
}

void ResultSet::first() {
  // When the rows are still unfound, there is nothing to do: findVisible() will put the cursor on
  // the first row with bof set.
  if (!visibleFound_) return;  // finding them puts the cursor on the first
  position_ = 0;
  bof_ = true;
  eof_ = visible_.empty();
}

void ResultSet::last() {
  findVisible();
  // The cursor sits on the last row with eof already true; bof stays false unless there are no
  // rows.
  position_ = visible_.empty() ? 0 : int(visible_.size()) - 1;
  eof_ = true;
  bof_ = visible_.empty();
}

void ResultSet::next() {
  findVisible();
  // With 3 visible rows and the cursor at index 2, next() only sets eof and keeps index 2, so the
  // last row is still readable.
  if (position_ + 1 < int(visible_.size())) {
    ++position_;
    bof_ = eof_ = false;
  } else {
    eof_ = true;
  }
}

void ResultSet::prior() {
  findVisible();
  // At index 0, or with no rows, only bof is set and the position stays.
  if (position_ > 0 && !visible_.empty()) {
    --position_;
    bof_ = eof_ = false;
  } else {
    bof_ = true;
  }
}

bool ResultSet::bof() const {
  findVisible();
  return bof_;
}

bool ResultSet::eof() const {
  findVisible();
  return eof_;
}

int ResultSet::recordNumber() const {
  findVisible();
  return visible_.empty() ? 0 : position_ + 1;
}

// --- values ------------------------------------------------------------------

int ResultSet::indexOf(std::string_view column) const {
  const int index = columnIndex(column);
  if (index < 0) throw StoreError("the result has no column \"" + std::string(column) + "\"");
  return index;
}

// indexOf() throws for an unknown column before current() is asked for a row.
Value ResultSet::value(std::string_view column) const { return current(indexOf(column)); }

Value ResultSet::current(int column) const {
  findVisible();
  if (visible_.empty())
    throw StoreError("the result has no current row to read \"" + names_[size_t(column)] + "\" from");
  // visible_ maps the cursor position to the row number as ResultRows keeps it.
  return rows_->cell(visible_[position_], column);
}

QString ResultSet::asText(std::string_view column) const { return displayText(value(column)); }

int64_t ResultSet::asNumber(std::string_view column) const {
  const int index = indexOf(column);
  return numberOf(current(index), names_[size_t(index)]);
}

int64_t ResultSet::numberOf(const Value& v, std::string_view column) {
  // The lambda is typed to return int64_t so it can stand in return statements, though it always
  // throws.
  auto notANumber = [&]() -> int64_t {
    throw StoreError("column \"" + std::string(column) + "\" holds \"" + displayText(v).toStdString() +
                     "\", not a number");
  };
  switch (v.kind()) {
    // NULL reads as 0, a logical true as one whole unit in the scaled form, and a date is never a
    // number.
    case Value::Kind::Null: return 0;
    case Value::Kind::Number: return v.asNumber();
    case Value::Kind::Float:
      // A Float that decimal::fromDouble() cannot hold as a scaled number is reported as not a
      // number.
      if (auto number = decimal::fromDouble(v.asFloat())) return *number;
      return notANumber();
    case Value::Kind::Text: {
      // A text value that isSqlNull() reports as null reads as 0, like NULL itself.
      if (v.isSqlNull()) return 0;
      if (auto number = decimal::parse(v.asText())) return *number;
      return notANumber();
    }
    case Value::Kind::Bool: return v.asBool() ? decimal::kScale : 0;
    case Value::Kind::Date: break;
  }
  return notANumber();
}

CodedRows ResultSet::takeRows() {
  findVisible();
  // Starts as an empty batch of the right width, for the copying path below.
  CodedRows taken(CellRows(names_.size()));
  // Rows that all pass are visible in the result's order, which is the
  // order held rows are kept in.
  std::optional<CodedRows> whole;
  // Only when no row is filtered out is handOver() tried; if it gives nullopt, or some rows are
  // hidden, each visible row is copied cell by cell in visible_ order.
  if (visible_.size() == rows_->rowCount()) whole = rows_->handOver();
  if (whole) {
    taken = std::move(*whole);
  } else {
    for (uint32_t row : visible_) {
      Value* cells = taken.cells().appendRow();
      for (size_t c = 0; c < names_.size(); ++c) cells[c] = rows_->cell(row, int(c));
    }
  }
  // Empty held rows with the same columns keep rows_ non-null and the names valid; clearing
  // visibleFound_ makes the next use find no rows, so bof and eof are both true.
  rows_ = std::make_unique<HeldRows>(CellRows(names_.size()));
  visibleFound_ = false;
  return taken;
}

std::optional<QDate> ResultSet::asDate(std::string_view column) const {
  const Value v = value(column);
  // Null is tested first, so a text value counted as null gives nullopt rather than an error.
  if (v.isSqlNull()) return std::nullopt;
  if (v.kind() == Value::Kind::Date) return QDate::fromJulianDay(v.asDate());
  // A text in the dd.MM.yyyy display form is also accepted as a date.
  if (v.kind() == Value::Kind::Text)
    if (auto day = date::parseDisplay(v.asText())) return QDate::fromJulianDay(*day);
  throw StoreError("column \"" + std::string(column) + "\" holds \"" + asText(column).toStdString() + "\", not a date");
}

// --- locate and filter -------------------------------------------------------

bool ResultSet::locate(std::string_view column, const QString& value, bool prefix) {
  const int index = indexOf(column);
  std::optional<std::string> bytes;
  try {
    // The search value is put into code-page bytes to compare with stored text; encode() throwing
    // leaves bytes empty.
    bytes = encode(value);
  } catch (const StoreError&) {
    // No stored text holds a character the code page lacks: only non-text
    // values can still match.
  }
  // The same bytes are read as a number and as a date, for matching non-text columns by value.
  std::optional<int64_t> number = bytes ? decimal::parse(*bytes) : std::nullopt;
  std::optional<int32_t> day = bytes ? date::parseDisplay(*bytes) : std::nullopt;

  findVisible();
  // The search always starts from the first visible row, not from the current one.
  for (size_t i = 0; i < visible_.size(); ++i) {
    const Value v = rows_->cell(visible_[i], index);
    bool match = false;
    switch (v.kind()) {
      // Texts match byte for byte, so the match is case-sensitive; a prefix match tests the stored
      // bytes' start.
      case Value::Kind::Text: match = bytes && (prefix ? v.asText().starts_with(*bytes) : v.asText() == *bytes); break;
      case Value::Kind::Number:
      case Value::Kind::Float:
        // A prefix is matched against the display text, so 12.5 matches "12"; without prefix the
        // value is compared with the parsed number, whatever the search text's spelling.
        match = prefix ? displayText(v).startsWith(value) : number && compareValues(v, Value::number(*number)) == 0;
        break;
      case Value::Kind::Date: match = prefix ? displayText(v).startsWith(value) : day && v.asDate() == *day; break;
      // NULL matches only an empty search value; logical values never match.
      case Value::Kind::Null: match = value.isEmpty(); break;
      case Value::Kind::Bool: break;
    }
    if (match) {
      position_ = int(i);
      bof_ = eof_ = false;
      return true;
    }
  }
  // No match leaves position, bof and eof as they were.
  return false;
}

void ResultSet::setFilter(const QString& expression) {
  // A blank expression drops the condition but keeps the on/off state.
  if (expression.trimmed().isEmpty()) {
    condition_.reset();
    applyFilter();
    return;
  }
  auto malformed = [&]() -> void {
    throw StoreError("malformed filter \"" + expression.toStdString() + "\"; expected COLUMN op literal");
  };
  // The expression must be exactly: identifier, comparison, optional minus, literal, End.
  std::vector<Token> tokens = tokenize(expression);
  size_t at = 0;
  if (tokens[at].kind != TokenKind::Identifier) malformed();
  auto condition = std::make_shared<Condition>();
  condition->column = columnIndex(tokens[at].text.toStdString());
  if (condition->column < 0)
    throw StoreError("filter \"" + expression.toStdString() + "\" names no column of the result");
  ++at;
  switch (tokens[at].kind) {
    case TokenKind::Equal: condition->op = ast::BinaryOp::Equal; break;
    case TokenKind::NotEqual: condition->op = ast::BinaryOp::NotEqual; break;
    case TokenKind::Less: condition->op = ast::BinaryOp::Less; break;
    case TokenKind::LessEqual: condition->op = ast::BinaryOp::LessEqual; break;
    case TokenKind::Greater: condition->op = ast::BinaryOp::Greater; break;
    case TokenKind::GreaterEqual: condition->op = ast::BinaryOp::GreaterEqual; break;
    default: malformed();
  }
  ++at;
  // A minus is accepted only before a number, as in "CODE=-1".
  bool negative = tokens[at].kind == TokenKind::Minus;
  if (negative) ++at;
  const Token& literal = tokens[at];
  if (literal.kind == TokenKind::Number) {
    condition->number = decimal::parse(literal.text.toStdString());
    if (!condition->number) malformed();
    if (negative) *condition->number = -*condition->number;
  } else if (!negative && (literal.kind == TokenKind::SingleQuoted || literal.kind == TokenKind::DoubleQuoted)) {
    condition->literalIsText = true;
    condition->text = encode(literal.text);
    condition->number = decimal::parse(condition->text);
    condition->day = date::parseDisplay(condition->text);
  } else {
    malformed();
  }
  // Any token after the literal makes the expression malformed.
  if (tokens[at + 1].kind != TokenKind::End) malformed();
  // The new condition replaces the old one only after the whole expression has parsed, so a throw
  // leaves the previous filter in place.
  condition_ = std::move(condition);
  applyFilter();
}

void ResultSet::setFiltered(bool on) {
  filtered_ = on;
  applyFilter();
}

// Visible rows are recomputed lazily by findVisible() on the next cursor use.
void ResultSet::applyFilter() { visibleFound_ = false; }

void ResultSet::findVisible() const {
  if (visibleFound_) return;
  visible_.clear();
  // With the filter off or no condition, every kept row 0..n-1 is visible.
  if (!filtered_ || !condition_) {
    visible_.resize(rows_->rowCount());
    std::iota(visible_.begin(), visible_.end(), 0u);
  } else {
    visible_ = rows_->rowsPassing(condition_->column, [&](const Value& v) { return condition_->passes(v); });
  }
  // rowsPassing() and iota give ascending rows; putInOrder() rearranges them into the result's
  // order.
  rows_->putInOrder(visible_);
  visibleFound_ = true;
  // A new visible set always puts the cursor on its first row.
  position_ = 0;
  bof_ = true;
  eof_ = visible_.empty();
}

}  // namespace store::sql
