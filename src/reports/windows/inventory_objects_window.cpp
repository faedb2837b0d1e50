// The inventory objects window: the listing in the grid and its printing.
#include "reports/windows/inventory_objects_window.h"

#include <QDate>

#include "reports/report_preview.h"
#include "store/decimal.h"
#include "ui/interaction.h"

namespace reports {

namespace {

// Reads the column as a number and formats it with two decimals.
QString amountText(const store::sql::ResultSet& rows, std::string_view column) {
  return QString::fromStdString(store::decimal::format(rows.asNumber(column), 2));
}

// The listing's rows as the grid shows them, the amounts with two decimals.
QList<QStringList> gridRows(store::sql::ResultSet& rows) {
  QList<QStringList> out;
  // Walks the result set from first to end, which moves its position.
  for (rows.first(); !rows.eof(); rows.next())
    out.append({rows.asText("GESTIUNE"), rows.asText("PRODUS"), rows.asText("UM"), amountText(rows, "CF"),
                amountText(rows, "VF"), rows.asText("TIPUL")});
  // Rewinds so the result set is left at its first row for printReport's preview.
  rows.first();
  return out;
}

}  // namespace

// Only a grid and the print-and-close row. The file name uses today's date, and the export adds no
// extra rows.
InventoryObjectsWindow::InventoryObjectsWindow(std::function<store::Database&()> database, ReportLayouts& reportLayouts,
                                               std::function<QString()> institution, QWidget* parent)
    : ReportWindow("inventoryObjectsWindow", "Obiecte de Inventar si Mijloace Fixe.", parent),
      database_(std::move(database)),
      reportLayouts_(reportLayouts),
      institution_(std::move(institution)) {
  grid_ = new ui::DataGrid;
  grid_->setEnterMovesLikeTab(true);
  grid_->setObjectName("grid");
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  grid_->setColumns(
      {{"GESTIUNEA"}, {"PRODUSUL"}, {"UM", Qt::AlignCenter}, {"CANTITATE", right}, {"VALOARE", right}, {"TIPUL"}});
  body()->addWidget(grid_, 1);
  const auto fileName = [] { return "Obiecte_de_inventar_" + QDate::currentDate().toString("dd.MM.yyyy"); };
  addPrintAndCloseRow([this] { printReport(); }, [this] { accept(); }, fileName);
  addExportButton(button("printButton"), grid_, {fileName, {}});
}

InventoryObjectsWindow::~InventoryObjectsWindow() = default;

void InventoryObjectsWindow::runModal() {
  ui::guarded([this] {
    // The listing is computed once per opening and copied into the grid, with the first row
    // current unless the listing is empty.
    listing_ = std::make_unique<InventoryObjects>(database_());
    listing_->open();
    grid_->setRows(gridRows(listing_->rows()), listing_->rows().isEmpty() ? -1 : 0);
    ui::interaction().runDialog(*this);
  });
  // Runs after guarded returns; listing_ is null if its creation did not complete.
  if (listing_) listing_->close();
  listing_.reset();
  // Empties the grid so the next opening does not show old rows.
  grid_->setRows({}, -1);
}

void InventoryObjectsWindow::printReport() {
  const QString layout = "inventoryObjects";
  // The stock date caption uses today's date.
  reportLayouts_.setCaption(layout, "stockDate", "Stocuri la " + QDate::currentDate().toString("dd.MM.yyyy"));
  reportLayouts_.setCaption(layout, "institution", institution_());
  previewReport(reportLayouts_.layout(layout), listing_->rows());
}

}  // namespace reports
