// The layout container.
#include "reports/report_layouts.h"

#include "reports/centralizer_layout.h"
#include "reports/consumption_voucher_layout.h"
#include "reports/count_list_layout.h"
#include "reports/cumulative_layout.h"
#include "reports/data_check_layout.h"
#include "reports/entries_exits_layout.h"
#include "reports/inventory_layout.h"
#include "reports/inventory_objects_layout.h"
#include "reports/monthly_layout.h"
#include "reports/receipt_layout.h"
#include "reports/stock_card_layout.h"
#include "reports/transfer_note_layout.h"

namespace reports {

// All twelve layouts are built once here and nothing adds or removes any later, so the references
// returned by layout and staticElement stay valid as long as the container.
ReportLayouts::ReportLayouts()
    : layouts_{inventoryLayout(),          entriesExitsLayout(),     centralizerLayout(), monthlyLayout(),
               cumulativeLayout(),         inventoryObjectsLayout(), receiptNoteLayout(), stockCardLayout(),
               consumptionVoucherLayout(), transferNoteLayout(),     countListLayout(),   dataCheckLayout()} {}

Layout& ReportLayouts::layout(const QString& name) {
  // A linear search that ignores case, so "ReceiptNote" finds "receiptNote"; the first match wins.
  for (Layout& l : layouts_)
    if (l.name.compare(name, Qt::CaseInsensitive) == 0) return l;
  throw LayoutError(("There is no print layout " + name).toStdString());
}

Element& ReportLayouts::staticElement(const QString& layoutName, const QString& element) {
  Element& e = layout(layoutName).element(element);
  // Only a static text carries a caption that may be read or replaced; a field or a sum with that
  // name is refused rather than changed.
  if (e.kind != ElementKind::StaticText)
    throw LayoutError(QString("%1 of layout %2 is not a static text").arg(element, layoutName).toStdString());
  return e;
}

void ReportLayouts::setCaption(const QString& layoutName, const QString& element, const QString& caption) {
  staticElement(layoutName, element).text = caption;
}

QString ReportLayouts::caption(const QString& layoutName, const QString& element) {
  return staticElement(layoutName, element).text;
}

// setTitle and setEnabled change whatever layout or element the name finds, static or not, and the
// change stays in the container until it is set again.
void ReportLayouts::setTitle(const QString& layoutName, const QString& title) { layout(layoutName).title = title; }

void ReportLayouts::setEnabled(const QString& layoutName, const QString& element, bool enabled) {
  layout(layoutName).element(element).enabled = enabled;
}

}  // namespace reports
