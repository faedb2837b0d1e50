// The data check's run, listing and counter repair.
#include "admin/data_check_run.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QScopeGuard>

#include "admin/data_check.h"
#include "reports/data_check_layout.h"
#include "reports/report_preview.h"
#include "ui/interaction.h"

namespace admin {

// The check runs under the counter, its findings fill the "dataCheck" listing with the
// institution, print time and a count, and only then are counter shortfalls offered for repair.
void runDataCheck(QWidget* busy, store::Database& database, reports::ReportLayouts& reportLayouts,
                  const QString& institution, app::ProgressCounter& counter) {
  DataCheckResult result;
  {
    counter.caption()->setText("Verific datele...");
    app::ProgressCounter::maximumPosition() = 100;
    counter.showOver(busy);
    counter.setPosition(0);
    // The guard hides the counter even when checkData throws, for example on a missing column.
    const auto giveBack = qScopeGuard([&] { counter.hideFrom(busy); });
    result = checkData(database, [&](int percent) {
      counter.setPosition(percent);
      // Events are processed at each step so the counter repaints while the check holds the
      // thread.
      QCoreApplication::processEvents();
    });
  }
  const QString layout = "dataCheck";
  reportLayouts.setCaption(layout, "institution", institution);
  reportLayouts.setCaption(layout, "printDate", QDateTime::currentDateTime().toString("dd.MM.yyyy  HH.mm"));
  reportLayouts.setCaption(layout, "result",
                           result.findings.isEmpty() ? QString("Nicio problema gasita.")
                                                     : QString("Probleme gasite: %1").arg(result.findings.size()));
  store::sql::ResultSet rows = findingRows(result.findings, reports::fitsFindingLine);
  reports::previewReport(reportLayouts.layout(layout), rows);
  // Without shortfalls nothing is asked; otherwise the question comes once previewReport has
  // returned.
  if (result.counters.empty()) return;
  if (ui::interaction().message(kRaiseCountersQuestion, "Confirmation", 1) != "DA") return;
  // When a counter cannot be raised this throws before any is set, and the confirmation below is
  // not shown.
  raiseCounters(result.counters);
  ui::interaction().message("Contoarele au fost ridicate.", "Information", 0);
}

}  // namespace admin
