// The report windows' common frame.
#include "reports/windows/report_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>

#include "reports/report_preview.h"
#include "ui/insert_beside.h"
#include "ui/interaction.h"

namespace reports {

// Every report window is a modal dialog titled "Rapoarte". The window's own layout stacks the
// heading, the body and the status bar.
ReportWindow::ReportWindow(const char* objectName, const QString& heading, QWidget* parent) : QDialog(parent) {
  setObjectName(objectName);
  setWindowTitle("Rapoarte");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(heading);
  title->setAlignment(Qt::AlignCenter);
  QFont bold = title->font();
  bold.setBold(true);
  // The heading uses the label's font, bold and 1.4 times as large.
  bold.setPointSizeF(bold.pointSizeF() * 1.4);
  title->setFont(bold);
  layout->addWidget(title);
  body_ = new QVBoxLayout;
  // A stretch of 1 gives the body any extra height, so the heading and the status bar stay at
  // their natural size.
  layout->addLayout(body_, 1);
  auto* status = new QStatusBar;
  status->setSizeGripEnabled(false);
  status->showMessage("ESC - Iesire");
  layout->addWidget(status);
}

QPushButton* ReportWindow::addButton(const char* name, const QString& caption, const QString& hint) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  button->setToolTip(hint);
  // Without auto-default, Enter in a list or grid does not press this button.
  button->setAutoDefault(false);
  return button;
}

void ReportWindow::addPrintAndCloseRow(const std::function<void()>& print, const std::function<void()>& close,
                                       std::function<QString()> pdfName) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  QPushButton* printButton = addButton("printButton", "LISTEAZA", "Listeaza raportul.");
  QPushButton* closeButton = addButton("closeButton", "IESIRE", "Inchide fereastra.");
  row->addWidget(printButton);
  row->addWidget(closeButton);
  body_->addLayout(row);
  // Only the print action is guarded; `close` is connected directly.
  connect(printButton, &QPushButton::clicked, this, [print] { ui::guarded(print); });
  connect(closeButton, &QPushButton::clicked, this, close);
  // The PDF action clicks printButton, so it runs the same guarded `print`.
  addPdfButton(printButton, std::move(pdfName), [printButton] { printButton->click(); });
}

void ReportWindow::addExportButton(QPushButton* print, ui::DataGrid* grid, app::GridExportSource source) {
  QAction* exportAction = app::addGridExport(grid, std::move(source));
  QPushButton* exportButton =
      addButton("exportButton", "Exporta", "Exporta tabelul afisat intr-o foaie de calcul (Ctrl+E).");
  // The button triggers the same QAction that addGridExport put on the grid.
  connect(exportButton, &QPushButton::clicked, exportAction, &QAction::trigger);
  ui::insertBeside(print, exportButton);
}

// The search is by object name among all descendants, so it also finds buttons that a subclass
// added.
QPushButton* ReportWindow::button(const QString& name) const { return findChild<QPushButton*>(name); }

}  // namespace reports
