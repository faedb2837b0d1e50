// Reading and restoring a set of counters.
#include "app/counter_snapshot.h"

#include "app/settings.h"

namespace app {

namespace {
const char* const kSection = "INDEX";
}

// Keeps each key's current INDEX text, in the order the keys are given.
CounterSnapshot::CounterSnapshot(const QStringList& keys) {
  for (const QString& key : keys) kept_.emplace_back(key, readIniString(kSection, key));
}

void CounterSnapshot::restore() const {
  // Writes back only the keys whose text has changed since, so untouched counters are not
  // rewritten.
  for (const auto& [key, text] : kept_)
    if (readIniString(kSection, key) != text) writeIniString(kSection, key, text);
}

}  // namespace app
