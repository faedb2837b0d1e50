// The receipt note's pages: placement, page breaks, the total and the
// custodian's block.
#include <gtest/gtest.h>

#include "report_fixtures.h"
#include "reports/generator.h"
#include "reports/report_layouts.h"

namespace reports {
namespace {

using testing::countText;
using testing::findText;

// Each test gets a fresh ReportLayouts whose run-time captions are set here, so the institution,
// number, receiver and custodian texts can be found on the generated pages.
class ReceiptPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reportLayouts.setCaption("receiptNote", "institution", "SCOALA NR. 1");
    reportLayouts.setCaption("receiptNote", "numberAndDate", "Nr. 12 din 05.Mar.2006");
    reportLayouts.setCaption("receiptNote", "receiverName", "POPA");
    reportLayouts.setCaption("receiptNote", "custodianName", "IONESCU");
  }
  Document generateOver(store::sql::ResultSet rows) { return generate(reportLayouts.layout("receiptNote"), rows); }

  ReportLayouts reportLayouts;
};

// Left margin 15 mm, top margin 20 mm; bands 180 mm wide.
constexpr double kLeft = 15, kTop = 20, kRight = 195;
// Heights in mm of the title band, the column header band and a detail line. The expected y
// positions below are sums of these and kTop.
constexpr double kTitle = 36.0, kHeader = 14.0, kDetail = 5.0;

TEST_F(ReceiptPagesTest, EmptyNoteGivesOnePageWithZeroTotal) {
  const Document pages = generateOver(testing::receiptLines({}));
  ASSERT_EQ(pages.pages.size(), 1u);
  EXPECT_TRUE(findText(pages, 0, "NOTA DE RECEPTIE"));
  EXPECT_TRUE(findText(pages, 0, "DENUMIRE MARFA"));
  const PlacedText* total = findText(pages, 0, "0.00");
  ASSERT_TRUE(total);
  // The summary follows the column header directly.
  EXPECT_NEAR(total->y, kTop + kTitle + kHeader + 4.2, 1e-6);
}

TEST_F(ReceiptPagesTest, TitleAndColumnsStandWhereTheLayoutPutsThem) {
  const Document pages =
      generateOver(testing::receiptLines({{"HARTIE A4", "BUC", "3", "2.5", "1.3333", "4", "0.96", "4.96"}}));
  ASSERT_EQ(pages.pages.size(), 1u);
  const PlacedText* firm = findText(pages, 0, "SCOALA NR. 1");
  ASSERT_TRUE(firm);
  EXPECT_NEAR(firm->x, kLeft, 1e-6);
  EXPECT_NEAR(firm->y, kTop, 1e-6);
  const PlacedText* number = findText(pages, 0, "Nr. 12 din 05.Mar.2006");
  ASSERT_TRUE(number);
  // The number is right-aligned, so its right edge meets the band's right edge at 195 mm.
  EXPECT_NEAR(number->x + number->width, kRight, 1e-6);
  const PlacedText* heading = findText(pages, 0, "NOTA DE RECEPTIE");
  ASSERT_TRUE(heading);
  // The heading is centred, so its midpoint is (15 + 195) / 2 = 105 mm.
  EXPECT_NEAR(heading->x + heading->width / 2, (kLeft + kRight) / 2, 1e-6);
  EXPECT_NEAR(heading->y, kTop + 10.1, 1e-6);

  // 20 + 36 + 14 + 0.5 = 70.5 mm. Every value of the single line sits 0.5 mm into the detail band.
  const double detailTop = kTop + kTitle + kHeader + 0.5;
  struct Column {
    const char* text;
    double rightEdge;
  };
  // Right edges are measured from the band's left. Values are printed with two decimals, so "3"
  // shows as "3.00" and "1.3333" as "1.33".
  for (const Column& c : {Column{"3.00", 85.5}, Column{"2.50", 102.4}, Column{"1.33", 117.2}, Column{"4.00", 136.3},
                          Column{"0.96", 157.4}, Column{"4.96", 178.6}}) {
    const PlacedText* value = findText(pages, 0, c.text);
    ASSERT_TRUE(value) << c.text;
    EXPECT_NEAR(value->x + value->width, kLeft + c.rightEdge, 1e-6) << c.text;
    EXPECT_NEAR(value->y, detailTop, 1e-6) << c.text;
  }
  const PlacedText* product = findText(pages, 0, "HARTIE A4");
  ASSERT_TRUE(product);
  EXPECT_NEAR(product->x, kLeft, 1e-6);
  // The total is the sum of C7 at its own right edge, in the summary.
  int totals = 0;
  // "4.96" appears both in the line and in the summary. Only the summary copy ends at 178.9 mm,
  // which is 0.3 mm right of the line's 178.6.
  for (const PlacedText& t : pages.pages[0].texts)
    if (t.text == "4.96" && std::abs(t.x + t.width - (kLeft + 178.9)) < 1e-6) ++totals;
  EXPECT_EQ(totals, 1);
  // Rules: the column header's top and bottom, the group caption's, the line's, the summary's top.
  EXPECT_EQ(pages.pages[0].lines.size(), 5u);
}

