// Byte keys for hashing Values whose kinds are not known in advance: equal
// values, and only they, give equal keys.
#pragma once

#include <string>

#include "store/value.h"

namespace store::sql {

// Appends the key of `value` to `key`; the keys of several values appended
// one after another tell rows of values apart.
void appendValueKey(const Value& value, std::string& key);

}  // namespace store::sql
