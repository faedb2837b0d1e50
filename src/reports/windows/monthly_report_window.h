// The monthly storeroom report window ("Raport Lunar Varnela.").
//
// The month, the year and the unit ("TOATE GESTIUNILE" for every unit) are
// chosen here; "LISTEAZA" computes the report under the progress counter
// and previews "monthly" over its rows; "Grafic" charts the month's
// entries and exits by unit beside it. The window has no grid. Created
// once, its month and year kept between openings; runModal refills
// the unit list and shows it modally.
#pragma once

#include <QComboBox>
#include <QDate>
#include <QSpinBox>
#include <functional>
#include <memory>
#include <optional>

#include "app/windows/progress_counter.h"
#include "reports/listings/monthly_report.h"
#include "reports/report_layouts.h"
#include "reports/windows/report_window.h"
#include "store/database.h"

namespace reports {
class ChartWindow;
}

namespace reports {

class MonthlyReportWindow : public ReportWindow {
  Q_OBJECT
 public:
  MonthlyReportWindow(std::function<store::Database&()> database, ReportLayouts& reportLayouts,
                      std::function<QString()> institution, app::ProgressCounter& counter, QWidget* parent = nullptr);
  ~MonthlyReportWindow() override;

  void runModal();
  void printReport();  // check the year, compute, print, clean up
  void closeWindow();  // "IESIRE"
  // "Grafic": computes the month and shows its entries and exits by unit
  // in the chart window, which then follows the month, year and unit chosen.
  void showChart();
  // REQUIRES: showChart showed the chart once.
  reports::ChartWindow& chartWindow() const { return *chartWindow_; }
  // Computes the report into `resultPath` for the month starting on
  // `firstDay`, with the progress counter over `busy` meanwhile; the counter
  // is hidden and `busy` given back also when a statement fails.
  void computeWithProgress(QWidget* busy, const QString& resultPath, const QDate& firstDay);

  // REQUIRES: the window is open (between runModal's start and end).
  MonthlyReport& report() { return *report_; }
  QComboBox* monthList() const { return monthList_; }
  QSpinBox* yearBox() const { return yearBox_; }
  QComboBox* unitList() const { return unitList_; }

 private:
  void resetMonthAndYear();
  // The year typed, when it is one the report accepts; the balloon on it otherwise.
  std::optional<int> checkedYear();
  // The chosen month's rows, computed and opened; `use` reads them before they go.
  void withMonthRows(int year, const std::function<void(store::sql::ResultSet&)>& use);
  QString monthText() const;  // "luna Martie.2024"

  std::function<store::Database&()> database_;
  ReportLayouts& reportLayouts_;
  std::function<QString()> institution_;
  app::ProgressCounter& counter_;
  std::unique_ptr<MonthlyReport> report_;
  QComboBox *monthList_, *unitList_;
  QSpinBox* yearBox_;
  reports::ChartWindow* chartWindow_ = nullptr;  // created at its first opening
};

}  // namespace reports