TEST_F(ReceiptPagesTest, LongNoteRepeatsTheColumnHeaderAndEndsWithTheSummary) {
  // Page 1 holds (297 - 12 - 20 - 36 - 14) / 5 = 43 lines, later pages 50.
  const Document pages = generateOver(testing::manyReceiptLines(100));
  ASSERT_EQ(pages.pages.size(), 3u);
  EXPECT_TRUE(findText(pages, 0, "PRODUS 43"));
  EXPECT_FALSE(findText(pages, 0, "PRODUS 44"));
  const PlacedText* firstOnPage2 = findText(pages, 1, "PRODUS 44");
  ASSERT_TRUE(firstOnPage2);
  // Later pages have no title band, so the first line sits at 20 + 14 + 0.5 = 34.5 mm.
  EXPECT_NEAR(firstOnPage2->y, kTop + kHeader + 0.5, 1e-6);
  EXPECT_TRUE(findText(pages, 1, "PRODUS 93"));
  EXPECT_TRUE(findText(pages, 2, "PRODUS 100"));
  for (int page = 0; page < 3; ++page) {
    EXPECT_EQ(countText(pages, page, "DENUMIRE MARFA"), 1) << page;
    EXPECT_EQ(countText(pages, page, "NOTA DE RECEPTIE"), page == 0 ? 1 : 0) << page;
    EXPECT_EQ(countText(pages, page, "Valoarea marfii furnizor"), page == 2 ? 1 : 0) << page;
  }
  EXPECT_TRUE(findText(pages, 2, "1240.00"));
}

TEST_F(ReceiptPagesTest, SummaryThatDoesNotFitGoesToANewPage) {
  // 43 lines fill page 1 exactly: the summary (43.7 mm) opens page 2 under the column header.
  const Document pages = generateOver(testing::manyReceiptLines(43));
  ASSERT_EQ(pages.pages.size(), 2u);
  const PlacedText* caption = findText(pages, 1, "Valoarea marfii furnizor");
  ASSERT_TRUE(caption);
  // 20 + 14 + 4.2 = 38.2 mm, directly under the repeated column header.
  EXPECT_NEAR(caption->y, kTop + kHeader + 4.2, 1e-6);
  EXPECT_EQ(countText(pages, 1, "DENUMIRE MARFA"), 1);
}

TEST_F(ReceiptPagesTest, CustodianBlockFollowsTheCustodianName) {
  const QString dots(45, '.');
  // The custodian name and the custodian signature are switched together. With them on, a second
  // dotted line and the name IONESCU appear.
  for (bool custodian : {true, false}) {
    reportLayouts.setCaption("receiptNote", "custodianName", custodian ? "IONESCU" : "");
    reportLayouts.setEnabled("receiptNote", "custodianSignature", custodian);
    const Document pages = generateOver(testing::manyReceiptLines(1));
    EXPECT_TRUE(findText(pages, 0, "Gestionar"));
    EXPECT_TRUE(findText(pages, 0, "POPA"));
    EXPECT_EQ(countText(pages, 0, dots), custodian ? 2 : 1) << custodian;
    EXPECT_EQ(countText(pages, 0, "IONESCU"), custodian ? 1 : 0) << custodian;
  }
}

TEST_F(ReceiptPagesTest, DiscountLineLowersTheTotal) {
  const Document pages =
      generateOver(testing::receiptLines({{"CAIET", "BUC", "10", "10", "2", "20", "4.8", "24.8"},
                                          {"DISCOUNT", "BUC", "1", "1", "-5", "-5", "-1.2", "-6.2"}}));
  EXPECT_TRUE(findText(pages, 0, "-5.00"));
  EXPECT_TRUE(findText(pages, 0, "-6.20"));
  // 24.80 + (-6.20) = 18.60. Negative amounts keep their sign when formatted.
  EXPECT_TRUE(findText(pages, 0, "18.60"));
}

TEST_F(ReceiptPagesTest, GenerationLeavesTheCursorOnItsRecord) {
  store::sql::ResultSet rows = testing::manyReceiptLines(5);
  // first() then next() twice leaves the cursor on record 3. Generation walks every record, yet it
  // must put the cursor back there.
  rows.first();
  rows.next();
  rows.next();
  generate(reportLayouts.layout("receiptNote"), rows);
  EXPECT_EQ(rows.recordNumber(), 3);
}

TEST_F(ReceiptPagesTest, RowFilterHidesLinesFromThePrintout) {
  store::sql::ResultSet rows = testing::receiptLines({{"CAIET", "BUC", "10", "10", "2", "20", "4.8", "24.8"},
                                                      {"DISCOUNT", "BUC", "1", "1", "-5", "-5", "-1.2", "-6.2"}});
  // The filter leaves only the CAIET line, so the total counts it alone.
  rows.setFilter("C7>=0");
  rows.setFiltered(true);
  const Document pages = generate(reportLayouts.layout("receiptNote"), rows);
  EXPECT_FALSE(findText(pages, 0, "DISCOUNT"));
  // The same 24.80 is printed twice: once by the CAIET line and once by the total, which no longer
  // includes the discount.
  EXPECT_EQ(countText(pages, 0, "24.80"), 2) << pages.texts(0).join("|").toStdString();  // the line and the total
}

}  // namespace
}  // namespace reports
