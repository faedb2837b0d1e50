// The month arithmetic the monthly reports share.
#include <gtest/gtest.h>

#include "reports/listings/month.h"

namespace {

// A date, the first day of its month and the first day of the next month.
struct MonthCase {
  QDate date, first, next;
};

TEST(Month, FirstDayAndNextMonth) {
  // Cases: a month's last day, a first day that maps to itself, a leap day, and December rolling
  // over to January of the next year.
  const MonthCase cases[] = {
      {QDate(2024, 1, 31), QDate(2024, 1, 1), QDate(2024, 2, 1)},
      {QDate(2024, 3, 1), QDate(2024, 3, 1), QDate(2024, 4, 1)},
      {QDate(2024, 2, 29), QDate(2024, 2, 1), QDate(2024, 3, 1)},
      {QDate(2023, 12, 31), QDate(2023, 12, 1), QDate(2024, 1, 1)},
  };
  for (const MonthCase& c : cases) {
    EXPECT_EQ(reports::monthStart(c.date), c.first) << c.date.toString().toStdString();
    EXPECT_EQ(reports::nextMonthStart(c.date), c.next) << c.date.toString().toStdString();
  }
  // dayText gives the dd.MM.yyyy form that the reports' statements use for dates.
  EXPECT_EQ(reports::dayText(QDate(2024, 3, 1)), "01.03.2024");
}

}  // namespace
