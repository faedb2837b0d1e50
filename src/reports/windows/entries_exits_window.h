// The entries and exits window ("Intrari. Iesiri."), the ledger
// movements of a period, optionally of one unit, one product and one kind of
// operation, with the totals entered and issued and the printout "entriesExits".
//
// Every change of a date or a list rebuilds the listing at once. Created
// once; runModal reloads the lists, resets the period to the last
// month, builds the listing, shows the window modally and closes the
// listing when it closes.
#pragma once

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <functional>
#include <memory>

#include "reports/listings/entries_exits.h"
#include "reports/report_layouts.h"
#include "reports/windows/rebuild_counter.h"
#include "reports/windows/report_window.h"
#include "store/database.h"
#include "ui/data_grid.h"

namespace reports {

// The grid's columns: date, document, product, unit of measure, the
// quantity and value in and out (right-aligned), the unit.
QList<ui::DataGrid::Column> entriesExitsColumns();

class EntriesExitsWindow : public ReportWindow {
  Q_OBJECT
 public:
  EntriesExitsWindow(std::function<store::Database&()> database, ReportLayouts& reportLayouts,
                     std::function<QString()> institution, QWidget* parent = nullptr);
  ~EntriesExitsWindow() override;

  void runModal();
  void rebuild();
  void filterChanged();  // either date or any of the three lists changed
  void printReport();

  // REQUIRES: the window is open (between runModal's start and end).
  EntriesExits& listing() { return *listing_; }
  // The filter the controls choose.
  MovementFilter filter() const;

  QDateEdit* fromPicker() const { return fromPicker_; }
  QDateEdit* toPicker() const { return toPicker_; }
  QComboBox* unitBox() const { return unitBox_; }
  QComboBox* productBox() const { return productBox_; }
  QComboBox* operationBox() const { return operationBox_; }
  ui::DataGrid* grid() const { return grid_; }
  QLabel* totalIn() const { return totalInLabel_; }
  QLabel* totalOut() const { return totalOutLabel_; }

 private:
  std::function<store::Database&()> database_;
  ReportLayouts& reportLayouts_;
  std::function<QString()> institution_;
  std::unique_ptr<EntriesExits> listing_;
  RebuildCounter rebuilds_;
  QDateEdit *fromPicker_, *toPicker_;
  QComboBox *unitBox_, *productBox_, *operationBox_;
  ui::DataGrid* grid_;
  QLabel *totalInLabel_, *totalOutLabel_;
};

}  // namespace reports
