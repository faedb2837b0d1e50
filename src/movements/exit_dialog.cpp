// The entry dialog's fields, proposed value and save step.
#include "movements/exit_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/counters.h"
#include "app/statement_text.h"
#include "app/windows/entry_fields.h"
#include "app/windows/input_helpers.h"
#include "app/windows/load_combo.h"
#include "movements/movement_actions.h"
#include "store/decimal.h"
#include "ui/field_label.h"
#include "ui/interaction.h"

namespace movements {

namespace {

QLabel* displayLabel(const char* name, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* label = new QLabel;
  label->setObjectName(name);
  label->setAlignment(alignment);
  return label;
}

// Amounts are kept in ten-thousandths and shown with 2 decimals.
QString money(int64_t tenThousandths) { return QString::fromStdString(store::decimal::format(tenThousandths, 2)); }

}  // namespace

ExitDialog::ExitDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("exitDialog");
  setModal(true);
  documentEdit_ = app::makeEdit("documentEdit", 40);
  numberEdit_ = app::makeEdit("numberEdit", 10);
  app::makeDigitsOnly(numberEdit_);
  datePicker_ = app::makeDatePicker("datePicker");
  // Dates after today cannot be picked.
  datePicker_->setMaximumDate(QDate::currentDate());
  explanationEdit_ = app::makeEdit("explanationEdit", 60);
  quantityEdit_ = app::makeEdit("quantityEdit", 9);
  valueEdit_ = app::makeEdit("valueEdit", 9);
  // Quantity and value become number-entry fields, read-only and driven by the number entry rules.
  for (QLineEdit* number : {quantityEdit_, valueEdit_}) app::makeNumberEntry(number);
  targetBox_ = new QComboBox;
  targetBox_->setObjectName("targetBox");
  // The beneficiary row is shown only by prepareTransfer.
  targetLabel_ = new QLabel("Beneficiar");
  targetLabel_->setObjectName("targetLabel");
  constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
  unitLabel_ = displayLabel("unitLabel");
  productLabel_ = displayLabel("productLabel");
  unitOfMeasureLabel_ = displayLabel("unitOfMeasureLabel");
  stockQuantityLabel_ = displayLabel("stockQuantityLabel", kRight);
  priceLabel_ = displayLabel("priceLabel", kRight);
  stockValueLabel_ = displayLabel("stockValueLabel", kRight);

