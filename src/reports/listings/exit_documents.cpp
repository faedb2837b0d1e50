// Reading a voucher or a note back from the ledger.
#include "reports/listings/exit_documents.h"

#include <vector>

#include "app/statement_text.h"
#include "app/unit_price.h"

namespace reports {

namespace {

// Prefixes written before a transfer leg's explanation. They name the other unit and are matched
// only at the start of the text.
const QString kTowards = "Transfer catre ";
const QString kFrom = "Transfer de la ";

// The ledger rows of one document text and date, written by the exits.
struct Leg {
  QString unit, explanation;
  bool incoming = false;  // an entry leg
  store::Value product, unitOfMeasure, quantity, value;
};

std::vector<Leg> legsOf(app::Statements& statements, const QString& document, const QDate& date) {
  // Only rows posted by exits (IDCAP=-1) with the same document text and date are read, in posting
  // order (IDGEST).
  store::sql::ResultSet& rows =
      statements.select({"SELECT GESTIUNE, PRODUS, UM, EXPLIC, CANTIN, VALIN, CANTOUT, VALOUT",
                         "FROM " + statements.table("Gestiuni.dbf"),
                         "WHERE DOCJUS=" + app::quoted(document) +
                             " AND DATA=" + app::quoted(date.toString("dd.MM.yyyy")) + " AND IDCAP=-1",
                         "ORDER BY IDGEST"});
  std::vector<Leg> legs;
  for (rows.first(); !rows.eof(); rows.next()) {
    Leg leg;
    leg.unit = rows.asText("GESTIUNE");
    leg.explanation = rows.asText("EXPLIC");
    // An entry quantity makes a leg incoming. With both quantities 0, the "Transfer de la" prefix
    // decides: "Transfer de la A." with CANTIN 0 and CANTOUT 0 is incoming, while CANTIN 0 with
    // CANTOUT 5 is outgoing.
    leg.incoming = rows.asNumber("CANTIN") != 0 || (rows.asNumber("CANTOUT") == 0 && leg.explanation.startsWith(kFrom));
    leg.product = rows.value("PRODUS");
    leg.unitOfMeasure = rows.value("UM");
    // Quantity and value are taken from the leg's own side, in or out.
    leg.quantity = rows.value(leg.incoming ? "CANTIN" : "CANTOUT");
    leg.value = rows.value(leg.incoming ? "VALIN" : "VALOUT");
    legs.push_back(std::move(leg));
  }
  return legs;
}

bool isExitLeg(const Leg& leg) { return !leg.incoming && leg.explanation.startsWith(kTowards); }
// Every outgoing leg that is not a transfer out counts as consumption.
bool isConsumption(const Leg& leg) { return !leg.incoming && !leg.explanation.startsWith(kTowards); }
// True when `explanation` begins with `prefix` and `unit`, then ". " and the
// user's explanation or just "." (the table drops the trailing blank).
bool names(const QString& explanation, const QString& prefix, const QString& unit) {
  // For unit "A", "Transfer catre A." and "Transfer catre A. x" match, but "Transfer catre AB."
  // does not. The ". " or final "." keeps a unit from matching a longer name that starts with it.
  return explanation == prefix + unit + "." || explanation.startsWith(prefix + unit + ". ");
}
bool goesTo(const Leg& exit, const QString& unit) { return names(exit.explanation, kTowards, unit); }

int64_t amountOf(const store::Value& value) {
  // A value that is not a number, such as null, counts as 0.
  return value.kind() == store::Value::Kind::Number ? value.asNumber() : 0;
}

// Adds `explanation` to the document's list of explanations when it is new.
void noteExplanation(QStringList& explanations, const QString& explanation) {
  const QString trimmed = explanation.trimmed();
  // Explanations are compared trimmed; a blank one is never added.
  if (!trimmed.isEmpty() && !explanations.contains(trimmed)) explanations << trimmed;
}

// The receiving unit of `exit`: the unit of an entry leg from the exit's
// unit whose name the exit's explanation carries.
std::optional<QString> receiverOf(const std::vector<Leg>& legs, const Leg& exit) {
  for (const Leg& leg : legs)
    if (leg.incoming && names(leg.explanation, kFrom, exit.unit) && goesTo(exit, leg.unit)) return leg.unit;
  return std::nullopt;
}

// The giving unit of the entry leg `entry`.
std::optional<QString> giverOf(const std::vector<Leg>& legs, const Leg& entry) {
  for (const Leg& leg : legs)
    if (isExitLeg(leg) && goesTo(leg, entry.unit) && names(entry.explanation, kFrom, leg.unit)) return leg.unit;
  return std::nullopt;
}

ExitDocument consumptionVoucher(const std::vector<Leg>& legs, const QString& unit) {
  ExitDocument document;
  document.kind = ExitDocumentKind::Consumption;
  document.unit = unit;
  QStringList explanations;
  std::vector<std::vector<store::Value>> lines;
  for (const Leg& leg : legs) {
    if (leg.unit != unit || !isConsumption(leg)) continue;
    noteExplanation(explanations, leg.explanation);
    const int64_t price = app::averagePrice(amountOf(leg.value), amountOf(leg.quantity));
    lines.push_back(
        {leg.product, leg.unitOfMeasure, leg.quantity, leg.quantity, store::Value::number(price), leg.value});
  }
  document.explanation = explanations.join("; ");
  document.lines = store::sql::ResultSet({"PRODUS", "UM", "CANTNEC", "CANTELIB", "PRET", "VALOARE"}, std::move(lines));
  return document;
}

ExitDocument transferNote(const std::vector<Leg>& legs, const QString& giver, const QString& receiver) {
  ExitDocument document;
  document.kind = ExitDocumentKind::Transfer;
  document.unit = giver;
  document.receivingUnit = receiver;
  QStringList explanations;
  std::vector<std::vector<store::Value>> lines;
  for (const Leg& leg : legs) {
    if (leg.unit != giver || !isExitLeg(leg) || !goesTo(leg, receiver)) continue;
    // mid drops "Transfer catre {receiver}. " and keeps the user's text. For a bare "Transfer
    // catre A." the position lies past the end, so the result is empty and noteExplanation skips
    // it.
    noteExplanation(explanations, leg.explanation.mid((kTowards + receiver + ". ").size()));
    const int64_t price = app::averagePrice(amountOf(leg.value), amountOf(leg.quantity));
    lines.push_back({leg.product, leg.unitOfMeasure, leg.quantity, store::Value::number(price), leg.value});
  }
  document.explanation = explanations.join("; ");
  document.lines = store::sql::ResultSet({"PRODUS", "UM", "CANT", "PRET", "VALOARE"}, std::move(lines));
  return document;
}

}  // namespace

ExitDocumentKind exitDocumentKind(const LedgerMovement& row) {
  // Checked in order: receipt rows, transfer exits, transfer entries, then any other row with no
  // entry quantity counts as consumption. A row with both quantities 0 and neither prefix is
  // therefore a consumption.
  if (row.fromReceipt) return ExitDocumentKind::None;
  if (row.quantityIn == 0 && row.explanation.startsWith(kTowards)) return ExitDocumentKind::Transfer;
  if (row.quantityOut == 0 && row.explanation.startsWith(kFrom)) return ExitDocumentKind::Transfer;
  return row.quantityIn == 0 ? ExitDocumentKind::Consumption : ExitDocumentKind::None;
}

QString ExitDocument::number() const {
  // The last " nr." counts: "Nota nr.7" has it at 4, and mid(8) gives "7".
  const qsizetype at = document.lastIndexOf(" nr.");
  return at < 0 ? QString() : document.mid(at + 4);
}

std::optional<ExitDocument> exitDocumentOf(app::Statements& statements, const LedgerMovement& row) {
  const ExitDocumentKind kind = exitDocumentKind(row);
  if (kind == ExitDocumentKind::None) return std::nullopt;
  const std::vector<Leg> legs = legsOf(statements, row.document, row.date);
  std::optional<ExitDocument> document;
  if (kind == ExitDocumentKind::Consumption) {
    document = consumptionVoucher(legs, row.unit);
  } else {
    // The selected leg itself, found among the document's legs.
    for (const Leg& leg : legs) {
      // The selected row is matched by unit and its trimmed explanation.
      if (leg.unit != row.unit || leg.explanation != row.explanation.trimmed()) continue;
      const std::optional<QString> other = leg.incoming ? giverOf(legs, leg) : receiverOf(legs, leg);
      // A leg without a counterpart is skipped and the search goes on. If none has one, document
      // stays empty and nullopt is returned.
      if (!other) continue;
      // The note is always built from the giving unit's side, so an entry row shows the same note
      // as its exit.
      document = leg.incoming ? transferNote(legs, *other, leg.unit) : transferNote(legs, leg.unit, *other);
      break;
    }
  }
  // A document with no lines, such as a voucher whose unit has no consumption legs, also gives
  // nullopt.
  if (!document || document->lines.isEmpty()) return std::nullopt;
  document->document = row.document;
  document->date = row.date;
  return document;
}

QString fillExitDocument(ReportLayouts& reportLayouts, const QString& institution, const ExitDocument& document) {
  const bool voucher = document.kind == ExitDocumentKind::Consumption;
  const QString layout = voucher ? "consumptionVoucher" : "transferNote";
  reportLayouts.setCaption(layout, "institution", "Unitatea: " + institution);
  // A document saved without a number is named by its text.
  const QString number = document.number().isEmpty() ? document.document : "Nr. " + document.number();
  reportLayouts.setCaption(layout, "numberAndDate", number + " din " + document.date.toString("dd.MM.yyyy"));
  if (voucher) {
    reportLayouts.setCaption(layout, "unit", "Gestiunea: " + document.unit);
    reportLayouts.setCaption(layout, "explanation", "Locul de consum / explicatii: " + document.explanation);
  } else {
    reportLayouts.setCaption(layout, "givingUnit", "Gestiunea predatoare: " + document.unit);
    reportLayouts.setCaption(layout, "receivingUnit", "Gestiunea primitoare: " + document.receivingUnit);
    // The note's explanation caption is empty when there is none, while the voucher always prints
    // its label.
    reportLayouts.setCaption(layout, "explanation",
                             document.explanation.isEmpty() ? QString() : "Explicatii: " + document.explanation);
  }
  return layout;
}

}  // namespace reports
