// The inventory objects window ("Obiecte de Inventar si Mijloace
// Fixe.").
//
// runModal computes the listing once per opening and shows it in the grid
// (unit, product, unit of measure, quantity, value, type); "LISTEAZA"
// previews "inventoryObjects" over it. Obi.dbf exists while the window is open.
#pragma once

#include <functional>
#include <memory>

#include "reports/listings/inventory_objects.h"
#include "reports/report_layouts.h"
#include "reports/windows/report_window.h"
#include "store/database.h"
#include "ui/data_grid.h"

namespace reports {

class InventoryObjectsWindow : public ReportWindow {
  Q_OBJECT
 public:
  InventoryObjectsWindow(std::function<store::Database&()> database, ReportLayouts& reportLayouts,
                         std::function<QString()> institution, QWidget* parent = nullptr);
  ~InventoryObjectsWindow() override;

  void runModal();
  void printReport();  // print

  // REQUIRES: the window is open (between runModal's start and end).
  InventoryObjects& listing() { return *listing_; }
  ui::DataGrid* grid() const { return grid_; }

 private:
  std::function<store::Database&()> database_;
  ReportLayouts& reportLayouts_;
  std::function<QString()> institution_;
  std::unique_ptr<InventoryObjects> listing_;
  ui::DataGrid* grid_;
};

}  // namespace reports
