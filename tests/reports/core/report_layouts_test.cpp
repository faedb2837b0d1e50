// The calls the windows make on the layout container.
#include <gtest/gtest.h>

#include <set>

#include "report_fixtures.h"
#include "reports/generator.h"
#include "reports/report_layouts.h"

namespace reports {
namespace {

TEST(ReportLayoutsTest, CaptionsAndTitleStayUntilSetAgain) {
  ReportLayouts reportLayouts;
  reportLayouts.setCaption("receiptNote", "FurnP", "FURNIZOR : ABC SRL");
  EXPECT_EQ(reportLayouts.caption("receiptnote", "FurnP"), "FURNIZOR : ABC SRL");
  reportLayouts.setTitle("stockCard", "Fisa");
  EXPECT_EQ(reportLayouts.layout("stockCard").title, "Fisa");
  EXPECT_EQ(reportLayouts.layout("receiptNote").title, "Listare Nota de receptie");
}

TEST(ReportLayoutsTest, EmptyCaptionAndDisabledElementPrintNothing) {
  ReportLayouts reportLayouts;
  reportLayouts.setCaption("receiptNote", "FurnP", "");
  reportLayouts.setEnabled("receiptNote", "heading", false);
  store::sql::ResultSet rows = testing::receiptLines({});
  const Document pages = generate(reportLayouts.layout("receiptNote"), rows);
  EXPECT_FALSE(pages.texts(0).contains("NOTA DE RECEPTIE"));
  EXPECT_FALSE(pages.texts(0).contains("FurnP"));
  EXPECT_TRUE(pages.texts(0).contains("FactP"));
}

// The windows reach a static text by its key, matched regardless of case, so
// a key used twice in one layout would leave the second element unreachable.
TEST(ReportLayoutsTest, EachStaticTextKeyNamesOneElementOfItsLayout) {
  ReportLayouts reportLayouts;
  for (const char* layoutName :
       {"inventory", "entriesExits", "centralizer", "monthly", "cumulative", "inventoryObjects", "receiptNote",
        "stockCard", "consumptionVoucher", "transferNote", "countList", "dataCheck"}) {
    std::set<QString> keys;
    for (const Band& band : reportLayouts.layout(layoutName).bands)
      for (const Element& element : band.elements)
        if (element.kind == ElementKind::StaticText && !element.name.isEmpty()) {
          EXPECT_TRUE(keys.insert(element.name.toLower()).second) << layoutName << ": " << element.name.toStdString();
        }
  }
}

TEST(ReportLayoutsTest, UnknownNamesAreErrorsThatSayWhich) {
  ReportLayouts reportLayouts;
  struct Case {
    std::function<void()> call;
    const char* message;
  };
  const Case cases[] = {
      {[&] { reportLayouts.setCaption("LNope", "X", ""); }, "There is no print layout LNope"},
      {[&] { reportLayouts.caption("receiptNote", "Nope"); }, "Layout receiptNote has no element Nope"},
      {[&] { reportLayouts.setEnabled("stockCard", "Nope", false); }, "Layout stockCard has no element Nope"},
      {[&] { reportLayouts.setCaption("receiptNote", "SUM(C7)", "x"); },
       "SUM(C7) of layout receiptNote is not a static text"},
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
