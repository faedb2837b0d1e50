// The entries and exits window: its controls and handlers.
#include "reports/windows/entries_exits_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <algorithm>

#include "app/windows/entry_fields.h"
#include "app/windows/input_helpers.h"
#include "app/windows/load_combo.h"
#include "reports/listings/month.h"
#include "reports/masks.h"
#include "reports/report_preview.h"
#include "reports/windows/grid_rows.h"
#include "ui/field_label.h"
#include "ui/interaction.h"

namespace reports {

namespace {

// Alignment of the quantity and value columns.
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
// Layout name for captions and preview.
constexpr char kLayout[] = "entriesExits";

// An empty named combo box. runModal fills the unit and product lists; the constructor fills the
// operation list.
QComboBox* makeList(const char* name) {
  auto* list = new QComboBox;
  list->setObjectName(name);
  return list;
}

// A date picker stepped with up-down arrows rather than a calendar.
QDateEdit* makeSteppedDate(const char* name) {
  QDateEdit* picker = app::makeDatePicker(name);
  picker->setCalendarPopup(false);
  return picker;
}

}  // namespace

// Nine columns, in the order of the field list rebuild passes to showRows and of the export's
// total row.
QList<ui::DataGrid::Column> entriesExitsColumns() {
  return {{"DATA", Qt::AlignCenter},
          {"DOC. JUSTIFICATIV"},
          {"PRODUSUL"},
          {"UM"},
          {"CANT INTR.", kRight},
          {"VAL. INTR.", kRight},
          {"CANT. IESITA", kRight},
          {"VAL. IESITA", kRight},
          {"GESTIUNEA"}};
}

// Builds the period group, the three lists, the grid and the totals. The operation list gets its
// fixed items here; the other two are filled on each opening.
EntriesExitsWindow::EntriesExitsWindow(std::function<store::Database&()> database, ReportLayouts& reportLayouts,
                                       std::function<QString()> institution, QWidget* parent)
    : ReportWindow("entriesExitsWindow", "Intrari. Iesiri.", parent),
      database_(std::move(database)),
      reportLayouts_(reportLayouts),
      institution_(std::move(institution)) {
  resize(1000, 600);
  fromPicker_ = makeSteppedDate("fromPicker");
  toPicker_ = makeSteppedDate("toPicker");
  auto* period = new QGroupBox("Perioada afisata");
  auto* dates = new QHBoxLayout(period);
  dates->addWidget(ui::fieldLabel("Incepand cu", fromPicker_));
  dates->addWidget(fromPicker_);
  dates->addWidget(ui::fieldLabel("terminand cu", toPicker_));
  dates->addWidget(toPicker_);
  unitBox_ = makeList("unitBox");
  productBox_ = makeList("productBox");
  operationBox_ = makeList("operationBox");
  operationBox_->addItems({"Indiferent", "Intrari", "Iesiri"});
  auto* lists = new QGridLayout;
  lists->addWidget(ui::fieldLabel("Gestiunea", unitBox_), 0, 0);
  lists->addWidget(unitBox_, 1, 0);
  lists->addWidget(ui::fieldLabel("Produsul", productBox_), 0, 1);
  lists->addWidget(productBox_, 1, 1);
  lists->addWidget(ui::fieldLabel("Tip operatie", operationBox_), 0, 2);
  lists->addWidget(operationBox_, 1, 2);
  auto* filters = new QHBoxLayout;
  filters->addWidget(period);
  filters->addLayout(lists, 1);
  body()->addLayout(filters);

  grid_ = new ui::DataGrid;
  grid_->setEnterMovesLikeTab(true);
  grid_->setObjectName("grid");
  grid_->setColumns(entriesExitsColumns());
  body()->addWidget(grid_, 1);

  totalInLabel_ = new QLabel("0.00");
  totalInLabel_->setObjectName("totalInLabel");
  totalOutLabel_ = new QLabel("0.00");
  totalOutLabel_->setObjectName("totalOutLabel");
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(addButton("printButton", "LISTEAZA", "Listeaza situatia afisata."));
  bottom->addStretch();
  bottom->addWidget(new QLabel("TOTAL INTRAT:"));
  bottom->addWidget(totalInLabel_);
  bottom->addWidget(new QLabel("TOTAL IESIT:"));
  bottom->addWidget(totalOutLabel_);
  body()->addLayout(bottom);
  // Gives Intrari_Iesiri_ followed by both dates as dd.MM.yyyy, joined by a dash.
  const auto fileName = [this] {
    return "Intrari_Iesiri_" + fromPicker_->date().toString("dd.MM.yyyy") + "-" +
           toPicker_->date().toString("dd.MM.yyyy");
  };
  addPdfButton(button("printButton"), fileName, [this] { button("printButton")->click(); });
  addExportButton(
      button("printButton"), grid_,
      {fileName, [this] {
         // Nine cells: the total entered sits under VAL. INTR. (sixth) and the total issued under
         // VAL. IESITA (eighth).
         return QList<QStringList>{{"TOTAL", "", "", "", "", totalInLabel_->text(), "", totalOutLabel_->text(), ""}};
       }});

  // One handler for both dates and the three lists. It does nothing while listing_ is null, that
  // is before runModal creates it and after it resets it.
  const auto change = [this] {
    if (listing_) ui::guarded([this] { filterChanged(); });
  };
  connect(fromPicker_, &QDateEdit::dateChanged, this, change);
  connect(toPicker_, &QDateEdit::dateChanged, this, change);
  for (QComboBox* list : {unitBox_, productBox_, operationBox_})
    connect(list, &QComboBox::currentIndexChanged, this, change);
  connect(button("printButton"), &QPushButton::clicked, this, [this] { ui::guarded([this] { printReport(); }); });
}

EntriesExitsWindow::~EntriesExitsWindow() = default;

void EntriesExitsWindow::runModal() {
  ui::guarded([this] {
    store::Database& database = database_();
    listing_ = std::make_unique<EntriesExits>(database);
    // Clearing and refilling the lists, setting the dates and resetting the indexes each emit a
    // change. These reach rebuild while rebuilds_ is held, and one explicit rebuild follows the
    // release.
    rebuilds_.hold();
    const QString ledger = database.dataFolder() + "\\Gestiuni.dbf";
    store::Query list(database);
    unitBox_->clear();
    unitBox_->addItem("Indiferent");
    app::loadComboValues(list, unitBox_, ledger, QString(), "GESTIUNE");
    productBox_->clear();
    productBox_->addItem("Indiferent");
    // The product list takes PRODUS values from the same ledger under the condition VALIN>=0.
    app::loadComboValues(list, productBox_, ledger, "VALIN>=0", "PRODUS");
    const QDate today = QDate::currentDate();
    // The period runs from periodStart of today up to today.
    fromPicker_->setDate(periodStart(today));
    toPicker_->setDate(today);
    // Index 0 is Indiferent in each list, meaning no restriction on unit, product or operation.
    for (QComboBox* list : {unitBox_, productBox_, operationBox_}) list->setCurrentIndex(0);
    rebuilds_.release();
    rebuild();
    ui::interaction().runDialog(*this);
  });
  // Runs after guarded returns and releases the counter even if the block stopped while it was
  // held; listing_ is null here if its creation did not complete.
  rebuilds_.release();
  if (listing_) listing_->close();
  listing_.reset();
  // Empties the grid with no current row so the next opening starts clean.
  grid_->setRows({}, -1);
}

MovementFilter EntriesExitsWindow::filter() const {
  MovementFilter f;
  f.from = fromPicker_->date();
  f.to = toPicker_->date();
  // Unit and product are set only for a real choice; index 0 (Indiferent) and -1 leave them unset.
  if (unitBox_->currentIndex() > 0) f.unit = unitBox_->currentText();
  if (productBox_->currentIndex() > 0) f.product = productBox_->currentText();
  // The index is cast straight to Operation, so the items' order must match the enum's; an empty
  // list's -1 becomes 0.
  f.operation = static_cast<Operation>(std::max(0, operationBox_->currentIndex()));
  return f;
}

void EntriesExitsWindow::filterChanged() { rebuild(); }

void EntriesExitsWindow::rebuild() {
  if (rebuilds_.skip()) return;
  // Builds from the controls, then shows both totals with two decimals and the rows in the grid's
  // column order.
  listing_->build(filter());
  totalInLabel_->setText(formatNumber(listing_->totalIn(), "0.00"));
  totalOutLabel_->setText(formatNumber(listing_->totalOut(), "0.00"));
  // The numeric fields are shown with two decimals.
  showRows(grid_, &listing_->rows(),
           {{"DATA"},
            {"DOCJUS"},
            {"PRODUS"},
            {"UM"},
            {"CANTIN", 2},
            {"VALIN", 2},
            {"CANTOUT", 2},
            {"VALOUT", 2},
            {"GESTIUNE"}});
  // Pairs with the skip() check at the start.
  rebuilds_.release();
}

void EntriesExitsWindow::printReport() {
  // When no listing exists or it has no rows, shows the error at the print button and previews
  // nothing.
  if (!listing_ || listing_->empty()) {
    app::showInputError("Nu aveti ce lista!", button("printButton"));
    return;
  }
  const MovementFilter chosen = filter();
  reportLayouts_.setCaption(kLayout, "institution", institution_());
  // The period caption is built in two steps: first the operation, or "intrari - iesiri" for any
  // operation, then it is read back and extended. For example, choosing Iesiri gives "Iesiri in
  // perioada " followed by the two dates joined by " - ".
  reportLayouts_.setCaption(kLayout, "period",
                            chosen.operation == Operation::Any ? "intrari - iesiri" : operationBox_->currentText());
  reportLayouts_.setCaption(
      kLayout, "period",
      reportLayouts_.caption(kLayout, "period") + " in perioada " + dayText(chosen.from) + " - " + dayText(chosen.to));
  // The unit and product line comes from the same filter the caption above used.
  reportLayouts_.setCaption(kLayout, "unitAndProduct", unitAndProductLine(chosen));
  reportLayouts_.setCaption(kLayout, "printDate", dayText(QDate::currentDate()));
  previewReport(reportLayouts_.layout(kLayout), listing_->rows());
}

}  // namespace reports
