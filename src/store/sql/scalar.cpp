// Operators on single values: comparison, arithmetic, casts and the
// conversion of a value to a table field's kind.
#include "store/sql/scalar.h"

#include <QString>
#include <cmath>

#include "store/codepage.h"
#include "store/date.h"
#include "store/decimal.h"
#include "store/error.h"

namespace store::sql {

using ast::BinaryOp;

// Names a value type for messages; a logical value is called "logical".
const char* typeName(ValueType type) {
  switch (type) {
    case ValueType::Null: return "null";
    case ValueType::Number: return "number";
    case ValueType::Float: return "float";
    case ValueType::Text: return "text";
    case ValueType::Date: return "date";
    case ValueType::Bool: return "logical";
  }
  return "?";
}

// Type letters 'N' and 'F' give scaled numbers, 'D' dates, 'L' logical; every other letter reads
// as text.
ValueType typeOfField(const dbase::Field& field) {
  switch (field.type) {
    case 'N':
    case 'F': return ValueType::Number;
    case 'D': return ValueType::Date;
    case 'L': return ValueType::Bool;
    default: return ValueType::Text;
  }
}

bool isNumeric(ValueType type) { return type == ValueType::Number || type == ValueType::Float; }

namespace {

// Callers pass only Number or Float values.
double asDouble(const Value& v) {
  return v.kind() == Value::Kind::Float ? v.asFloat() : decimal::toDouble(v.asNumber());
}

template <typename T>
int threeWay(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Divides rounding half to even; the divisor is not zero.
__int128 divideHalfEven(__int128 value, __int128 divisor) {
  // Moving the sign onto the value keeps the divisor positive, so the remainder takes the value's
  // sign under C++ truncating division.
  if (divisor < 0) {
    value = -value;
    divisor = -divisor;
  }
  __int128 quotient = value / divisor;
  __int128 remainder = value % divisor;
  __int128 twice = 2 * (remainder < 0 ? -remainder : remainder);
  // Halves go to the even neighbour: 25/10 gives quotient 2, remainder 5, twice 10 equals the
  // divisor and 2 is even, so 2; 35/10 gives 4; -35/10 gives quotient -3, odd, so -4.
  if (twice > divisor || (twice == divisor && quotient % 2 != 0)) quotient += value < 0 ? -1 : 1;
  return quotient;
}

[[noreturn]] void overflow(SourcePos pos) { throw StoreError("arithmetic overflow" + describePosition(pos)); }

}  // namespace

int compareValues(const Value& a, const Value& b) {
  using K = Value::Kind;
  // Two Numbers compare exactly as integers; any Float in the pair makes both doubles.
  if (a.kind() == K::Number && b.kind() == K::Number) return threeWay(a.asNumber(), b.asNumber());
  if ((a.kind() == K::Number || a.kind() == K::Float) && (b.kind() == K::Number || b.kind() == K::Float))
    return threeWay(asDouble(a), asDouble(b));
  // Values of different kinds order by the position of their Kind in the enum.
  if (a.kind() != b.kind()) return threeWay(static_cast<int>(a.kind()), static_cast<int>(b.kind()));
  switch (a.kind()) {
    case K::Text: {
      int order = a.asText().compare(b.asText());  // char_traits<char> compares as unsigned bytes
      return threeWay(order, 0);
    }
    case K::Date: return threeWay(a.asDate(), b.asDate());
    case K::Bool: return threeWay(a.asBool(), b.asBool());
    // Left for Null against Null, which compare equal.
    default: return 0;
  }
}

int compareForSort(const Value& a, const Value& b) {
  // NULL sorts before any value: a null a against a non-null b gives threeWay(false, true), that
  // is -1; two nulls are equal.
  if (a.isNull() || b.isNull()) return threeWay(!a.isNull(), !b.isNull());
  return compareValues(a, b);
}

bool holds(BinaryOp comparison, int order) {
  switch (comparison) {
    case BinaryOp::Equal: return order == 0;
    case BinaryOp::NotEqual: return order != 0;
    case BinaryOp::Less: return order < 0;
    case BinaryOp::LessEqual: return order <= 0;
    case BinaryOp::Greater: return order > 0;
    case BinaryOp::GreaterEqual: return order >= 0;
    default: return false;
  }
}

BinaryOp mirrored(BinaryOp comparison) {
  switch (comparison) {
    case BinaryOp::Less: return BinaryOp::Greater;
    case BinaryOp::LessEqual: return BinaryOp::GreaterEqual;
    case BinaryOp::Greater: return BinaryOp::Less;
    case BinaryOp::GreaterEqual: return BinaryOp::LessEqual;
    default: return comparison;
  }
}

BinaryOp inverted(BinaryOp comparison) {
  switch (comparison) {
    case BinaryOp::Equal: return BinaryOp::NotEqual;
    case BinaryOp::NotEqual: return BinaryOp::Equal;
    case BinaryOp::Less: return BinaryOp::GreaterEqual;
    case BinaryOp::LessEqual: return BinaryOp::Greater;
    case BinaryOp::Greater: return BinaryOp::LessEqual;
    case BinaryOp::GreaterEqual: return BinaryOp::Less;
    default: return comparison;
  }
}

Value compare(BinaryOp comparison, const Value& a, const Value& b) {
  // A NULL operand makes any comparison NULL rather than true or false.
  if (a.isNull() || b.isNull()) return Value::null();
  return Value::boolean(holds(comparison, compareValues(a, b)));
}

std::optional<int64_t> checkedSum(int64_t a, int64_t b) {
  int64_t sum;
  if (__builtin_add_overflow(a, b, &sum)) return std::nullopt;
  return sum;
}

Value arithmetic(BinaryOp op, const Value& a, const Value& b, SourcePos pos) {
  // A NULL operand makes the result NULL.
  if (a.isNull() || b.isNull()) return Value::null();
  if (a.kind() == Value::Kind::Number && b.kind() == Value::Kind::Number) {
    int64_t x = a.asNumber(), y = b.asNumber(), result = 0;
    __int128 wide = 0;
    switch (op) {
      case BinaryOp::Add:
        if (__builtin_add_overflow(x, y, &result)) overflow(pos);
        return Value::number(result);
      case BinaryOp::Subtract:
        if (__builtin_sub_overflow(x, y, &result)) overflow(pos);
        return Value::number(result);
      // Both factors carry the scale, so their product carries it twice and is divided by kScale
      // once; with ten-thousandths, 1.5 × 2.5 is 15000 × 25000 = 375000000, divided by 10000 gives
      // 37500, that is 3.75, and the 128-bit product avoids overflow.
      case BinaryOp::Multiply: wide = divideHalfEven(static_cast<__int128>(x) * y, decimal::kScale); break;
      case BinaryOp::Divide:
        if (y == 0) throw StoreError("division by zero" + describePosition(pos));
        // The dividend is scaled up first so the quotient keeps the scale: 1/3 is 10000 × 10000 /
        // 30000 = 3333.33…, rounded to 3333.
        wide = divideHalfEven(static_cast<__int128>(x) * decimal::kScale, y);
        break;
      default: break;
    }
    // Only the narrowing to 64 bits can overflow here.
    if (wide > INT64_MAX || wide < INT64_MIN) overflow(pos);
    return Value::number(static_cast<int64_t>(wide));
  }
  // Any Float operand makes both doubles and gives a Float result; the default branch divides.
  double x = asDouble(a), y = asDouble(b);
  switch (op) {
    case BinaryOp::Add: return Value::real(x + y);
    case BinaryOp::Subtract: return Value::real(x - y);
    case BinaryOp::Multiply: return Value::real(x * y);
    default:
      if (y == 0) throw StoreError("division by zero" + describePosition(pos));
      return Value::real(x / y);
  }
}

Value negate(const Value& value, SourcePos pos) {
  switch (value.kind()) {
    case Value::Kind::Number:
      // INT64_MIN has no positive counterpart in 64 bits.
      if (value.asNumber() == INT64_MIN) overflow(pos);
      return Value::number(-value.asNumber());
    case Value::Kind::Float: return Value::real(-value.asFloat());
    // Any non-numeric value, NULL included, negates to NULL.
    default: return Value::null();
  }
}

Value castToFloat(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::Number: return Value::real(decimal::toDouble(value.asNumber()));
    case Value::Kind::Float: return value;
    default: return Value::null();
  }
}

namespace {

std::string shownText(const Value& value) { return decode(value.asText()).toStdString(); }

// Shows the rejected value in the error; NULL never gets here, and a logical value falls to the
// default wording.
[[noreturn]] void misfit(const Value& value, const dbase::Field& field, const char* what) {
  std::string shown;
  switch (value.kind()) {
    case Value::Kind::Text: shown = "\"" + shownText(value) + "\""; break;
    case Value::Kind::Number: shown = decimal::formatShortest(value.asNumber()); break;
    case Value::Kind::Float: shown = QString::number(value.asFloat()).toStdString(); break;
    case Value::Kind::Date: shown = date::formatDisplay(value.asDate()); break;
    default: shown = "a logical value"; break;
  }
  throw StoreError(std::string(what) + " " + shown + " for column " + field.name);
}

}  // namespace

Value fitToField(const Value& value, const dbase::Field& field) {
  using K = Value::Kind;
  // NULL fits every field type unchanged.
  if (value.isNull()) return value;
  switch (typeOfField(field)) {
    case ValueType::Text:
      switch (value.kind()) {
        case K::Text: return value;
        case K::Number: return Value::text(decimal::formatShortest(value.asNumber()));
        // Floats become text with up to 15 significant digits.
        case K::Float: return Value::text(QString::number(value.asFloat(), 'g', 15).toStdString());
        case K::Date: return Value::text(date::formatDisplay(value.asDate()));
        // A logical value is stored as "T" or "F".
        default: return Value::text(value.asBool() ? "T" : "F");
      }
    case ValueType::Number:
      switch (value.kind()) {
        case K::Number: return value;
        case K::Float:
          // A Float outside the scaled range is rejected.
          if (auto number = decimal::fromDouble(value.asFloat())) return Value::number(*number);
          misfit(value, field, "value out of range");
        case K::Text: {
          // Blank or all-space text stored into a number field becomes NULL.
          if (QByteArray::fromStdString(value.asText()).trimmed().isEmpty()) return Value::null();
          if (auto number = decimal::parse(value.asText())) return Value::number(*number);
          misfit(value, field, "invalid number");
        }
        default: misfit(value, field, "cannot store");
      }
    case ValueType::Date:
      switch (value.kind()) {
        case K::Date: return value;
        case K::Text: {
          // Blank text stored into a date field becomes NULL; other text must be in dd.MM.yyyy
          // form.
          if (QByteArray::fromStdString(value.asText()).trimmed().isEmpty()) return Value::null();
          if (auto day = date::parseDisplay(value.asText())) return Value::date(*day);
          misfit(value, field, "invalid date");
        }
        default: misfit(value, field, "cannot store");
      }
    // Only logical values fit a logical field.
    default:
      if (value.kind() == K::Bool) return value;
      misfit(value, field, "cannot store");
  }
}

}  // namespace store::sql
