// The kind of a value, then its bytes: a text's length first, so that two
// texts appended one after another cannot read as two others.
#include "store/sql/executor/value_key.h"

#include <cstdint>

namespace store::sql {

void appendValueKey(const Value& value, std::string& key) {
  key.push_back(static_cast<char>(value.kind()));
  switch (value.kind()) {
    case Value::Kind::Text: {
      uint32_t length = static_cast<uint32_t>(value.asText().size());
      key.append(reinterpret_cast<const char*>(&length), sizeof length);
      key.append(value.asText());
      break;
    }
    case Value::Kind::Float: {
      double real = value.asFloat() == 0 ? 0.0 : value.asFloat();  // -0 and 0 are one key
      key.append(reinterpret_cast<const char*>(&real), sizeof real);
      break;
    }
    case Value::Kind::Null: break;
    default: {
      int64_t number = value.kind() == Value::Kind::Date ? value.asDate() : value.asNumber();
      if (value.kind() == Value::Kind::Bool) number = value.asBool();
      key.append(reinterpret_cast<const char*>(&number), sizeof number);
      break;
    }
  }
}

}  // namespace store::sql
