// The receipts centralizer window ("Centralizator Note de Receptie
// pe luni."), the value received per day, unit and document in one month,
// with the month's total and the printout "centralizer".
//
// Created once; runModal sets the month to the current one, builds the
// listing, shows the window modally and closes the listing when it closes.
#pragma once

#include <QDateEdit>
#include <QLabel>
#include <functional>
#include <memory>

#include "reports/listings/receipts_centralizer.h"
#include "reports/report_layouts.h"
#include "reports/windows/rebuild_counter.h"
#include "reports/windows/report_window.h"
#include "store/database.h"
#include "ui/data_grid.h"

namespace reports {

class CentralizerWindow : public ReportWindow {
  Q_OBJECT
 public:
  CentralizerWindow(std::function<store::Database&()> database, ReportLayouts& reportLayouts,
                    std::function<QString()> institution, QWidget* parent = nullptr);
  ~CentralizerWindow() override;

  void runModal();
  void rebuild();
  void monthChanged();
  void printReport();

  // REQUIRES: the window is open (between runModal's start and end).
  ReceiptsCentralizer& centralizer() { return *centralizer_; }

  QDateEdit* monthPicker() const { return monthPicker_; }
  QLabel* monthLabel() const { return monthLabel_; }
  ui::DataGrid* grid() const { return grid_; }
  QLabel* totalLabel() const { return totalLabel_; }

 private:
  std::function<store::Database&()> database_;
  ReportLayouts& reportLayouts_;
  std::function<QString()> institution_;
  std::unique_ptr<ReceiptsCentralizer> centralizer_;
  RebuildCounter rebuilds_;
  QLabel* monthLabel_;
  ui::DataGrid* grid_;
  QDateEdit* monthPicker_;
  QLabel* totalLabel_;
};

}  // namespace reports
