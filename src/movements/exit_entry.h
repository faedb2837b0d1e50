// One exit as the entry dialog collects it (a consumption voucher or a
// transfer note), the checks its MEMOREAZA runs, which turn the typed fields
// into an exit with numeric amounts, and the document counters it advances,
// without widgets.
#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <variant>

namespace movements {

// An amount as typed into a number field: its ten-thousandths and the
// decimals it was written with (at most four), so that a statement writes it
// with the digits the user saw ("10.00" stays "10.00", "1.5" stays "1.5").
struct TypedAmount {
  int64_t tenThousandths = 0;
  int decimals = 0;
  // The store's decimal text: "." and no grouping.
  QString text() const;
};

// `text` read once: nullopt when it is not a number. A number written with
// more than four decimals keeps four, rounded half to even.
std::optional<TypedAmount> typedAmount(const QString& text);

// The dialog's fields as the user typed them.
struct ExitForm {
  QString documentName, number, explanation, quantity, value, target;
  QDate date;
};

// An exit that passed the checks, with its amounts as numbers.
struct ExitEntry {
  QString documentName, number, explanation, target;
  QDate date;
  TypedAmount quantity, value;
  // DOCJUS: the name, and " nr." with the number when there is one.
  QString documentText() const;
  QString exitExplanation() const;                      // the transfer's exit leg
  QString entryExplanation(const QString& unit) const;  // the transfer's entry leg
};

// What the caller showed in the dialog: the card's unit, product and unit
// of measure, and the stock and price as formatted "0.00".
struct ShownCard {
  QString unit, product, unitOfMeasure, quantity, price, value;
};

enum class EntryField { Document, Number, Date, Explanation, Quantity, Target, Value };

struct Refusal {
  EntryField field;  // where the balloon points
  QString message;
  std::optional<EntryField> focus;  // the control that takes the focus, if any
};

// The widths of the ledger's DOCJUS and EXPLIC columns.
inline constexpr int kDocumentColumn = 50;
inline constexpr int kExplanationColumn = 100;

// The value proposed for `quantity` at the shown `price`: their product in
// "0.00", or "0" when it is not above zero.
QString proposedValue(const QString& price, const QString& quantity);

// The stock of the card up to and including a date, in ten-thousandths.
using StockAtDate = std::function<int64_t(const QDate&)>;

// The checks of MEMOREAZA in their order, up to the stock at the document
// date. Trims the document name and cleans the explanation in `form` as the
// fields show them. The exit, its amounts read once here, when every check
// passed; the first refusal otherwise.
std::variant<ExitEntry, Refusal> checkExit(ExitForm& form, const ShownCard& card, bool transfer,
                                           const StockAtDate& stockAt);

// True when `date` lies 32 or more days before `today`: the dialog asks first.
bool isOldDate(const QDate& date, const QDate& today);

// The document name proposed for a consumption voucher ("TEMP"/"BONCON", or
// "Bon Consum"), and the counters after an accepted exit with a number.
QString proposedConsumptionName();
void advanceCounters(const ExitEntry& entry, bool transfer);

}  // namespace movements
