// The inventory window ("Inventar."), the stock on hand of every
// product for all units or for one, the products with stock or, ticked, the
// exhausted ones, with the total value and the printout "inventory".
//
// Created once; runModal resets the controls, builds the listing, shows
// the window modally and closes the listing when it closes.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <functional>
#include <memory>

#include "reports/listings/inventory.h"
#include "reports/report_layouts.h"
#include "reports/windows/report_window.h"
#include "store/database.h"
#include "ui/data_grid.h"

namespace reports {

class InventoryWindow : public ReportWindow {
  Q_OBJECT
 public:
  InventoryWindow(std::function<store::Database&()> database, ReportLayouts& reportLayouts,
                  std::function<QString()> institution, QWidget* parent = nullptr);
  ~InventoryWindow() override;

  void runModal();
  void filterChanged();  // the box ticked or the unit list changed
  void updateTotal();
  void printReport();
  void closeListing();

  // REQUIRES: the window is open (between runModal's start and end).
  Inventory& inventory() { return *inventory_; }

  QCheckBox* exhaustedBox() const { return exhaustedBox_; }
  QComboBox* unitBox() const { return unitBox_; }
  ui::DataGrid* grid() const { return grid_; }
  QLabel* totalLabel() const { return totalLabel_; }

 private:
  std::function<store::Database&()> database_;
  ReportLayouts& reportLayouts_;
  std::function<QString()> institution_;
  std::unique_ptr<Inventory> inventory_;
  QCheckBox* exhaustedBox_;
  QComboBox* unitBox_;
  ui::DataGrid* grid_;
  QLabel* totalLabel_;
};

}  // namespace reports
