// The entry dialog of a consumption voucher or a transfer note.
//
// Created once; the fields keep their contents between uses and the date
// stays as chosen. The movements window sets the card's texts, prepares a
// mode (prepareConsumption / prepareTransfer), fills the stock displays
// and shows it (askConsumption / askTransfer); after a true result it reads
// entry(), the exit the checks accepted. The dialog writes nothing to the ledger; it advances the document
// counters when it is accepted.
#pragma once

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/statements.h"
#include "movements/exit_entry.h"

namespace movements {

class ExitDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ExitDialog(QWidget* parent = nullptr);

  // REQUIRES: called before the preparations; `statements` outlives the use.
  void attach(app::Statements& statements) { statements_ = &statements; }
  // The card's unit, product and unit of measure.
  void setCard(const QString& unit, const QString& product, const QString& unitOfMeasure);
  // The stock quantity, unit price and stock value displays, in ten-thousandths.
  void setStock(int64_t quantity, int64_t price, int64_t value);

  void prepareConsumption();
  void prepareTransfer();
  bool askConsumption();
  bool askTransfer();
  void saveEntry();  // "MEMOREAZA": checks the entry and accepts the dialog when it passes
  void quantityChanged();

  bool transferMode() const { return !targetBox_->isHidden(); }
  // REQUIRES: the last showing was accepted.
  const ExitEntry& entry() const { return entry_; }

  QLineEdit* documentEdit() const { return documentEdit_; }
  QLineEdit* numberEdit() const { return numberEdit_; }
  QDateEdit* datePicker() const { return datePicker_; }
  QLineEdit* explanationEdit() const { return explanationEdit_; }
  QLineEdit* quantityEdit() const { return quantityEdit_; }
  QLineEdit* valueEdit() const { return valueEdit_; }
  QComboBox* targetBox() const { return targetBox_; }
  QLabel* display(const char* name) const;

 private:
  bool show(const QString& caption);
  ExitForm form() const;  // the fields as typed
  QWidget* fieldWidget(EntryField field) const;
  ShownCard shownCard() const;

  app::Statements* statements_ = nullptr;
  QLineEdit *documentEdit_, *numberEdit_, *explanationEdit_, *quantityEdit_, *valueEdit_;
  QDateEdit* datePicker_;
  QComboBox* targetBox_;
  QLabel* targetLabel_;
  QLabel *unitLabel_, *productLabel_, *unitOfMeasureLabel_, *stockQuantityLabel_, *priceLabel_, *stockValueLabel_;
  bool accepted_ = false;
  ExitEntry entry_;  // the last exit the checks accepted
};

}  // namespace movements
