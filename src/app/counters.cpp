// nextCounterValue, currentCounterValue and setCounterValue over the INI file.
#include "app/counters.h"

#include <limits>

#include "app/settings.h"
#include "store/error.h"

namespace app {

namespace {
const char* const kSection = "INDEX";
}

// Only leading blanks are stripped and a trailing blank is refused: " 42" gives 42 and "42 " gives
// nullopt. "2147483648" parses as a long long but lies beyond the range, so it also gives nullopt.
std::optional<int32_t> counterValue(const QString& text) {
  QString trimmed = text;
  while (!trimmed.isEmpty() && trimmed.front() == QLatin1Char(' ')) trimmed.remove(0, 1);
  bool ok = false;
  qlonglong value = trimmed.toLongLong(&ok);
  if (!ok || trimmed.isEmpty() || trimmed.back().isSpace() || value < std::numeric_limits<int32_t>::min() ||
      value > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(value);
}

QString currentCounterValue(const QString& key) {
  QString text = readIniString(kSection, key);
  // A counter that was never written hands out "1" first.
  return text.isEmpty() ? QStringLiteral("1") : text;
}

QString nextCounterValue(const QString& key) {
  QString text = currentCounterValue(key);
  std::optional<int32_t> value = counterValue(text);
  if (!value) throw store::StoreError("'" + text.toStdString() + "' is not a valid integer value");
  // The number itself is valid; it is the one after it that cannot be kept.
  if (*value == std::numeric_limits<int32_t>::max())
    throw store::StoreError("Contorul " + key.toStdString() + " a ajuns la " + text.toStdString() +
                            ", cel mai mare numar pe care il poate da; nu se mai pot da numere noi.");
  // Example: a stored "41" is written back as "42" and "41" is returned. The number counts as
  // handed out once it is written, whatever the caller does next.
  writeIniString(kSection, key, QString::number(*value + 1));
  return text;
}

// Writes the text unchecked; a text that is not an integer makes the next nextCounterValue throw.
void setCounterValue(const QString& key, const QString& value) { writeIniString(kSection, key, value); }

}  // namespace app
