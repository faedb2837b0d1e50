// The receipts centralizer window: its controls and handlers.
#include "reports/windows/centralizer_window.h"

#include <QHBoxLayout>

#include "app/windows/entry_fields.h"
#include "app/windows/input_helpers.h"
#include "reports/listings/month.h"
#include "reports/masks.h"
#include "reports/report_preview.h"
#include "reports/windows/grid_rows.h"
#include "ui/field_label.h"
#include "ui/interaction.h"

namespace reports {

namespace {

// Name of the report layout whose captions printReport sets and which it previews.
constexpr char kLayout[] = "centralizer";

}  // namespace

// Builds the month label, the grid and the bottom row. centralizer_ stays null until runModal, and
// the dateChanged handler checks it, so picker changes outside an opening do nothing.
CentralizerWindow::CentralizerWindow(std::function<store::Database&()> database, ReportLayouts& reportLayouts,
                                     std::function<QString()> institution, QWidget* parent)
    : ReportWindow("centralizerWindow", "Centralizator Note de Receptie pe luni.", parent),
      database_(std::move(database)),
      reportLayouts_(reportLayouts),
      institution_(std::move(institution)) {
  resize(800, 600);
  monthLabel_ = new QLabel;
  monthLabel_->setObjectName("monthLabel");
  monthLabel_->setAlignment(Qt::AlignCenter);
  body()->addWidget(monthLabel_);
  grid_ = new ui::DataGrid;
  grid_->setEnterMovesLikeTab(true);
  grid_->setObjectName("grid");
  grid_->setColumns({{"DATA", Qt::AlignCenter},
                     {"GESTIUNE"},
                     {"DOCUMENT JUSTIFICATIV"},
                     {"VALOARE", Qt::AlignRight | Qt::AlignVCenter}});
  body()->addWidget(grid_, 1);

  monthPicker_ = app::makeDatePicker("monthPicker");
  totalLabel_ = new QLabel("0.00");
  totalLabel_->setObjectName("totalLabel");
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(ui::fieldLabel("Luna", monthPicker_));
  bottom->addWidget(monthPicker_);
  bottom->addWidget(addButton("printButton", "LISTEAZA", "Listeaza situatia afisata."));
  bottom->addStretch();
  bottom->addWidget(new QLabel("TOTAL"));
  bottom->addWidget(totalLabel_);
  body()->addLayout(bottom);
  // Any day of the picked month gives the same name: Centralizator_ followed by the month as
  // MM.yyyy.
  const auto fileName = [this] { return "Centralizator_" + monthPicker_->date().toString("MM.yyyy"); };
  // The PDF button clicks the print button, so it goes through the same empty check and captions
  // as printing.
  addPdfButton(button("printButton"), fileName, [this] { button("printButton")->click(); });
  addExportButton(button("printButton"), grid_, {fileName, [this] {
                                                   // The extra row has four cells to line up with the
                                                   // grid's four columns, with the total under VALOARE.
                                                   return QList<QStringList>{{"TOTAL", "", "", totalLabel_->text()}};
                                                 }});

  connect(monthPicker_, &QDateEdit::dateChanged, this, [this] {
    if (centralizer_) ui::guarded([this] { monthChanged(); });
  });
  connect(button("printButton"), &QPushButton::clicked, this, [this] { ui::guarded([this] { printReport(); }); });
}

CentralizerWindow::~CentralizerWindow() = default;

void CentralizerWindow::runModal() {
  ui::guarded([this] {
    centralizer_ = std::make_unique<ReceiptsCentralizer>(database_());
    // Setting the date emits dateChanged, which reaches rebuild, and rebuild starts with
    // rebuilds_.skip(); setDate is wrapped in hold and release, and one explicit rebuild follows.
    rebuilds_.hold();
    monthPicker_->setDate(QDate::currentDate());
    rebuilds_.release();
    rebuild();
    ui::interaction().runDialog(*this);
  });
  // Runs after guarded returns, whether the dialog closed or the block stopped early, so the
  // counter is released even if the block left it held.
  rebuilds_.release();
  // centralizer_ is null here when its creation in the block did not complete.
  if (centralizer_) centralizer_->close();
  centralizer_.reset();
  // Empties the grid with no current row so the next opening does not show the old month.
  grid_->setRows({}, -1);
}

void CentralizerWindow::monthChanged() { rebuild(); }

void CentralizerWindow::rebuild() {
  if (rebuilds_.skip()) return;
  const QDate month = monthPicker_->date();
  // Builds for the picker's month, then refreshes the total, the label (month abbreviation and
  // year) and the grid.
  centralizer_->build(month);
  totalLabel_->setText(formatNumber(centralizer_->total(), "0.00"));
  monthLabel_->setText(formatDate(month, "MMM.yyyy"));
  // A listing that is not open gives showRows no rows; TOT is shown with two decimals.
  showRows(grid_, centralizer_->isOpen() ? &centralizer_->rows() : nullptr,
           {{"DATA"}, {"GESTIUNE"}, {"DOCJUS"}, {"TOT", 2}});
  // Pairs with the skip() check at the start.
  rebuilds_.release();
}

void CentralizerWindow::printReport() {
  // When no listing exists or it has no rows, shows the error next to the print button and
  // previews nothing.
  if (!centralizer_ || centralizer_->empty()) {
    app::showInputError("Nu aveti ce lista!", button("printButton"));
    return;
  }
  // Captions are set on the shared layouts before each preview, so they show the institution,
  // today and the picked month at print time.
  reportLayouts_.setCaption(kLayout, "institution", institution_());
  reportLayouts_.setCaption(kLayout, "printDate", dayText(QDate::currentDate()));
  reportLayouts_.setCaption(kLayout, "month", "LUNA " + monthPicker_->date().toString("MM.yyyy"));
  previewReport(reportLayouts_.layout(kLayout), centralizer_->rows());
}

}  // namespace reports
