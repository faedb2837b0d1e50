// The monthly report window: its controls, the year check and the printing.
#include "reports/windows/monthly_report_window.h"

#include <QFormLayout>
#include <QScopeGuard>

#include "app/windows/input_helpers.h"
#include "app/windows/load_combo.h"
#include "reports/chart_window.h"
#include "reports/listings/unit_totals.h"
#include "reports/report_preview.h"
#include "reports/windows/unit_chart.h"
#include "ui/insert_beside.h"
#include "ui/interaction.h"

namespace reports {

namespace {

// Years before this one are refused by both the print and the chart.
constexpr int kFirstYear = 1990;

// The range runs from kFirstYear up to the current year inclusive, so next year is refused, and so
// is a 0 from a year text that is not a number.
bool yearAccepted(int year) { return year >= kFirstYear && year <= QDate::currentDate().year(); }

}  // namespace

MonthlyReportWindow::MonthlyReportWindow(std::function<store::Database&()> database, ReportLayouts& reportLayouts,
                                         std::function<QString()> institution, app::ProgressCounter& counter,
                                         QWidget* parent)
    : ReportWindow("monthlyReportWindow", "Raport Lunar Varnela.", parent),
      database_(std::move(database)),
      reportLayouts_(reportLayouts),
      institution_(std::move(institution)),
      counter_(counter) {
  auto* fields = new QFormLayout;
  monthList_ = new QComboBox;
  monthList_->setObjectName("monthList");
  monthList_->addItems({"Ianuarie", "Februarie", "Martie", "Aprilie", "Mai", "Iunie", "Iulie", "August", "Septembrie",
                        "Octombrie", "Noiembrie", "Decembrie"});
  yearBox_ = new QSpinBox;
  yearBox_->setObjectName("yearBox");
  yearBox_->setRange(0, 9999);  // at most four digits
  unitList_ = new QComboBox;
  unitList_->setObjectName("unitList");
  fields->addRow("Luna", monthList_);
  fields->addRow("Anul", yearBox_);
  fields->addRow("Contul", unitList_);
  body()->addLayout(fields);
  // The name is built when the button is used, from the month and year then shown: for March
  // (index 2) and 2024 it is "Raport_lunar_03.2024", the month padded to two digits.
  const auto fileName = [this] {
    return QString("Raport_lunar_%1.%2").arg(monthList_->currentIndex() + 1, 2, 10, QChar('0')).arg(yearBox_->text());
  };
  addPrintAndCloseRow([this] { printReport(); }, [this] { closeWindow(); }, fileName);
  // The action handed over clicks printButton, so it goes through the same year check and
  // computation as "LISTEAZA".
  addSpreadsheetButton(button("printButton"), fileName, [this] { button("printButton")->click(); });
  QPushButton* chartButton = addButton("chartButton", "Grafic", "Graficul intrarilor si iesirilor lunii pe gestiuni.");
  ui::insertBeside(button("printButton"), chartButton);
  connect(chartButton, &QPushButton::clicked, this, [this] { ui::guarded([this] { showChart(); }); });
  // An open chart follows the month, the year and the unit chosen; a year
  // still being typed leaves it as it is.
  const auto follow = [this] {
    // The chart is redrawn only while it is visible, while runModal holds a report and while the
    // year passes yearAccepted. So typing "20" on the way to "2024" gives 20, which is refused
    // quietly here instead of raising checkedYear's balloon at every keystroke.
    if (chartWindow_ && chartWindow_->isVisible() && report_ && yearAccepted(yearBox_->value()))
      ui::guarded([this] { showChart(); });
  };
  connect(monthList_, &QComboBox::currentIndexChanged, this, follow);
  connect(yearBox_, &QSpinBox::valueChanged, this, follow);
  connect(unitList_, &QComboBox::currentIndexChanged, this, follow);
  // This is taken after every row and button is in place, so the window keeps the size that fits
  // them all.
  setFixedSize(sizeHint());
  // Only the constructor resets these, so the month and year chosen stay between openings.
  resetMonthAndYear();
}

MonthlyReportWindow::~MonthlyReportWindow() = default;

void MonthlyReportWindow::resetMonthAndYear() {
  monthList_->setCurrentIndex(0);
  yearBox_->setValue(QDate::currentDate().year());
}

void MonthlyReportWindow::runModal() {
  ui::guarded([this] {
    // Each opening gets a new report on the database that the function returns at that moment.
    report_ = std::make_unique<MonthlyReport>(database_());
    unitList_->clear();
    // Index 0 is the all-units entry, which withMonthRows turns into an empty unit name.
    unitList_->addItem("TOATE GESTIUNILE");
    store::Query list(database_());
    app::loadComboValues(list, unitList_, database_().dataFolder() + "\\Note.dbf", QString(), "GESTIUNE");
    // This blocks until the dialog closes; a failure while loading the units or running the dialog
    // still falls through to the cleanup below.
    ui::interaction().runDialog(*this);
  });
  // Once the dialog is closed, the chart is hidden and the report dropped, and a null report_
  // keeps follow from redrawing.
  if (chartWindow_) chartWindow_->hide();
  report_.reset();
}

void MonthlyReportWindow::closeWindow() { reject(); }

std::optional<int> MonthlyReportWindow::checkedYear() {
  // The text is read rather than value(), so the year checked is the one shown in the box.
  const int year = yearBox_->text().toInt();  // a text that is not a number gives 0
  if (!yearAccepted(year)) {
    app::showInputError("Nu inteleg data asta ciudata !?", yearBox_);
    return std::nullopt;
  }
  return year;
}

QString MonthlyReportWindow::monthText() const { return "luna " + monthList_->currentText() + "." + yearBox_->text(); }

void MonthlyReportWindow::withMonthRows(int year, const std::function<void(store::sql::ResultSet&)>& use) {
  const QString resultPath = MonthlyReport::defaultResultPath();
  // The month index counts from 0, so March of 2024 gives a first day of QDate(2024, 3, 1).
  computeWithProgress(this, resultPath, QDate(year, monthList_->currentIndex() + 1, 1));
  // The computed table goes once the rows are used, or when opening them fails.
  const auto cleanUp = qScopeGuard([this] { report_->close(); });
  // An empty name is passed for the all-units entry, and the chosen unit's text is passed
  // otherwise.
  const QString unit = unitList_->currentIndex() > 0 ? unitList_->currentText() : QString();
  use(report_->openRows(unit));
}

void MonthlyReportWindow::printReport() {
  const std::optional<int> year = checkedYear();
  if (!year) return;
  // The rows are used only inside the callback, because the scope guard in withMonthRows closes
  // the report as soon as it returns.
  withMonthRows(*year, [this](store::sql::ResultSet& rows) {
    const QString layout = "monthly";
    // The captions go into the shared layout "monthly" just before each preview, so they reflect
    // the institution and month at that moment.
    reportLayouts_.setCaption(layout, "institution", institution_());
    reportLayouts_.setCaption(layout, "printDate", QDate::currentDate().toString("dd.MM.yyyy"));
    reportLayouts_.setCaption(layout, "month", monthText());
    previewReport(reportLayouts_.layout(layout), rows);
  });
}

void MonthlyReportWindow::showChart() {
  const std::optional<int> year = checkedYear();
  if (!year) return;
  std::vector<UnitTotals> totals;
  // The totals are copied out of the rows while the rows are still open.
  withMonthRows(*year, [&](store::sql::ResultSet& rows) { totals = unitTotals(rows); });
  // The chart window is made once, with this window as parent, and is reused and shown again on
  // later calls.
  if (!chartWindow_) chartWindow_ = new reports::ChartWindow(institution_, this);
  chartWindow_->setSheet(reports::unitSheet(std::move(totals), monthText()));
  chartWindow_->show();
  chartWindow_->raise();
}

void MonthlyReportWindow::computeWithProgress(QWidget* busy, const QString& resultPath, const QDate& firstDay) {
  counter_.caption()->setText("Creez raportul...");
  // This is set through the class rather than through counter_, to 100 on every run, so the
  // positions that compute reports fill the counter against a maximum of 100.
  app::ProgressCounter::maximumPosition() = 100;
  counter_.showOver(busy);
  counter_.setPosition(0);
  // The counter is hidden from `busy` whether compute returns or throws.
  const auto giveBack = qScopeGuard([this, busy] { counter_.hideFrom(busy); });
  report_->compute(resultPath, firstDay, [this](int position) { counter_.setPosition(position); });
}

}  // namespace reports
