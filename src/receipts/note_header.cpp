// Defaults, checks and remembered values of the header dialog.
#include "receipts/note_header.h"

#include "app/column_fit.h"
#include "app/counters.h"
#include "app/number_entry.h"
#include "app/settings.h"
#include "store/decimal.h"

namespace receipts {

namespace {
// CapNote.dbf's TVA column is DECIMAL(4,2).
constexpr int kVatPrecision = 4;
constexpr int kVatScale = 2;
}  // namespace

// Builds the header the add dialog starts from. The number is the counter's current value and is
// not advanced here; rememberHeader advances it only after the note is saved. Both dates start on
// `today`, and the receptioner and custodian are the names rememberHeader last wrote to the
// settings.
NoteHeader newNoteHeader(const QDate& today) {
  NoteHeader header;
  header.number = app::currentCounterValue("NRNOTA");
  header.noteDate = today;
  header.invoiceDate = today;
  header.receptioner = app::readIniString("CONSTANTE", "RECEPTIONER");
  header.custodian = app::readIniString("CONSTANTE", "GESTIONAR");
  header.vatRate = "24";
  return header;
}

// The checks run in the dialog's field order and stop at the first problem, so the user is sent to
// one field at a time. Texts are cleaned and written back into `header` before each test, so the
// caller saves the cleaned values.
std::optional<HeaderProblem> checkHeader(NoteHeader& header) {
  // An empty number is first set to "0" and then fails the same test, so an empty number and a
  // zero number give the same message.
  if (header.number.isEmpty()) header.number = "0";
  if (header.number == "0") return HeaderProblem{HeaderField::Number, "Nu ati trecut numarul Notei de Receptie !"};
  header.supplier = app::cleanedText(header.supplier);
  if (header.supplier.isEmpty()) return HeaderProblem{HeaderField::Supplier, "Nu ati trecut FURNIZORUL !"};
  header.invoiceNumber = app::cleanedText(header.invoiceNumber);
  if (header.invoiceNumber.isEmpty()) return HeaderProblem{HeaderField::InvoiceNumber, "Nu ati trecut FACTURA !"};
  header.delegate = app::cleanedText(header.delegate);
  if (header.delegate.isEmpty()) return HeaderProblem{HeaderField::Delegate, "Nu ati trecut DELEGAT !"};
  // All four are cleaned before any of them is tested.
  for (QString* field : {&header.idSeries, &header.idNumber, &header.policeOffice, &header.receptioner})
    *field = app::cleanedText(*field);
  // An empty VAT or a lone "." becomes "0" before the parse below. Because `header` is changed in
  // place, this happens even when an ID check further down then fails.
  if (header.vatRate.isEmpty() || header.vatRate == ".") header.vatRate = "0";
  if (header.idSeries.isEmpty()) return HeaderProblem{HeaderField::IdSeries, "Nu ati trecut B.I. Seria !"};
  if (header.idNumber.isEmpty()) return HeaderProblem{HeaderField::IdNumber, "Nu ati trecut B.I.Nr. !"};
  if (header.policeOffice.isEmpty()) return HeaderProblem{HeaderField::PoliceOffice, "Nu ati trecut B.I. Politia !"};
  if (header.receptioner.isEmpty()) return HeaderProblem{HeaderField::Receptioner, "Nu ati trecut RECEPTIONER !"};
  // The custodian is not required, but it is still checked for characters the tables cannot hold.
  // The order of this list decides which field is reported when several texts hold such
  // characters.
  const std::pair<HeaderField, const QString*> texts[] = {
      {HeaderField::Supplier, &header.supplier},       {HeaderField::InvoiceNumber, &header.invoiceNumber},
      {HeaderField::Delegate, &header.delegate},       {HeaderField::IdSeries, &header.idSeries},
      {HeaderField::IdNumber, &header.idNumber},       {HeaderField::PoliceOffice, &header.policeOffice},
      {HeaderField::Receptioner, &header.receptioner}, {HeaderField::Custodian, &header.custodian}};
  for (const auto& [field, text] : texts)
    if (std::optional<QString> bad = app::unstorableCharacter(*text)) return HeaderProblem{field, *bad};
  // The rate is parsed as a decimal number. It must then fit the TVA column's precision of 4 and
  // scale of 2, so a number that is too wide gets its own message rather than failing in the
  // engine.
  const std::optional<int64_t> rate = store::decimal::parse(header.vatRate.toStdString());
  if (!rate) return HeaderProblem{HeaderField::VatRate, "Valoarea TVA trebuie sa fie un numar !"};
  if (!app::amountFits(*rate, kVatPrecision, kVatScale))
    return HeaderProblem{HeaderField::VatRate, "Valoarea TVA este prea mare !"};
  return std::nullopt;
}

// Called once the note is saved. The counter is set to the number actually used and then advanced,
// so the next default follows a typed number, not only the previous default. The two names are
// stored for newNoteHeader to offer next time.
void rememberHeader(const NoteHeader& header) {
  app::setCounterValue("NRNOTA", header.number);
  app::nextCounterValue("NRNOTA");
  app::writeIniString("CONSTANTE", "RECEPTIONER", header.receptioner);
  app::writeIniString("CONSTANTE", "GESTIONAR", header.custodian);
}

}  // namespace receipts
