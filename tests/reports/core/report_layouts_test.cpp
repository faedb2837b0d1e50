// The calls the windows make on the layout container.
#include <gtest/gtest.h>

#include "report_fixtures.h"
#include "reports/generator.h"
#include "reports/report_layouts.h"

namespace reports {
namespace {

TEST(ReportLayoutsTest, CaptionsAndTitleStayUntilSetAgain) {
  ReportLayouts reportLayouts;
  reportLayouts.setCaption("ReceptiiPRN", "FurnP", "FURNIZOR : ABC SRL");
  EXPECT_EQ(reportLayouts.caption("receptiiprn", "FurnP"), "FURNIZOR : ABC SRL");
  reportLayouts.setTitle("LFisaProd", "Fisa");
  EXPECT_EQ(reportLayouts.layout("LFisaProd").title, "Fisa");
  EXPECT_EQ(reportLayouts.layout("ReceptiiPRN").title, "Listare Nota de receptie");
}

TEST(ReportLayoutsTest, EmptyCaptionAndDisabledElementPrintNothing) {
  ReportLayouts reportLayouts;
  reportLayouts.setCaption("ReceptiiPRN", "FurnP", "");
  reportLayouts.setEnabled("ReceptiiPRN", "heading", false);
  store::sql::ResultSet rows = testing::receiptLines({});
  const Document pages = generate(reportLayouts.layout("ReceptiiPRN"), rows);
  EXPECT_FALSE(pages.texts(0).contains("NOTA DE RECEPTIE"));
  EXPECT_FALSE(pages.texts(0).contains("FurnP"));
  EXPECT_TRUE(pages.texts(0).contains("FactP"));
}

TEST(ReportLayoutsTest, UnknownNamesAreErrorsThatSayWhich) {
  ReportLayouts reportLayouts;
  struct Case {
    std::function<void()> call;
    const char* message;
  };
  const Case cases[] = {
      {[&] { reportLayouts.setCaption("LNope", "X", ""); }, "There is no print layout LNope"},
      {[&] { reportLayouts.caption("ReceptiiPRN", "Nope"); }, "Layout ReceptiiPRN has no element Nope"},
      {[&] { reportLayouts.setEnabled("LFisaProd", "Nope", false); }, "Layout LFisaProd has no element Nope"},
      {[&] { reportLayouts.setCaption("ReceptiiPRN", "SUM(C7)", "x"); }, "SUM(C7) of layout ReceptiiPRN is not a static text"},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const LayoutError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace reports
