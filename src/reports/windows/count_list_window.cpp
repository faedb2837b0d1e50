// The count list window: its three choices and the printing.
#include "reports/windows/count_list_window.h"

#include <QFormLayout>

#include "app/windows/input_helpers.h"
#include "app/windows/load_combo.h"
#include "reports/listings/count_list.h"
#include "reports/report_preview.h"
#include "store/query.h"
#include "ui/interaction.h"

namespace reports {

// Lays out the unit list, the date and the no-stock option. The print-and-close row names files
// Lista_inventariere_ followed by the chosen date as dd.MM.yyyy.
CountListWindow::CountListWindow(std::function<store::Database&()> database, ReportLayouts& reportLayouts,
                                 std::function<QString()> institution, QWidget* parent)
    : ReportWindow("countListWindow", "Lista de inventariere.", parent),
      database_(std::move(database)),
      reportLayouts_(reportLayouts),
      institution_(std::move(institution)) {
  auto* form = new QFormLayout;
  unitBox_ = new QComboBox;
  unitBox_->setObjectName("unitBox");
  form->addRow("GESTIUNEA", unitBox_);
  datePicker_ = new app::DatePicker;
  datePicker_->setObjectName("datePicker");
  form->addRow("LA DATA", datePicker_);
  withoutStockBox_ = new QCheckBox("INCLUDE PRODUSELE FARA STOC");
  withoutStockBox_->setObjectName("withoutStockBox");
  withoutStockBox_->setToolTip("Listeaza si produsele care nu au stoc la data aleasa.");
  form->addRow(withoutStockBox_);
  body()->addLayout(form);
  body()->addStretch();
  addPrintAndCloseRow([this] { printReport(); }, [this] { accept(); },
                      [this] { return "Lista_inventariere_" + datePicker_->date().toString("dd.MM.yyyy"); });
}

void CountListWindow::runModal() {
  // Each opening rebuilds the unit list with kEveryUnit first, then the GESTIUNE values from
  // Gestiuni.dbf. It also resets the date to today and the option to unchecked.
  unitBox_->clear();
  unitBox_->addItem(kEveryUnit);
  store::Query list(database_());
  app::loadComboValues(list, unitBox_, database_().dataFolder() + "\\Gestiuni.dbf", QString(), "GESTIUNE");
  datePicker_->setDate(QDate::currentDate());
  withoutStockBox_->setChecked(false);
  ui::interaction().runDialog(*this);
}

void CountListWindow::printReport() {
  // Index 0 (every unit) and -1 (an empty list) both pass an empty unit to countLists.
  const QString unit = unitBox_->currentIndex() <= 0 ? QString() : unitBox_->currentText();
  const QDate date = datePicker_->date();
  app::Statements statements(database_());
  std::vector<CountList> lists = countLists(statements, unit, date, withoutStockBox_->isChecked());
  // When the choice yields no lists, shows the error at the print button and previews nothing.
  if (lists.empty()) return app::showInputError("Nu aveti ce lista !", button("printButton"));
  // Pointers into lists stay valid because lists is not resized after this loop and outlives
  // previewReports.
  std::vector<store::sql::ResultSet*> rows;
  for (CountList& list : lists) rows.push_back(&list.lines);
  const QString institution = institution_();
  // The callback gets an index into rows, which is also the index into lists, and fills the
  // captions from lists[i] and the chosen date.
  previewReports(reportLayouts_.layout("countList"), rows,
                 [&](size_t i) { fillCountList(reportLayouts_, institution, lists[i], date); });
}

}  // namespace reports
