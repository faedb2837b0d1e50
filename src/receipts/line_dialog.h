// The dialog that enters one line of a receipt note ("DETALII PRODUS").
//
// Created once; its fields keep their contents between uses. Before each use
// the receipt notes window gives it the work query, the note's VAT rate and,
// for a change, the IDCAP of the line (attach). The dialog checks and cleans
// the fields, offers existing product names, shows the price with VAT,
// and keeps a product's unit of measure the same everywhere; the caller
// writes the line when enterFields returned true.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <optional>

#include "app/statements.h"
#include "receipts/line_entry.h"
#include "receipts/product_names.h"

namespace receipts {

inline constexpr char kChangeLineCaption[] = "MODIFICARE PRODUS";

class LineDialog : public QDialog {
  Q_OBJECT
 public:
  explicit LineDialog(QWidget* parent = nullptr);
  ~LineDialog() override;

  // REQUIRES: called before fillDefaults and enterFields; `statements` outlives the use.
  void attach(app::Statements& statements, int64_t vatRate, const std::optional<QString>& lineIdcap);

  void fillDefaults();
  bool enterFields(const QString& caption);
  // The save button: the checks, the unit-of-measure check, and closing.
  void save();
  // The inventory number shows only for inventory objects and fixed assets.
  void updateInventoryField();
  // Shows the unit price with VAT beside the price.
  void showPriceWithVat();

  LineEntry fields() const;
  // Fills the fields from a saved line (the type and the stock-keeping unit
  // are selected from their lists).
  void setFields(const LineEntry& line);

  QComboBox* productBox() const { return productBox_; }
  QLineEdit* unitEdit() const { return unitEdit_; }
  QLineEdit* quantityInvoiceEdit() const { return quantityInvoiceEdit_; }
  QLineEdit* quantityReceivedEdit() const { return quantityReceivedEdit_; }
  QLineEdit* priceEdit() const { return priceEdit_; }
  QLabel* priceWithVatLabel() const { return priceWithVatLabel_; }
  QComboBox* typeBox() const { return typeBox_; }
  QLineEdit* inventoryEdit() const { return inventoryEdit_; }
  QComboBox* stockUnitBox() const { return stockUnitBox_; }
  QLineEdit* remarksEdit() const { return remarksEdit_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  QWidget* fieldWidget(LineField field) const;
  void offerProduct(const std::optional<QString>& name, bool asText);
  void offerTypedProduct(const QString& text);

  app::Statements* statements_ = nullptr;
  int64_t vatRate_ = 0;
  std::optional<QString> lineIdcap_;
  std::unique_ptr<ProductNames> productNames_;
  QComboBox *productBox_, *typeBox_, *stockUnitBox_;
  QLineEdit *unitEdit_, *quantityInvoiceEdit_, *quantityReceivedEdit_, *priceEdit_, *inventoryEdit_, *remarksEdit_;
  QLabel *priceWithVatLabel_, *inventoryLabel_;
  QPushButton *saveButton_, *cancelButton_;
  bool saved_ = false;
};

}  // namespace receipts
