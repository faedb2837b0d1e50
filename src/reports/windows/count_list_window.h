// The count list window ("Lista de inventariere."): the unit (or every
// unit), the date of the count and whether products with no stock are
// listed; "LISTEAZA" previews one count list per unit ("countList").
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <functional>

#include "app/windows/date_picker.h"
#include "reports/report_layouts.h"
#include "reports/windows/report_window.h"
#include "store/database.h"

namespace reports {

class CountListWindow : public ReportWindow {
  Q_OBJECT
 public:
  // The unit list's first item: every unit, one list each.
  static constexpr char kEveryUnit[] = "Toate gestiunile";

  CountListWindow(std::function<store::Database&()> database, ReportLayouts& reportLayouts,
                  std::function<QString()> institution, QWidget* parent = nullptr);

  // Fills the unit list, proposes today and shows the window modally.
  void runModal();
  void printReport();  // print

  QComboBox* unitBox() const { return unitBox_; }
  app::DatePicker* datePicker() const { return datePicker_; }
  QCheckBox* withoutStockBox() const { return withoutStockBox_; }

 private:
  std::function<store::Database&()> database_;
  ReportLayouts& reportLayouts_;
  std::function<QString()> institution_;
  QComboBox* unitBox_;
  app::DatePicker* datePicker_;
  QCheckBox* withoutStockBox_;
};

}  // namespace reports
