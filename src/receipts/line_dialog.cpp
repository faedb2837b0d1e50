// The line dialog's fields, type-ahead, price with VAT and save step.
#include "receipts/line_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "app/number_entry.h"
#include "app/windows/entry_fields.h"
#include "app/windows/input_helpers.h"
#include "app/windows/load_combo.h"
#include "receipts/line_arithmetic.h"
#include "store/decimal.h"
#include "ui/field_label.h"
#include "ui/interaction.h"

namespace receipts {

LineDialog::LineDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("receiptLineDialog");
  setModal(true);
  productBox_ = new QComboBox;
  productBox_->setObjectName("productBox");
  productBox_->setEditable(true);
  // NoInsert keeps typed names out of the list. offerProduct keeps at most one offered name in it.
  productBox_->setInsertPolicy(QComboBox::NoInsert);
  productBox_->setCompleter(nullptr);  // the type-ahead over the product names replaces the box's own completion
  productBox_->lineEdit()->setMaxLength(32);
  app::typeUpperCase(productBox_->lineEdit());
  // The box has the focus and passes only text keys to its edit line: the
  // arrows are caught on the box itself.
  productBox_->installEventFilter(this);
  // Both the box and its edit line are filtered, so Up and Down are caught whichever of them
  // receives the key.
  productBox_->lineEdit()->installEventFilter(this);
  unitEdit_ = app::makeEdit("unitEdit", 3);
  app::typeUpperCase(unitEdit_);
  quantityInvoiceEdit_ = app::makeEdit("quantityInvoiceEdit", 6);
  quantityReceivedEdit_ = app::makeEdit("quantityReceivedEdit", 6);
  priceEdit_ = app::makeEdit("priceEdit", 8);
  inventoryEdit_ = app::makeEdit("inventoryEdit", 8);
  for (QLineEdit* number : {quantityInvoiceEdit_, quantityReceivedEdit_, priceEdit_, inventoryEdit_})
    app::makeNumberEntry(number);
  // Inventory numbers take the digits-only rule on top of the numeric entry rules.
  app::makeDigitsOnly(inventoryEdit_);
  // Shown until the first price change recomputes it.
  priceWithVatLabel_ = new QLabel("0.00");
  priceWithVatLabel_->setObjectName("priceWithVatLabel");
  typeBox_ = new QComboBox;
  typeBox_->setObjectName("typeBox");
  // The order of kLineTypes matters: updateInventoryField shows the inventory row for indexes 1
  // and 2 only.
  typeBox_->addItems(kLineTypes);
  inventoryLabel_ = new QLabel("NR.INVENTAR");
  stockUnitBox_ = new QComboBox;
  stockUnitBox_->setObjectName("stockUnitBox");
  stockUnitBox_->setEditable(true);
  stockUnitBox_->setInsertPolicy(QComboBox::NoInsert);
  stockUnitBox_->lineEdit()->setMaxLength(32);
  app::typeUpperCase(stockUnitBox_->lineEdit());
  remarksEdit_ = app::makeEdit("remarksEdit", 150);

  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel("DETALII PRODUS");
  heading->setAlignment(Qt::AlignCenter);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  layout->addWidget(heading);
  auto* form = new QFormLayout;
  form->addRow("DENUMIRE PRODUS", productBox_);
  form->addRow("U.M.", unitEdit_);
  form->addRow(new QLabel("CANTITATEA :"));
  form->addRow("- dupa factura sau aviz", quantityInvoiceEdit_);
  form->addRow("- la receptie", quantityReceivedEdit_);
  auto* price = new QHBoxLayout;
  price->addWidget(priceEdit_);
  price->addWidget(new QLabel("cu TVA = "));
  price->addWidget(priceWithVatLabel_);
  form->addRow(ui::fieldLabel("PRET FURNIZOR", priceEdit_), price);
  form->addRow("TIPUL", typeBox_);
  // The label is bound to the edit and sits in the same row. updateInventoryField hides or shows
  // them together.
  inventoryLabel_->setBuddy(inventoryEdit_);
  form->addRow(inventoryLabel_, inventoryEdit_);
  form->addRow("GESTIUNEA", stockUnitBox_);
  form->addRow("OBSERVATII", remarksEdit_);
  layout->addLayout(form);
  std::tie(saveButton_, cancelButton_) =
      app::addSaveCancelRow(layout, "Memoreaza modificarile.", "Renunta la modificari.");

