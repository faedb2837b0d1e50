// The entry dialog's arithmetic, checks and counters.
#include "movements/exit_entry.h"

#include <algorithm>

#include "app/column_fit.h"
#include "app/counters.h"
#include "app/number_entry.h"
#include "app/settings.h"
#include "store/decimal.h"

namespace movements {

namespace {

int64_t roundedProduct(int64_t a, int64_t b) {
  const __int128 product = static_cast<__int128>(a) * b;
  __int128 quotient = product / store::decimal::kScale;
  const __int128 remainder = product % store::decimal::kScale;
  const __int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
  // C++ division truncates toward zero, so the rounding step moves away from zero: down by one for
  // a negative product, up by one otherwise.
  if (twice > store::decimal::kScale || (twice == store::decimal::kScale && quotient % 2 != 0))
    quotient += product < 0 ? -1 : 1;
  return static_cast<int64_t>(quotient);
}

std::optional<int64_t> amount(const QString& text) { return store::decimal::parse(text.toStdString()); }

QString money(int64_t tenThousandths) { return QString::fromStdString(store::decimal::format(tenThousandths, 2)); }

}  // namespace

QString TypedAmount::text() const { return QString::fromStdString(store::decimal::format(tenThousandths, decimals)); }

// The decimals count is the number of characters after the point in the trimmed text, capped at
// kScaleDigits: "10.00" gives 2, "1.5" gives 1, and "3" gives 0.
std::optional<TypedAmount> typedAmount(const QString& text) {
  const std::optional<int64_t> value = amount(text);
  if (!value) return std::nullopt;
  const QString written = text.trimmed();
  const qsizetype point = written.indexOf('.');
  const int decimals = point < 0 ? 0 : static_cast<int>(written.size() - point - 1);
  return TypedAmount{*value, std::min(decimals, store::decimal::kScaleDigits)};
}

// A voucher named "Bon Consum" with number "12" gives "Bon Consum nr.12"; with no number it is
// just the trimmed name.
QString ExitEntry::documentText() const {
  return number.isEmpty() ? documentName.trimmed() : documentName.trimmed() + " nr." + number;
}

QString ExitEntry::exitExplanation() const { return "Transfer catre " + target + ". " + explanation; }

QString ExitEntry::entryExplanation(const QString& unit) const { return "Transfer de la " + unit + ". " + explanation; }

// Text that does not parse counts as zero, so the product is then zero and the result is the bare
// "0" rather than "0.00".
QString proposedValue(const QString& price, const QString& quantity) {
  const int64_t value = roundedProduct(amount(quantity).value_or(0), amount(price).value_or(0));
  return value > 0 ? money(value) : QStringLiteral("0");
}

std::variant<ExitEntry, Refusal> checkExit(ExitForm& form, const ShownCard& card, bool transfer,
                                           const StockAtDate& stockAt) {
  form.documentName = form.documentName.trimmed();
  if (form.documentName.isEmpty())
    return Refusal{EntryField::Document, "Documentul Justificativ este incorect!", std::nullopt};
  // A negative amount would post an exit that adds to the stock.
  const std::optional<TypedAmount> quantity = typedAmount(form.quantity);
  // Zero passes this check; only later checks against the stock can refuse it.
  if (!quantity || quantity->tenThousandths < 0)
    return Refusal{EntryField::Quantity, "Cantitatea este incorecta!", std::nullopt};
  const std::optional<TypedAmount> value = typedAmount(form.value);
  if (!value || value->tenThousandths < 0)
    return Refusal{EntryField::Value, "Valoarea totala este incorecta!", std::nullopt};
  const int64_t q = quantity->tenThousandths;
  const int64_t v = value->tenThousandths;
  // Gestiuni.dbf's CANTOUT and VALOUT are DECIMAL(8,2).
  if (!app::amountFits(q, 8, 2)) return Refusal{EntryField::Quantity, "Cantitatea este prea mare!", std::nullopt};
  if (!app::amountFits(v, 8, 2)) return Refusal{EntryField::Value, "Valoarea totala este prea mare!", std::nullopt};
  if (transfer && form.target.isEmpty()) return Refusal{EntryField::Target, "Alegeti un Beneficiar!", std::nullopt};
  // A shown stock text that does not parse reads as zero, so any positive quantity is then refused
  // at the stock comparison below.
  const int64_t sq = amount(card.quantity).value_or(0);
  const int64_t sv = amount(card.value).value_or(0);
  form.explanation = app::cleanedText(form.explanation);
  // The entry is built from the trimmed name and the cleaned explanation, so every later check
  // sees the texts as they will be written.
  const ExitEntry entry{form.documentName, form.number, form.explanation, form.target, form.date, *quantity, *value};
  // Refused here, so that a transfer never stops between its two legs.
  if (entry.documentText().size() > kDocumentColumn)
    return Refusal{EntryField::Document, "Documentul Justificativ este prea lung!", std::nullopt};
  if (std::optional<QString> bad = app::unstorableCharacter(entry.documentName))
    return Refusal{EntryField::Document, *bad, std::nullopt};
  if (std::optional<QString> bad = app::unstorableCharacter(entry.explanation))
    return Refusal{EntryField::Explanation, *bad, std::nullopt};
  // The number's successor goes back to the counter, so it must be one.
  if (!entry.number.isEmpty() && app::counterValue(entry.number).value_or(app::kCounterMaximum) >= app::kCounterMaximum)
    return Refusal{EntryField::Number, "Numarul documentului este prea mare!", std::nullopt};
  // Both leg texts must fit. The entry leg embeds the source unit and the exit leg embeds the
  // target, so either one can be the longer.
  if (transfer &&
      std::max(entry.exitExplanation().size(), entry.entryExplanation(card.unit).size()) > kExplanationColumn)
    return Refusal{EntryField::Explanation, "Explicatia este prea lunga!", std::nullopt};
  if (sq < q) return Refusal{EntryField::Quantity, "Nu aveti aceasta cantitate in stoc!", std::nullopt};
  if (sv < v) return Refusal{EntryField::Value, "Nu aveti aceasta valoare in stoc!", std::nullopt};
  // Taking the whole quantity must also take the whole value, so an emptied card keeps no leftover
  // value. The focus goes back to the value field.
  if (q == sq && v != sv) return Refusal{EntryField::Value, "Valoare incorecta!", EntryField::Value};
  // The stock at the document date includes that day's rows, so a backdated exit cannot take more
  // than was held then. The focus goes to the date field.
  const int64_t atDate = stockAt(entry.date);
  if (q > atDate)
    return Refusal{EntryField::Quantity,
                   "La data " + entry.date.toString("dd.MM.yyyy") + " stocul era doar de " + money(atDate) + " " +
                       card.unitOfMeasure + "!",
                   EntryField::Date};
  return entry;
}

// A date exactly 31 days back does not count, 32 does, and future dates give negative days and
// never count.
bool isOldDate(const QDate& date, const QDate& today) { return date.daysTo(today) > 31; }

// The remembered name is the one advanceCounters writes for each saved consumption voucher.
QString proposedConsumptionName() {
  const QString remembered = app::readIniString("TEMP", "BONCON");
  return remembered.isEmpty() ? QStringLiteral("Bon Consum") : remembered;
}

void advanceCounters(const ExitEntry& entry, bool transfer) {
  if (entry.number.isEmpty()) return;
  // The checks kept the number below the maximum, so adding one stays within the counter; "41"
  // becomes "42".
  const QString next = QString::number(static_cast<qint64>(app::counterValue(entry.number).value_or(0)) + 1);
  if (transfer) {
    app::setCounterValue("TRANSFER", next);
  } else {
    app::setCounterValue("BonConsum", next);
    app::writeIniString("TEMP", "BONCON", entry.documentName);
  }
}

}  // namespace movements
