// The cumulative value report window ("Raport Valoric Cumulativ.").
//
// A month chosen in the month picker (only its month and year count); "LISTEAZA"
// computes the report and previews "cumulative" over its rows. The window has no
// grid. runModal sets the month to the current one and shows the
// window modally.
#pragma once

#include <QDateEdit>
#include <functional>
#include <memory>

#include "reports/listings/cumulative_report.h"
#include "reports/report_layouts.h"
#include "reports/windows/report_window.h"
#include "store/database.h"

namespace reports {

class CumulativeReportWindow : public ReportWindow {
  Q_OBJECT
 public:
  CumulativeReportWindow(std::function<store::Database&()> database, ReportLayouts& reportLayouts,
                         std::function<QString()> institution, QWidget* parent = nullptr);
  ~CumulativeReportWindow() override;

  void runModal();
  void printReport();  // compute, print, clean up

  // REQUIRES: the window is open (between runModal's start and end).
  CumulativeReport& report() { return *report_; }
  QDateEdit* monthBox() const { return monthBox_; }

 private:
  std::function<store::Database&()> database_;
  ReportLayouts& reportLayouts_;
  std::function<QString()> institution_;
  std::unique_ptr<CumulativeReport> report_;
  QDateEdit* monthBox_;
};

}  // namespace reports
