// The generation's progress: whole percentages of the records walked.
#include <gtest/gtest.h>

#include "report_fixtures.h"
#include "reports/generator.h"
#include "reports/report_layouts.h"

namespace reports {
namespace {

// Generates the receiptNote layout over `rows` and returns every percentage the progress callback
// reported, in the order it reported them.
std::vector<int> heardWhileGenerating(store::sql::ResultSet rows) {
  ReportLayouts reportLayouts;
  std::vector<int> heard;
  generate(reportLayouts.layout("receiptNote"), rows, [&](int percent) { heard.push_back(percent); });
  return heard;
}

TEST(GenerationProgress, RisesFromZeroToHundredHearingEachPercentageOnce) {
  // Zero records is included, so even an empty walk has to report both 0 and 100.
  for (int records : {0, 1, 3, 250}) {
    const std::vector<int> heard = heardWhileGenerating(testing::manyReceiptLines(records));
    ASSERT_GE(heard.size(), 2u) << records;
    EXPECT_EQ(heard.front(), 0) << records;
    EXPECT_EQ(heard.back(), 100) << records;
    // adjacent_find with greater_equal stops at the first pair where a value is not below the next
    // one. Reaching the end therefore means the values rise strictly and none repeats.
    EXPECT_TRUE(std::adjacent_find(heard.begin(), heard.end(), std::greater_equal<int>()) == heard.end())
        << records << " records: not strictly rising";
  }
  // With 3 records the whole percentages are 1/3 → 33 and 2/3 → 66 (66.67 is cut to 66, not
  // rounded up), then 100 at the end.
  EXPECT_EQ(heardWhileGenerating(testing::manyReceiptLines(3)), std::vector<int>({0, 33, 66, 100}));
}

}  // namespace
}  // namespace reports
