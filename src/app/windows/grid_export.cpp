/*
 * Adds an "Exporta..." action to a data grid, reachable by Ctrl+E and by the grid's context menu.
 * Triggering it asks for a save path, then snapshots the grid's shown columns in on-screen order
 * (band titles, column titles, cells and the caller's footer rows) and hands the snapshot to
 * exportTable. One progress counter, set through setExportCounter, is shown over the grid's window
 * only for large exports. A scope guard hides that counter again and gives the window back its
 * input even when writing throws.
 */
#include "app/windows/grid_export.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QScopeGuard>

#include "app/windows/progress_counter.h"
#include "app/windows/save_path.h"
#include "ui/interaction.h"

namespace app {

namespace {

// Exports of fewer rows end before a counter would be seen.
constexpr int kRowsWorthACounter = 2000;

// Stays null until setExportCounter is called; until then exports show no counter.
ProgressCounter*& exportCounter() {
  static ProgressCounter* counter = nullptr;
  return counter;
}

// The columns in the order the user sees them, hidden ones left out.
QList<int> shownColumns(const ui::DataGrid& grid) {
  QList<int> columns;
  const QHeaderView* header = grid.horizontalHeader();
  // Visual positions run left to right and logicalIndex maps each one to its model column, so
  // moved columns are exported where the user sees them.
  for (int visual = 0; visual < header->count(); ++visual) {
    const int logical = header->logicalIndex(visual);
    if (!grid.isColumnHidden(logical)) columns << logical;
  }
  return columns;
}

// A band row is written only when at least one shown column has a band title.
bool hasBands(const ui::DataGrid& grid, const QList<int>& columns) {
  for (int column : columns)
    if (!grid.bandTitle(column).isEmpty()) return true;
  return false;
}

void runExport(ui::DataGrid& grid, const GridExportSource& source) {
  const QString path = askSavePath("Exporta tabelul", source.proposedName ? source.proposedName() : "Export",
                                   kSpreadsheetFilter, {"xlsx", "csv"});
  // An empty path means the user cancelled the save dialog.
  if (path.isEmpty()) return;
  const ExportTable table = snapshotOf(grid, source.footer ? source.footer() : QList<QStringList>());
  // The counter appears only for 2000 rows or more and only when one was set.
  ProgressCounter* counter = table.rows.size() >= kRowsWorthACounter ? exportCounter() : nullptr;
  QWidget* busy = grid.window();
  if (counter) {
    counter->caption()->setText("Export " + QFileInfo(path).fileName() + "...");
    // The maximum is shared by all counters; it is set to the row count, so the last row written
    // reaches 100 %.
    ProgressCounter::maximumPosition() = int(table.rows.size());
    counter->showOver(busy);
    counter->setPosition(0);
  }
  // The guard also runs when exportTable throws, so the window is never left disabled under the
  // counter.
  const auto giveBack = qScopeGuard([counter, busy] {
    if (counter) counter->hideFrom(busy);
  });
  exportTable(table, path, [counter](int written, int) {
    if (counter) counter->setPosition(written);
    // Repaints are processed while the export runs, but user input is held back.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
}

}  // namespace

void setExportCounter(ProgressCounter* counter) { exportCounter() = counter; }

ExportTable snapshotOf(const ui::DataGrid& grid, const QList<QStringList>& footer) {
  ExportTable table;
  const QList<int> columns = shownColumns(grid);
  if (hasBands(grid, columns)) {
    QStringList bands;
    QString previous;
    for (int column : columns) {
      const QString band = grid.bandTitle(column);
      // For bands A, A, B the row holds "A", "" and "B".
      bands << (band == previous ? QString() : band);  // the title once, over its first column
      previous = band;
    }
    table.headerRows << bands;
  }
  QStringList titles;
  // qMax keeps the divisor at least 1 for a font with zero average width.
  const int characterWidth = qMax(1, grid.fontMetrics().averageCharWidth());
  for (int column : columns) {
    const QTableWidgetItem* title = grid.horizontalHeaderItem(column);
    titles << (title ? title->text() : QString());
    // Right-aligned columns are marked as amounts.
    table.amountColumns << bool(grid.columnAlignment(column) & Qt::AlignRight);
    // Width in characters: 100 px with 7 px characters gives 100 / 7 + 1 = 15; never below 6.
    table.columnWidths << qMax(6, grid.columnWidth(column) / characterWidth + 1);
  }
  table.headerRows << titles;
  for (int row = 0; row < grid.rowCount(); ++row) {
    QStringList cells;
    for (int column : columns) {
      const QTableWidgetItem* item = grid.item(row, column);
      cells << (item ? item->text() : QString());
    }
    table.rows << cells;
  }
  table.footerRows = footer;
  return table;
}

QAction* addGridExport(ui::DataGrid* grid, GridExportSource source) {
  auto* action = new QAction("Exporta...", grid);
  action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  // Ctrl+E works only while the focus is in the grid or one of its children.
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  grid->setContextMenuPolicy(Qt::ActionsContextMenu);
  grid->addAction(action);
  QObject::connect(action, &QAction::triggered, grid,
                   [grid, source = std::move(source)] { ui::guarded([&] { runExport(*grid, source); }); });
  return action;
}

}  // namespace app
