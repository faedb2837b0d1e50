// The cumulative value report window: the month and the printing.
#include "reports/windows/cumulative_report_window.h"

#include <QFormLayout>
#include <QScopeGuard>

#include "reports/report_preview.h"
#include "ui/interaction.h"

namespace reports {

// A single month field shown as MM.yyyy. The spreadsheet button clicks the print button, and the
// size is fixed to the hint once every control is added.
CumulativeReportWindow::CumulativeReportWindow(std::function<store::Database&()> database, ReportLayouts& reportLayouts,
                                               std::function<QString()> institution, QWidget* parent)
    : ReportWindow("cumulativeReportWindow", "Raport Valoric Cumulativ.", parent),
      database_(std::move(database)),
      reportLayouts_(reportLayouts),
      institution_(std::move(institution)) {
  monthBox_ = new QDateEdit;
  monthBox_->setObjectName("monthPicker");
  monthBox_->setDisplayFormat("MM.yyyy");
  auto* fields = new QFormLayout;
  fields->addRow("Luna", monthBox_);
  body()->addLayout(fields);
  const auto fileName = [this] { return "Raport_valoric_cumulativ_" + monthBox_->date().toString("MM.yyyy"); };
  addPrintAndCloseRow([this] { printReport(); }, [this] { accept(); }, fileName);
  addSpreadsheetButton(button("printButton"), fileName, [this] { button("printButton")->click(); });
  setFixedSize(sizeHint());
}

CumulativeReportWindow::~CumulativeReportWindow() = default;

void CumulativeReportWindow::runModal() {
  ui::guarded([this] {
    // The report object lives only for one opening; report() must not be called after runModal
    // resets it.
    report_ = std::make_unique<CumulativeReport>(database_());
    monthBox_->setDate(QDate::currentDate());
    ui::interaction().runDialog(*this);
  });
  // Runs after guarded returns, so the report is dropped however the block ended.
  report_.reset();
}

void CumulativeReportWindow::printReport() {
  const QDate month = monthBox_->date();
  // RVC2.dbf goes when the preview closes, or when the computation fails.
  const auto cleanUp = qScopeGuard([this] { report_->close(); });
  // rows belongs to report_ and is read by previewReport before cleanUp closes the report on
  // return.
  store::sql::ResultSet& rows = report_->compute(month);
  const QString layout = "cumulative";
  reportLayouts_.setCaption(layout, "institution", institution_());
  reportLayouts_.setCaption(layout, "printDate", QDate::currentDate().toString("dd.MM.yyyy"));
  // The day of the picked date is ignored: captions and file name use only MM.yyyy.
  reportLayouts_.setCaption(layout, "month", "Luna " + month.toString("MM.yyyy"));
  previewReport(reportLayouts_.layout(layout), rows);
}

}  // namespace reports