  connect(saveButton_, &QPushButton::clicked, this, [this] { save(); });
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
  connect(typeBox_, &QComboBox::currentIndexChanged, this, [this] { updateInventoryField(); });
  connect(stockUnitBox_, &QComboBox::currentTextChanged, this, [this] { updateInventoryField(); });
  connect(priceEdit_, &QLineEdit::textChanged, this, [this] { showPriceWithVat(); });
  connect(inventoryEdit_, &QLineEdit::textChanged, this, [this] { showPriceWithVat(); });
  // Every change of the product text asks ProductNames for a matching name to offer.
  connect(productBox_, &QComboBox::editTextChanged, this, [this](const QString& text) { offerTypedProduct(text); });
  // Sets the inventory row's visibility for the first type before any change signal fires.
  updateInventoryField();
}

LineDialog::~LineDialog() = default;

// Keeps a pointer to `statements`, not a copy. Each attach builds a new ProductNames on its
// database, replacing the previous one.
void LineDialog::attach(app::Statements& statements, int64_t vatRate, const std::optional<QString>& lineIdcap) {
  statements_ = &statements;
  vatRate_ = vatRate;
  lineIdcap_ = lineIdcap;
  productNames_ = std::make_unique<ProductNames>(statements.database());
}

// Maps a problem's field to the widget that gets the focus. Any unlisted value falls back to the
// product box.
QWidget* LineDialog::fieldWidget(LineField field) const {
  switch (field) {
    case LineField::Unit: return unitEdit_;
    case LineField::Product: return productBox_;
    case LineField::QuantityInvoice: return quantityInvoiceEdit_;
    case LineField::QuantityReceived: return quantityReceivedEdit_;
    case LineField::Price: return priceEdit_;
    case LineField::StockUnit: return stockUnitBox_;
    case LineField::InventoryNumber: return inventoryEdit_;
    case LineField::Remarks: return remarksEdit_;
  }
  return productBox_;
}

LineEntry LineDialog::fields() const {
  // The values follow LineEntry's member order, since aggregate initialisation assigns by
  // position.
  return LineEntry{
      productBox_->currentText(), unitEdit_->text(),       quantityInvoiceEdit_->text(), quantityReceivedEdit_->text(),
      priceEdit_->text(),         typeBox_->currentText(), inventoryEdit_->text(),       stockUnitBox_->currentText(),
      remarksEdit_->text()};
}

void LineDialog::setFields(const LineEntry& line) {
  productBox_->setEditText(line.product);
  unitEdit_->setText(line.unit);
  quantityInvoiceEdit_->setText(line.quantityInvoice);
  quantityReceivedEdit_->setText(line.quantityReceived);
  priceEdit_->setText(line.price);
  inventoryEdit_->setText(line.inventoryNumber);
  remarksEdit_->setText(line.remarks);
  // findText gives -1 when the type is not in the list. That leaves no type selected and the
  // inventory row hidden.
  typeBox_->setCurrentIndex(typeBox_->findText(line.type, Qt::MatchExactly | Qt::MatchCaseSensitive));
  // A negative price empties the stock unit instead of selecting it; an unparsable price counts as
  // 0 and selects. For example, "-5" leaves the box empty, while "12.5" selects the saved unit.
  if (store::decimal::parse(line.price.toStdString()).value_or(0) >= 0) {
    app::selectComboText(stockUnitBox_, line.stockUnit);
  } else {
    stockUnitBox_->setCurrentIndex(-1);
    stockUnitBox_->setEditText(QString());
  }
  // Called explicitly because setting an unchanged index emits no signal.
  updateInventoryField();
}

void LineDialog::fillDefaults() {
  unitEdit_->setText("BUC");
  // Clearing the product box also drops any name offered during an earlier use.
  productBox_->clear();
  productBox_->setEditText(QString());
  // Every number field starts at "0". checkLine rejects "0" for both quantities and the price, so
  // the user must replace them.
  for (QLineEdit* number : {quantityInvoiceEdit_, quantityReceivedEdit_, priceEdit_, inventoryEdit_})
    number->setText("0");
  typeBox_->setCurrentIndex(0);
  remarksEdit_->clear();
  stockUnitBox_->clear();
  // Reloads the stock-unit list from Gestiuni.dbf's GESTIUNE column on each call. attach must have
  // set statements_ before this runs.
  ui::guarded([this] {
    store::Query units(statements_->database());
    app::loadComboValues(units, stockUnitBox_, statements_->database().dataFolder() + "\\Gestiuni.dbf", QString(),
                         "GESTIUNE");
  });
  updateInventoryField();
}

bool LineDialog::enterFields(const QString& caption) {
  setWindowTitle(caption);
  saved_ = false;
  productBox_->setFocus();
  // ProductNames is opened for this showing only. It is closed after runDialog returns and also in
  // done, so close runs twice per use.
  ui::guarded([this] { productNames_->open(*statements_); });
  ui::interaction().runDialog(*this);
  productNames_->close();
  return saved_;
}

