// The layout "inventoryObjects" over rows shaped like the inventory objects window's listing: the
// heading, a line per object, the value total, the page numbers and an
// empty listing.
#include <gtest/gtest.h>

#include "page_placement.h"
#include "report_fixtures.h"

namespace reports {
namespace {

using testing::amount;
using testing::findText;
using testing::leftAlignedAt;
using testing::rightAlignedAt;
using testing::text;

// Column positions below are offsets from this margin.
constexpr double kLeft = 15;  // bands 185 mm wide

store::sql::ResultSet objects(int count) {
  // Each object holds 2 pieces worth 150.50, so n objects total n × 150.50: two give 301.00 and
  // sixty give 9030.00.
  std::vector<std::vector<store::Value>> rows;
  for (int i = 1; i <= count; ++i)
    rows.push_back({text("A"), text("SCAUN " + std::to_string(100 + i)), text("BUC"), amount("2"), amount("150.5"),
                    text("OBIECT DE INVENTAR")});
  return store::sql::ResultSet({"GESTIUNE", "PRODUS", "UM", "CF", "VF", "TIPUL"}, std::move(rows));
}

class InventoryObjectsPagesTest : public testing::LayoutPagesTest {
 protected:
  InventoryObjectsPagesTest()
      : LayoutPagesTest("inventoryObjects", {{"institution", "SCOALA NR. 1"}, {"stockDate", "Stocuri la 05.04.2024"}}) {
  }
};

TEST_F(InventoryObjectsPagesTest, ObjectsWithTheirStockAndTheValueTotal) {
  const Document pages = generateOver(objects(2));
  ASSERT_EQ(pages.pages.size(), 1u);
  EXPECT_EQ(pages.title, "LISTA DEBITELOR");
  for (const char* heading : {"SCOALA NR. 1", "MIJLOACE FIXE SI OBIECTE DE INVENTAR", "Stocuri la 05.04.2024", "Pag.1"})
    EXPECT_TRUE(findText(pages, 0, heading)) << heading;
  // The caption PRODUSUL shares its left edge with the object names.
  EXPECT_EQ(leftAlignedAt(pages, 0, kLeft + 44.5), (QStringList{"PRODUSUL", "SCAUN 101", "SCAUN 102"}));
  EXPECT_EQ(leftAlignedAt(pages, 0, kLeft + 149.0), (QStringList{"TIP", "OBIECT DE INVENTAR", "OBIECT DE INVENTAR"}));
  // Quantities get no caption at this edge and no total.
  EXPECT_EQ(rightAlignedAt(pages, 0, kLeft + 125.4), (QStringList{"2.00", "2.00"}));
  // The value column closes with the total, 2 × 150.50 = 301.00.
  EXPECT_EQ(rightAlignedAt(pages, 0, kLeft + 144.5), (QStringList{"150.50", "150.50", "301.00"}));
}

TEST_F(InventoryObjectsPagesTest, EmptyListingStillPrintsItsFrameAndAZeroTotal) {
  // Zero rows still produce one page with the heading and captions.
  const Document pages = generateOver(objects(0));
  ASSERT_EQ(pages.pages.size(), 1u);
  for (const char* text : {"MIJLOACE FIXE SI OBIECTE DE INVENTAR", "GESTIUNEA", "VALOARE", "TOTAL", "Pag.1"})
    EXPECT_TRUE(findText(pages, 0, text)) << text;
  // With no rows the total 0.00 is the only text at the value edge.
  EXPECT_EQ(rightAlignedAt(pages, 0, kLeft + 144.5), QStringList{"0.00"});
}

TEST_F(InventoryObjectsPagesTest, LongListingNumbersItsPages) {
  const Document pages = generateOver(objects(60));
  ASSERT_EQ(pages.pages.size(), 2u);
  EXPECT_TRUE(findText(pages, 1, "Pag.2"));
  // The column captions repeat on page 2.
  EXPECT_TRUE(findText(pages, 1, "PRODUSUL"));
  EXPECT_TRUE(findText(pages, 1, "9030.00"));
}

}  // namespace
}  // namespace reports
