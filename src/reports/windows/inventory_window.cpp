// The inventory window: its controls and handlers.
#include "reports/windows/inventory_window.h"

#include <QDate>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScopeGuard>

#include "app/windows/input_helpers.h"
#include "app/windows/load_combo.h"
#include "reports/masks.h"
#include "reports/report_preview.h"
#include "reports/windows/grid_rows.h"
#include "ui/field_label.h"
#include "ui/interaction.h"

namespace reports {

namespace {

// Alignment of the stock quantity and value columns.
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
// Layout name for captions and preview.
constexpr char kLayout[] = "inventory";

}  // namespace

// Builds the unit list, the exhausted option, the grid with record numbers and the total. Both
// filter controls rebuild through filterChanged only while inventory_ exists.
InventoryWindow::InventoryWindow(std::function<store::Database&()> database, ReportLayouts& reportLayouts,
                                 std::function<QString()> institution, QWidget* parent)
    : ReportWindow("inventoryWindow", "Inventar.", parent),
      database_(std::move(database)),
      reportLayouts_(reportLayouts),
      institution_(std::move(institution)) {
  resize(800, 600);
  unitBox_ = new QComboBox;
  unitBox_->setObjectName("unitBox");
  exhaustedBox_ = new QCheckBox("ARATA PRODUSELE EPUIZATE");
  exhaustedBox_->setObjectName("exhaustedBox");
  auto* choice = new QHBoxLayout;
  choice->addWidget(ui::fieldLabel("GESTIUNEA", unitBox_));
  choice->addWidget(unitBox_, 1);
  choice->addWidget(exhaustedBox_);
  body()->addLayout(choice);

  grid_ = new ui::DataGrid;
  grid_->setEnterMovesLikeTab(true);
  grid_->setObjectName("grid");
  grid_->setColumns({{"DENUMIRE PRODUS"}, {"UM"}, {"STOC CANT.", kRight}, {"STOC VAL.", kRight}});
  grid_->verticalHeader()->setVisible(true);  // the record numbers
  body()->addWidget(grid_, 1);

  totalLabel_ = new QLabel("0.00");
  totalLabel_->setObjectName("totalLabel");
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(addButton("printButton", "LISTEAZA", "Listeaza Tabelul cu Mijloacele Fixe."));
  bottom->addStretch();
  bottom->addWidget(new QLabel("TOTAL VALOARE"));
  bottom->addWidget(totalLabel_);
  body()->addLayout(bottom);
  // File name Inventar_ followed by the current month as MM.yyyy, whatever unit is chosen.
  const auto fileName = [] { return "Inventar_" + QDate::currentDate().toString("MM.yyyy"); };
  addPdfButton(button("printButton"), fileName, [this] { button("printButton")->click(); });
  addExportButton(button("printButton"), grid_,
                  {fileName, [this] {
                     return QList<QStringList>{{"TOTAL VALOARE", "", "", totalLabel_->text()}};
                   }});

  // Qt emits clicked on user clicks, not on setChecked, so runModal unchecking the box does not
  // rebuild.
  connect(exhaustedBox_, &QCheckBox::clicked, this, [this] {
    if (inventory_) ui::guarded([this] { filterChanged(); });
  });
  // currentIndexChanged fires while runModal clears and refills the list; inventory_ is null then,
  // so nothing is built.
  connect(unitBox_, &QComboBox::currentIndexChanged, this, [this] {
    if (inventory_) ui::guarded([this] { filterChanged(); });
  });
  connect(button("printButton"), &QPushButton::clicked, this, [this] { ui::guarded([this] { printReport(); }); });
  // Closes the listing as soon as the dialog finishes, before runModal's clear and reset.
  connect(this, &QDialog::finished, this, [this] { closeListing(); });
}

InventoryWindow::~InventoryWindow() = default;

void InventoryWindow::runModal() {
  ui::guarded([this] {
    inventory_.reset();  // the controls' signals rebuild nothing while they are reset
    exhaustedBox_->setChecked(false);
    exhaustedBox_->setText("ARATA PRODUSELE EPUIZATE");
    unitBox_->clear();
    unitBox_->addItem("Indiferent");
    store::Database& database = database_();
    store::Query list(database);
    app::loadComboValues(list, unitBox_, database.dataFolder() + "\\Gestiuni.dbf", QString(), "GESTIUNE");
    inventory_ = std::make_unique<Inventory>(database);
    // Before the first build the listing is not open, so this shows a zero total; filterChanged
    // then builds and totals again.
    updateTotal();
    filterChanged();
    ui::interaction().runDialog(*this);
  });
  // clear runs after the dialog, whose finished handler has already closed the listing.
  if (inventory_) inventory_->clear();
  inventory_.reset();
  grid_->setRows({}, -1);
}

void InventoryWindow::filterChanged() {
  const bool exhausted = exhaustedBox_->isChecked();
  // The box's text names the other state: checked shows "ARATA PRODUSELE CU STOC", unchecked shows
  // "ARATA PRODUSELE EPUIZATE".
  exhaustedBox_->setText(exhausted ? "ARATA PRODUSELE CU STOC" : "ARATA PRODUSELE EPUIZATE");
  // Index 0 (Indiferent) passes an empty unit.
  inventory_->build(unitBox_->currentIndex() > 0 ? unitBox_->currentText() : QString(), exhausted);
  updateTotal();
  showRows(grid_, &inventory_->rows(), {{"PRODUS"}, {"UM"}, {"TCANT", 2}, {"TVAL", 2}});
}

void InventoryWindow::updateTotal() {
  int64_t total = 0;
  // The label shows the sum reached so far also when reading a row fails.
  const auto showTotal = qScopeGuard([&] { totalLabel_->setText(formatNumber(total, "#,##0.00")); });
  // With no open listing, the guard still shows a total of zero.
  if (!inventory_ || !inventory_->isOpen()) return;
  // Grid repaints are suspended while addValues runs. The guard resumes them on every exit, before
  // showTotal runs, since guards end in reverse order.
  grid_->setUpdatesEnabled(false);
  const auto resume = qScopeGuard([this] { grid_->setUpdatesEnabled(true); });
  inventory_->addValues(total);
}

void InventoryWindow::printReport() {
  // When no listing exists or it has no rows, shows the error at the print button and previews
  // nothing.
  if (!inventory_ || inventory_->empty()) {
    app::showInputError("Nu aveti ce lista !", button("printButton"));
    return;
  }
  reportLayouts_.setCaption(kLayout, "institution", institution_());
  // The print date also carries the time, as hours and minutes.
  reportLayouts_.setCaption(kLayout, "printDate", QDateTime::currentDateTime().toString("dd.MM.yyyy  HH.mm"));
  reportLayouts_.setCaption(kLayout, "stockDate", "la data " + QDate::currentDate().toString("dd.MM.yyyy"));
  reportLayouts_.setTitle(kLayout, "I N V E N T A R,");
  reportLayouts_.setCaption(kLayout, "unit", "GESTIUNE : " + unitBox_->currentText());
  // The unit line is printed only for a chosen unit; with Indiferent it is disabled, though its
  // caption is still set.
  reportLayouts_.setEnabled(kLayout, "unit", unitBox_->currentIndex() > 0);
  previewReport(reportLayouts_.layout(kLayout), inventory_->rows());
}

// Called from the finished handler.
void InventoryWindow::closeListing() {
  if (inventory_) inventory_->close();
}

}  // namespace reports
