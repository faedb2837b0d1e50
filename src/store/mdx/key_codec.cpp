// Key encoding and ordering for the three key types of a tag.
#include "store/mdx/key_codec.h"

#include <QtEndian>
#include <bit>
#include <cstring>

#include "store/decimal.h"
#include "store/error.h"
#include "store/mdx/mdx_layout.h"

namespace store::mdx {

namespace {

// Stored in key[0] as this bias plus the decimal exponent, so one unsigned byte comparison orders
// magnitudes; e.g. 123.45 has exponent 3 and a 5-ten-thousandths value has exponent -3.
constexpr uint8_t kExponentBias = 0x34;
constexpr uint8_t kNegativeBit = 0x80;
constexpr uint8_t kDigitCountMask = 0x7C;
constexpr uint8_t kNumberMarkBit = 0x01;
// Two digits per byte after the exponent byte and the sign/count byte.
constexpr int kMaxDigits = 2 * (kNumericKeyLength - 2);

// Digits are packed high nibble first: digit 0 is the top half of key[2], digit 1 its bottom half.
int nibbleAt(std::string_view key, int digit) {
  auto byte = static_cast<uint8_t>(key[2 + digit / 2]);
  return digit % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

// The count sits in bits 2 to 6 of key[1], below the sign bit and above the mark bit.
int significantDigits(std::string_view key) { return (static_cast<uint8_t>(key[1]) & kDigitCountMask) >> 2; }

// -1, 0 or 1; a key without digits is zero whatever its sign bit says.
int signOf(std::string_view key) {
  if (significantDigits(key) == 0) return 0;
  return (static_cast<uint8_t>(key[1]) & kNegativeBit) ? -1 : 1;
}

std::string kindMismatch(const std::string& fieldName, const char* wanted) {
  return "field " + fieldName + ": a " + wanted + " value is needed for its index key";
}

}  // namespace

std::string encodeNumberKey(int64_t tenThousandths) {
  std::string key(kNumericKeyLength, '\0');
  // Zero has no digits at all: count 0 and exponent 0, so signOf() and decodeNumberKey() treat it
  // as zero.
  if (tenThousandths == 0) {
    key[0] = static_cast<char>(kExponentBias);
    key[1] = static_cast<char>(kNumberMarkBit);
    return key;
  }
  // Negating through uint64_t keeps INT64_MIN from overflowing.
  uint64_t magnitude =
      tenThousandths < 0 ? 0 - static_cast<uint64_t>(tenThousandths) : static_cast<uint64_t>(tenThousandths);
  const std::string digits = std::to_string(magnitude);
  // The digit string reads as the value with the point four places from its
  // end, so the normalised exponent is its length less those four places.
  const int exponent = static_cast<int>(digits.size()) - decimal::kScaleDigits;
  const size_t lastNonZero = digits.find_last_not_of('0');
  // Zeros before the point are significant (100 has three digits), the ones
  // after it are not.
  const int significant = std::max(static_cast<int>(lastNonZero) + 1, exponent);
  key[0] = static_cast<char>(kExponentBias + exponent);
  key[1] = static_cast<char>((significant << 2) | kNumberMarkBit | (tenThousandths < 0 ? kNegativeBit : 0));
  // The key starts zeroed, so OR-ing each nibble into its half-byte is enough; for 123.45 the
  // digit bytes become 0x12 0x34 0x50.
  for (int i = 0; i < significant; ++i) {
    auto nibble = static_cast<uint8_t>(digits[i] - '0');
    key[2 + i / 2] = static_cast<char>(static_cast<uint8_t>(key[2 + i / 2]) | (i % 2 == 0 ? nibble << 4 : nibble));
  }
  return key;
}

std::optional<int64_t> decodeNumberKey(std::string_view key) {
  // Wrong-length input, a digit count beyond the key's room, a fractional part finer than
  // ten-thousandths, a nibble above 9 or a value outside int64 all give nullopt rather than a
  // wrong number.
  if (key.size() != kNumericKeyLength) return std::nullopt;
  const int significant = significantDigits(key);
  if (significant == 0) return 0;
  if (significant > kMaxDigits) return std::nullopt;
  // digits x 10^(exponent - significant) units = digits x 10^(shift) ten-thousandths.
  const int shift =
      static_cast<int>(static_cast<uint8_t>(key[0])) - kExponentBias - significant + decimal::kScaleDigits;
  if (shift < 0) return std::nullopt;
  const bool negative = signOf(key) < 0;
  // int64 reaches one further below zero than above it.
  const uint64_t limit = static_cast<uint64_t>(INT64_MAX) + (negative ? 1 : 0);
  uint64_t magnitude = 0;
  // The digits are followed by `shift` zeros: 123.45 has exponent 3 and 5 digits, so shift is 3 -
  // 5 + 4 = 2 and the loop reads 1,2,3,4,5,0,0 to get 1234500.
  for (int i = 0; i < significant + shift; ++i) {
    const int digit = i < significant ? nibbleAt(key, i) : 0;
    // Checks before multiplying that magnitude * 10 + digit stays within the limit.
    if (digit > 9 || magnitude > (limit - static_cast<uint64_t>(digit)) / 10) return std::nullopt;
    magnitude = magnitude * 10 + static_cast<uint64_t>(digit);
  }
  return static_cast<int64_t>(negative ? 0 - magnitude : magnitude);
}

int compareNumberKeys(std::string_view a, std::string_view b) {
  const int signA = signOf(a);
  const int signB = signOf(b);
  // Negative, zero and positive keys separate by sign alone, and every zero key equals every
  // other.
  if (signA != signB) return signA < signB ? -1 : 1;
  if (signA == 0) return 0;
  // Same sign: the larger exponent has the larger magnitude, then the digits
  // (normalised, zero-padded) decide byte by byte.
  int magnitude = static_cast<uint8_t>(a[0]) - static_cast<uint8_t>(b[0]);
  // Digits after the last significant one are zero bytes, so a raw memcmp of the packed digits
  // orders equal-exponent magnitudes.
  if (magnitude == 0) magnitude = std::memcmp(a.data() + 2, b.data() + 2, kNumericKeyLength - 2);
  if (magnitude == 0) return 0;
  const int ascending = magnitude < 0 ? -1 : 1;
  // A larger magnitude means a smaller number when both are negative.
  return signA > 0 ? ascending : -ascending;
}

std::string encodeDateKey(double julianDay) {
  std::string key(kDateKeyLength, '\0');
  // The date key is the day number's IEEE bits, little-endian; its ordering is done by compare()
  // and orderPrefix(), not by the bytes.
  qToLittleEndian<quint64>(std::bit_cast<quint64>(julianDay), key.data());
  return key;
}

double decodeDateKey(std::string_view key) { return std::bit_cast<double>(qFromLittleEndian<quint64>(key.data())); }

// Character keys are as wide as the field; a zero width is refused because no key could be stored.
KeyCodec::KeyCodec(const dbase::Field& field) : type_(KeyType::Character), keyLength_(field.width) {
  switch (field.type) {
    case 'C':
      if (field.width == 0) throw StoreError("field " + field.name + " has no width to index");
      break;
    case 'N':
    case 'F':
      type_ = KeyType::Numeric;
      keyLength_ = kNumericKeyLength;
      break;
    case 'D':
      type_ = KeyType::Date;
      keyLength_ = kDateKeyLength;
      break;
    default: throw StoreError("field " + field.name + " of type " + std::string(1, field.type) + " cannot be indexed");
  }
}

KeyCodec::KeyCodec(KeyType type, int keyLength) : type_(type), keyLength_(keyLength) {
  const bool fits = (type == KeyType::Numeric && keyLength == kNumericKeyLength) ||
                    (type == KeyType::Date && keyLength == kDateKeyLength) ||
                    (type == KeyType::Character && keyLength >= 1 && keyLength <= kMaxCharacterKeyLength);
  if (!fits)
    throw StoreError("key length " + std::to_string(keyLength) + " does not suit key type " +
                     std::string(1, static_cast<char>(type)));
}

int KeyCodec::keysPerBlock() const { return (kBlockSize - 12) / itemLength(); }

// Blank values still get a key: number 0, date 0.0, or a text key of all spaces.
std::string KeyCodec::encode(const Value& value, const std::string& fieldName) const {
  switch (type_) {
    case KeyType::Numeric:
      if (value.isNull()) return encodeNumberKey(0);
      if (value.kind() != Value::Kind::Number) throw StoreError(kindMismatch(fieldName, "number"));
      return encodeNumberKey(value.asNumber());
    case KeyType::Date:
      if (value.isNull()) return encodeDateKey(0.0);
      if (value.kind() != Value::Kind::Date) throw StoreError(kindMismatch(fieldName, "date"));
      return encodeDateKey(static_cast<double>(value.asDate()));
    case KeyType::Character: break;
  }
  std::string key;
  if (!value.isNull()) {
    if (value.kind() != Value::Kind::Text) throw StoreError(kindMismatch(fieldName, "text"));
    key = value.asText();
  }
  if (key.size() > static_cast<size_t>(keyLength_))
    throw StoreError("field " + fieldName + ": text of " + std::to_string(key.size()) + " bytes is wider than its " +
                     std::to_string(keyLength_) + "-byte key");
  // Text is padded with spaces to the full width, so compare() can memcmp a fixed length.
  key.resize(static_cast<size_t>(keyLength_), ' ');
  return key;
}

int KeyCodec::compare(std::string_view a, std::string_view b) const {
  switch (type_) {
    case KeyType::Numeric: return compareNumberKeys(a, b);
    case KeyType::Date: {
      const double x = decodeDateKey(a);
      const double y = decodeDateKey(b);
      return x < y ? -1 : (y < x ? 1 : 0);
    }
    case KeyType::Character: break;
  }
  // Byte order over the whole key width; both keys must hold at least keyLength_ bytes.
  return std::memcmp(a.data(), b.data(), static_cast<size_t>(keyLength_));
}

namespace {
constexpr uint64_t kSignBit = uint64_t{1} << 63;
}  // namespace

// For a number value the prefix comes straight from the value, skipping decodeNumberKey(); it
// equals what orderPrefix(key) gives for the key encode() made from it.
uint64_t KeyCodec::orderPrefix(const Value& value, std::string_view key) const {
  // A number's key holds the number itself (a blank one is keyed as 0).
  if (type_ == KeyType::Numeric && (value.isNull() || value.kind() == Value::Kind::Number))
    return static_cast<uint64_t>(value.isNull() ? 0 : value.asNumber()) ^ kSignBit;
  return orderPrefix(key);
}

uint64_t KeyCodec::orderPrefix(std::string_view key) const {
  switch (type_) {
    case KeyType::Numeric:
      // Every key encode() makes holds an int64; flipping the sign bit puts
      // the negatives below the positives as unsigned numbers.
      return static_cast<uint64_t>(decodeNumberKey(key).value_or(0)) ^ kSignBit;
    case KeyType::Date: {
      // IEEE doubles order like sign-magnitude integers: negatives reversed.
      const uint64_t bits = std::bit_cast<uint64_t>(decodeDateKey(key));
      // Negative doubles are inverted in full so larger magnitudes sort lower; positives only gain
      // the top bit and sort above them.
      return (bits & kSignBit) ? ~bits : bits | kSignBit;
    }
    case KeyType::Character: break;
  }
  uint64_t prefix = 0;
  // The first eight key bytes read big-endian, so prefixes order like memcmp; shorter keys pad
  // with zero bytes, and ties must fall back to compare().
  for (size_t i = 0; i < 8; ++i) prefix = (prefix << 8) | (i < key.size() ? static_cast<uint8_t>(key[i]) : 0);
  return prefix;
}

}  // namespace store::mdx
