// The header dialog's fields and its save step.
#include "receipts/header_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/windows/entry_fields.h"
#include "app/windows/input_helpers.h"
#include "ui/field_label.h"
#include "ui/interaction.h"

namespace receipts {

HeaderDialog::HeaderDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("receiptHeaderDialog");
  setModal(true);
  numberEdit_ = app::makeEdit("numberEdit", 8);
  // The note number accepts digits only.
  app::makeDigitsOnly(numberEdit_);
  noteDate_ = app::makeDatePicker("noteDatePicker");
  supplierEdit_ = app::makeEdit("supplierEdit", 50);
  invoiceNumberEdit_ = app::makeEdit("invoiceNumberEdit", 12);
  invoiceDate_ = app::makeDatePicker("invoiceDatePicker");
  vatRateEdit_ = app::makeEdit("vatRateEdit", 4);
  // The VAT rate uses the numeric entry rules, unlike the text fields below.
  app::makeNumberEntry(vatRateEdit_);
  delegateEdit_ = app::makeEdit("delegateEdit", 50);
  idSeriesEdit_ = app::makeEdit("idSeriesEdit", 5);
  idNumberEdit_ = app::makeEdit("idNumberEdit", 10);
  policeOfficeEdit_ = app::makeEdit("policeOfficeEdit", 24);
  receptionerEdit_ = app::makeEdit("receptionerEdit", 24);
  custodianEdit_ = app::makeEdit("custodianEdit", 24);
  // These eight text fields turn typed letters to upper case. The number, the VAT rate and the two
  // dates are not among them.
  for (QLineEdit* upper : {supplierEdit_, invoiceNumberEdit_, delegateEdit_, idSeriesEdit_, idNumberEdit_,
                           policeOfficeEdit_, receptionerEdit_, custodianEdit_})
    app::typeUpperCase(upper);

  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel("NOTA DE RECEPTIE");
  heading->setAlignment(Qt::AlignCenter);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  layout->addWidget(heading);
  auto* form = new QFormLayout;
  // Builds one row of an edit, a label bound to the second widget, and that widget. An example is
  // the number, "din data" and the note date.
  auto pair = [](QWidget* first, const QString& label, QWidget* second) {
    auto* row = new QHBoxLayout;
    row->addWidget(first);
    row->addWidget(ui::fieldLabel(label, second));
    row->addWidget(second);
    return row;
  };
  form->addRow(ui::fieldLabel("NUMARUL", numberEdit_), pair(numberEdit_, "din data", noteDate_));
  form->addRow("FURNIZOR", supplierEdit_);
  form->addRow(ui::fieldLabel("FACTURA Nr.", invoiceNumberEdit_), pair(invoiceNumberEdit_, "din data", invoiceDate_));
  auto* vat = new QHBoxLayout;
  vat->addWidget(vatRateEdit_);
  vat->addWidget(new QLabel("%"));
  vat->addStretch();
  form->addRow(ui::fieldLabel("VALOARE TVA", vatRateEdit_), vat);
  form->addRow("DELEGAT", delegateEdit_);
  form->addRow("B.I. Seria", idSeriesEdit_);
  form->addRow("B.I. Nr.", idNumberEdit_);
  form->addRow("B.I. Politia", policeOfficeEdit_);
  form->addRow("RECEPTIONER", receptionerEdit_);
  form->addRow("GESTIONAR", custodianEdit_);
  layout->addLayout(form);
  // addSaveCancelRow returns the save and cancel buttons as a pair, which std::tie unpacks into
  // the two members.
  std::tie(saveButton_, cancelButton_) = app::addSaveCancelRow(layout, "Memoreaza datele.", "Renunt la modificari.");
  // Save goes through save(), which closes only after the checks pass. Cancel rejects directly and
  // leaves saved_ false.
  connect(saveButton_, &QPushButton::clicked, this, [this] { save(); });
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

// Maps a problem's field to the edit that gets the focus and the error message.
QLineEdit* HeaderDialog::fieldEdit(HeaderField field) const {
  switch (field) {
    case HeaderField::Number: return numberEdit_;
    case HeaderField::Supplier: return supplierEdit_;
    case HeaderField::InvoiceNumber: return invoiceNumberEdit_;
    case HeaderField::Delegate: return delegateEdit_;
    case HeaderField::IdSeries: return idSeriesEdit_;
    case HeaderField::IdNumber: return idNumberEdit_;
    case HeaderField::PoliceOffice: return policeOfficeEdit_;
    case HeaderField::Receptioner: return receptionerEdit_;
    case HeaderField::VatRate: return vatRateEdit_;
    case HeaderField::Custodian: return custodianEdit_;
  }
  // Reached only for a value none of the cases names; the number edit is then used.
  return numberEdit_;
}

NoteHeader HeaderDialog::fields() const {
  // The values are listed in NoteHeader's member order. Aggregate initialisation assigns by
  // position, so both orders must stay aligned.
  return NoteHeader{numberEdit_->text(),        noteDate_->date(),     supplierEdit_->text(),
                    invoiceNumberEdit_->text(), invoiceDate_->date(),  delegateEdit_->text(),
                    idSeriesEdit_->text(),      idNumberEdit_->text(), policeOfficeEdit_->text(),
                    receptionerEdit_->text(),   vatRateEdit_->text(),  custodianEdit_->text()};
}

void HeaderDialog::setFields(const NoteHeader& h) {
  numberEdit_->setText(h.number);
  noteDate_->setDate(h.noteDate);
  supplierEdit_->setText(h.supplier);
  invoiceNumberEdit_->setText(h.invoiceNumber);
  invoiceDate_->setDate(h.invoiceDate);
  delegateEdit_->setText(h.delegate);
  idSeriesEdit_->setText(h.idSeries);
  idNumberEdit_->setText(h.idNumber);
  policeOfficeEdit_->setText(h.policeOffice);
  receptionerEdit_->setText(h.receptioner);
  vatRateEdit_->setText(h.vatRate);
  custodianEdit_->setText(h.custodian);
}

void HeaderDialog::fillDefaults() {
  // newNoteHeader builds the defaults from today's date, and setFields copies them into every
  // field. The call runs inside ui::guarded.
  ui::guarded([this] { setFields(newNoteHeader(QDate::currentDate())); });
}

bool HeaderDialog::enterFields(const QString& caption) {
  setWindowTitle(caption);
  // Reset on each use, so cancelling after an earlier save still returns false.
  saved_ = false;
  // Only the exact change caption locks the VAT rate; every other caption enables it.
  vatRateEdit_->setEnabled(caption != kChangeNoteCaption);
  numberEdit_->setFocus();
  // runDialog returns once save() accepts or the dialog is rejected. saved_ is read after that.
  ui::interaction().runDialog(*this);
  return saved_;
}

void HeaderDialog::save() {
  // checkHeader works on this copy and may rewrite its values. That is why the copy is written
  // back before the result is looked at.
  NoteHeader header = fields();
  std::optional<HeaderProblem> problem = checkHeader(header);
  // What the checks cleaned goes back into the fields, failure or not.
  setFields(header);
  if (problem) {
    // The failing field gets the focus before the error is shown. The dialog stays open for a
    // correction.
    QLineEdit* field = fieldEdit(problem->field);
    field->setFocus();
    app::showInputError(problem->message, field);
    return;
  }
  // saved_ is set before accept, so enterFields returns true when runDialog comes back.
  saved_ = true;
  accept();
}

}  // namespace receipts
