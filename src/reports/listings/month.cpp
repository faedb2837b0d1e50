// First days of months.
#include "reports/listings/month.h"

namespace reports {

QDate monthStart(const QDate& date) { return QDate(date.year(), date.month(), 1); }

// Starting from day 1 avoids addMonths' end-of-month clamping: 31 January gives 1 February.
QDate nextMonthStart(const QDate& date) { return monthStart(date).addMonths(1); }

QString dayText(const QDate& date) { return date.toString("dd.MM.yyyy"); }

}  // namespace reports