  auto* layout = new QVBoxLayout(this);
  auto* card = new QFormLayout;
  card->addRow("Gestiunea", unitLabel_);
  card->addRow("Produsul", productLabel_);
  card->addRow("Unitatea de masura", unitOfMeasureLabel_);
  card->addRow("Stoc cantitativ", stockQuantityLabel_);
  card->addRow("Pret unitar", priceLabel_);
  card->addRow("Stoc valoric", stockValueLabel_);
  layout->addLayout(card);
  auto* form = new QFormLayout;
  auto* document = new QHBoxLayout;
  document->addWidget(documentEdit_);
  document->addWidget(ui::fieldLabel("Nr.", numberEdit_));
  document->addWidget(numberEdit_);
  document->addWidget(ui::fieldLabel("din data", datePicker_));
  document->addWidget(datePicker_);
  form->addRow(ui::fieldLabel("Document justificativ", documentEdit_), document);
  form->addRow("Explicatie", explanationEdit_);
  form->addRow("Cantitate iesita", quantityEdit_);
  targetLabel_->setBuddy(targetBox_);
  form->addRow(targetLabel_, targetBox_);
  form->addRow("Valoarea iesita", valueEdit_);
  layout->addLayout(form);
  auto [save, cancel] = app::addSaveCancelRow(layout, QString(), QString());
  connect(save, &QPushButton::clicked, this, [this] { ui::guarded([this] { saveEntry(); }); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The isVisible check keeps the "0" set by the prepare methods before showing from triggering a
  // recomputation; while the dialog is shown, every quantity change overwrites the value with the
  // proposed one.
  connect(quantityEdit_, &QLineEdit::textChanged, this, [this] {
    if (isVisible()) quantityChanged();
  });
}

// The label is found among the children by object name.
QLabel* ExitDialog::display(const char* name) const { return findChild<QLabel*>(name); }

void ExitDialog::setCard(const QString& unit, const QString& product, const QString& unitOfMeasure) {
  unitLabel_->setText(unit);
  productLabel_->setText(product);
  unitOfMeasureLabel_->setText(unitOfMeasure);
}

void ExitDialog::setStock(int64_t quantity, int64_t price, int64_t value) {
  stockQuantityLabel_->setText(money(quantity));
  priceLabel_->setText(money(price));
  stockValueLabel_->setText(money(value));
}

void ExitDialog::prepareConsumption() {
  documentEdit_->setText(proposedConsumptionName());
  numberEdit_->setText(app::currentCounterValue("BonConsum"));
  explanationEdit_->clear();
  quantityEdit_->setText("0");
  valueEdit_->setText("0");
  targetLabel_->hide();
  targetBox_->hide();
}

void ExitDialog::prepareTransfer() {
  documentEdit_->setText("Nota de Transfer");
  numberEdit_->setText(app::currentCounterValue("TRANSFER"));
  explanationEdit_->clear();
  quantityEdit_->setText("0");
  valueEdit_->setText("0");
  targetLabel_->show();
  targetBox_->show();
  // loadComboValues appends, so the list is cleared first.
  targetBox_->clear();
  store::Query list(statements_->database());
  // Lists every other unit found in Note.dbf, so setCard must run before this to fill the unit
  // label.
  app::loadComboValues(list, targetBox_, statements_->database().dataFolder() + "\\Note.dbf",
                       "GESTIUNE<>" + app::quoted(unitLabel_->text()), "GESTIUNE");
}

bool ExitDialog::show(const QString& caption) {
  setWindowTitle(caption);
  // Reset so that closing or cancelling returns false; only saveEntry sets it.
  accepted_ = false;
  ui::interaction().runDialog(*this);
  return accepted_;
}

bool ExitDialog::askConsumption() { return show("Bon de Consum"); }
bool ExitDialog::askTransfer() { return show("Bon de Transfer"); }

// The proposed value uses the price as shown, that is the text formatted to 2 decimals.
void ExitDialog::quantityChanged() { valueEdit_->setText(proposedValue(priceLabel_->text(), quantityEdit_->text())); }

ExitForm ExitDialog::form() const {
  ExitForm e;
  e.documentName = documentEdit_->text();
  e.number = numberEdit_->text();
  e.date = datePicker_->date();
  e.explanation = explanationEdit_->text();
  e.quantity = quantityEdit_->text();
  e.value = valueEdit_->text();
  // The target is filled only in transfer mode and stays empty otherwise.
  if (transferMode()) e.target = targetBox_->currentText();
  return e;
}

ShownCard ExitDialog::shownCard() const {
  return {unitLabel_->text(),          productLabel_->text(), unitOfMeasureLabel_->text(),
          stockQuantityLabel_->text(), priceLabel_->text(),   stockValueLabel_->text()};
}

QWidget* ExitDialog::fieldWidget(EntryField field) const {
  switch (field) {
    case EntryField::Document: return documentEdit_;
    case EntryField::Number: return numberEdit_;
    case EntryField::Date: return datePicker_;
    case EntryField::Explanation: return explanationEdit_;
    case EntryField::Quantity: return quantityEdit_;
    case EntryField::Target: return targetBox_;
    case EntryField::Value: return valueEdit_;
  }
  // Reached only for a value outside the listed fields.
  return documentEdit_;
}

void ExitDialog::saveEntry() {
  ExitForm typed = form();
  const ShownCard card = shownCard();
  // The stock lookup is passed as a callback so checkExit can ask for the stock at the date that
  // was typed.
  std::variant<ExitEntry, Refusal> checked = checkExit(typed, card, transferMode(), [&](const QDate& date) {
    return stockAt(*statements_, card.unit, card.product, date);
  });
  // The boxes are given these two fields as they stand after checkExit, whether or not the entry
  // is refused.
  documentEdit_->setText(typed.documentName);
  explanationEdit_->setText(typed.explanation);
  if (const Refusal* refusal = std::get_if<Refusal>(&checked)) {
    // The focus can go to a different field from the one the balloon points at.
    if (refusal->focus) fieldWidget(*refusal->focus)->setFocus();
    app::showInputError(refusal->message, fieldWidget(refusal->field));
    return;
  }
  const ExitEntry& e = std::get<ExitEntry>(checked);
  // Any answer but "DA" to the old-date warning leaves the dialog open.
  if (isOldDate(e.date, QDate::currentDate()) &&
      ui::interaction().message("Data e cam veche!\r\nContinuam totusi ?", "Warning", 1) != "DA")
    return;
  // The checked entry is kept for the caller, which reads it after show returns true.
  entry_ = e;
  accepted_ = true;
  accept();
}

}  // namespace movements