void LineDialog::done(int result) {
  // Checked for null because done can run without any attach having created ProductNames.
  if (productNames_) productNames_->close();
  QDialog::done(result);
}

void LineDialog::updateInventoryField() {
  const int type = typeBox_->currentIndex();
  // Types 1 and 2 show the inventory row. Index 0, any other index and -1 hide it.
  const bool inventory = type == 1 || type == 2;
  inventoryLabel_->setVisible(inventory);
  inventoryEdit_->setVisible(inventory);
}

void LineDialog::showPriceWithVat() {
  // The price text is shortened, then parsed; text that does not parse becomes 0. The result with
  // VAT is formatted to 2 decimals, so an empty price shows "0.00".
  const int64_t price = store::decimal::parse(app::shortestNumberText(priceEdit_->text()).toStdString()).value_or(0);
  priceWithVatLabel_->setText(QString::fromStdString(store::decimal::format(priceWithVat(vatRate_, price), 2)));
}

// The box's single list entry becomes `name`; with `asText` it also becomes
// the box's text (Down and Up), otherwise what the user typed stays.
void LineDialog::offerProduct(const std::optional<QString>& name, bool asText) {
  // Without a name the box is left exactly as it is.
  if (!name) return;
  // The blocker keeps clear, addItem and setEditText from emitting editTextChanged. Otherwise each
  // would call offerTypedProduct again.
  const QSignalBlocker block(productBox_);
  const QString typed = productBox_->currentText();
  // The typed text and the caret are saved first, because clear() also empties the edit text.
  const int caret = productBox_->lineEdit()->cursorPosition();
  productBox_->clear();
  productBox_->addItem(*name);
  if (asText) {
    productBox_->setCurrentIndex(0);
  } else {
    // Index -1 leaves the offered name in the list unselected. The edit shows what the user typed,
    // with the caret where it was.
    productBox_->setCurrentIndex(-1);
    productBox_->setEditText(typed);
    productBox_->lineEdit()->setCursorPosition(caret);
  }
}

void LineDialog::offerTypedProduct(const QString& text) {
  // Before the first attach productNames_ is null, and typing offers nothing.
  if (productNames_) offerProduct(productNames_->typed(text), false);
}

bool LineDialog::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == productBox_ || watched == productBox_->lineEdit()) && event->type() == QEvent::KeyPress &&
      productNames_) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
      offerProduct(key == Qt::Key_Down ? productNames_->down() : productNames_->up(), true);
      // Returning true consumes the key, so the combo box does not also step through its own list.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void LineDialog::save() {
  LineEntry line = fields();
  std::optional<LineProblem> problem = checkLine(line);
  // The fit checks run only after the basic checks pass, and they see the already cleaned values.
  if (!problem) problem = checkLineFits(line, vatRate_);
  // What the checks cleaned goes back into the fields.
  productBox_->setEditText(line.product);
  unitEdit_->setText(line.unit);
  stockUnitBox_->setEditText(line.stockUnit);
  quantityInvoiceEdit_->setText(line.quantityInvoice);
  quantityReceivedEdit_->setText(line.quantityReceived);
  priceEdit_->setText(line.price);
  if (problem) {
    QWidget* field = fieldWidget(problem->field);
    field->setFocus();
    app::showInputError(problem->message, field);
    return;
  }
  // `line` is captured by reference, so the changes completeLine makes reach the fields written
  // below.
  ui::guarded([&] {
    // A change is recognised by its caption. Only then is the line's own IDCAP excluded, so its
    // own stored unit does not count as a conflict.
    const bool changing = windowTitle() == kChangeLineCaption;
    if (auto conflict = findUnitConflict(*statements_, line.product, line.unit, changing ? lineIdcap_ : std::nullopt)) {
      // Any answer other than "DA" puts the already stored unit into the field. The dialog then
      // stays open without saving.
      if (ui::interaction().message(conflict->question(), "Warning", 1) != "DA") {
        unitEdit_->setText(conflict->unit);
        return;
      }
      // On "DA", every row of this product in Note.dbf and Gestiuni.dbf takes the new unit.
      changeUnitEverywhere(*statements_, line.product, line.unit);
      ui::interaction().message("Unitatea de masura a fost schimbata peste tot.", "Information", 0);
    }
    // completeLine empties the stock unit for a negative price and turns an empty inventory number
    // into "0". Both are shown back before closing.
    completeLine(line);
    stockUnitBox_->setEditText(line.stockUnit);
    inventoryEdit_->setText(line.inventoryNumber);
    saved_ = true;
    accept();
  });
}

}  // namespace receipts
