// The pages of the printed documents: the consumption voucher, the transfer
// note, the count list and the data check's listing, over result sets shaped
// like the ones their windows bind.
#include <gtest/gtest.h>

#include "report_fixtures.h"
#include "reports/data_check_layout.h"
#include "reports/generator.h"
#include "reports/report_layouts.h"

namespace reports {
namespace {

using testing::amount;
using testing::countText;
using testing::findText;
using testing::text;

// Bands are 180 mm wide from a left margin of 20 mm (portrait documents).
constexpr double kLeft = 20, kRight = 200;

// `count` voucher lines of one product each: 2 requested and released at 1.50.
store::sql::ResultSet voucherLines(int count) {
  // Each line is worth 2 × 1.50 = 3.00, so a voucher of n lines totals 3n.
  std::vector<std::vector<store::Value>> rows;
  for (int i = 0; i < count; ++i)
    rows.push_back(
        {text("PRODUS " + std::to_string(i + 1)), text("BUC"), amount("2"), amount("2"), amount("1.5"), amount("3")});
  return store::sql::ResultSet({"PRODUS", "UM", "CANTNEC", "CANTELIB", "PRET", "VALOARE"}, std::move(rows));
}

// The texts whose right edge is at `rightEdge` mm from the band's left, top to bottom.
QStringList rightAligned(const Document& pages, int page, double rightEdge) {
  // The offset is taken from the band's left, so callers pass column positions as laid out; the
  // 1e-6 tolerance absorbs rounding in x + width.
  QStringList texts;
  for (const PlacedText& t : pages.pages.at(page).texts)
    if (std::abs(t.x + t.width - (kLeft + rightEdge)) < 1e-6) texts << t.text;
  return texts;
}

// Google Test builds a new fixture for every test, so captions set in one test never reach
// another.
class DocumentPagesTest : public ::testing::Test {
 protected:
  ReportLayouts reportLayouts;
};

TEST_F(DocumentPagesTest, VoucherPrintsItsHeadingLinesTotalAndSignatures) {
  // The captions are set by layout and element name before the layout is fetched for generation.
  reportLayouts.setCaption("consumptionVoucher", "institution", "Unitatea: SCOALA NR. 1");
  reportLayouts.setCaption("consumptionVoucher", "unit", "Gestiunea: MAGAZIE");
  reportLayouts.setCaption("consumptionVoucher", "numberAndDate", "Nr. 7 din 02.03.2006");
  reportLayouts.setCaption("consumptionVoucher", "explanation", "Locul de consum / explicatii: sala 12");
  store::sql::ResultSet rows = voucherLines(2);
  const Document pages = generate(reportLayouts.layout("consumptionVoucher"), rows);
  ASSERT_EQ(pages.pages.size(), 1u);
  for (const char* caption : {"Unitatea: SCOALA NR. 1", "Gestiunea: MAGAZIE", "BON DE CONSUM", "Cod 14-3-4A",
                              "Nr. 7 din 02.03.2006", "Locul de consum / explicatii: sala 12", "PRODUS 1", "PRODUS 2",
                              "Sef compartiment", "Gestionar", "Primitor", "Pag.1"})
    EXPECT_TRUE(findText(pages, 0, caption)) << caption;
  // Requested and released quantities, price, values and the total in their columns.
  EXPECT_EQ(rightAligned(pages, 0, 117), (QStringList{"necesara", "2.00", "2.00"}));
  // Both quantity columns print 2.00 on each of the two lines.
  EXPECT_EQ(rightAligned(pages, 0, 134),
            (QStringList{"Cantitatea", "eliberata", "2.00", "2.00"}));  // "Cantitatea" spans both columns
  EXPECT_EQ(rightAligned(pages, 0, 157), (QStringList{"1.50", "1.50"}));
  // The last column's edge is shared by the form code, the caption, both line values, the total
  // 6.00 = 2 × 3.00 and the page number.
  EXPECT_EQ(rightAligned(pages, 0, 180), (QStringList{"Cod 14-3-4A", "Valoarea", "3.00", "3.00", "6.00", "Pag.1"}));
  const PlacedText* heading = findText(pages, 0, "BON DE CONSUM");
  // The title is centred: its midpoint equals the band's midpoint, (20 + 200) / 2 = 110 mm.
  EXPECT_NEAR(heading->x + heading->width / 2, (kLeft + kRight) / 2, 1e-6);
}

TEST_F(DocumentPagesTest, LongVoucherRepeatsItsColumnsAndTotalsOnTheLastPage) {
  // Ninety lines need exactly two pages, which lets each page be checked for its own repeated
  // parts.
  store::sql::ResultSet rows = voucherLines(90);
  const Document pages = generate(reportLayouts.layout("consumptionVoucher"), rows);
  ASSERT_EQ(pages.pages.size(), 2u);
  for (int page = 0; page < 2; ++page) {
    // The column captions print once on each page.
    EXPECT_EQ(countText(pages, page, "Denumirea produsului"), 1) << page;
    // The title prints on the first page only.
    EXPECT_EQ(countText(pages, page, "BON DE CONSUM"), page == 0 ? 1 : 0) << page;
    EXPECT_TRUE(findText(pages, page, "Pag." + QString::number(page + 1))) << page;
  }
  EXPECT_TRUE(findText(pages, 1, "PRODUS 90"));
  // The total follows the last line, so it never appears on a page that more lines follow.
  EXPECT_FALSE(findText(pages, 0, "TOTAL"));
  // The two-page total is 90 × 3.00 = 270.00.
  EXPECT_TRUE(findText(pages, 1, "270.00"));  // 90 lines of 3.00
  EXPECT_TRUE(findText(pages, 1, "Primitor"));
  // The page footer stays at the bottom: 297 - 10 - 6.1.
  EXPECT_NEAR(findText(pages, 0, "Pag.1")->y, 280.9, 1e-6);
}

TEST_F(DocumentPagesTest, TransferNoteNamesBothUnitsAndItsSignatures) {
  reportLayouts.setCaption("transferNote", "numberAndDate", "Nr. 3 din 05.03.2006");
  reportLayouts.setCaption("transferNote", "givingUnit", "Gestiunea predatoare: MAGAZIE");
  reportLayouts.setCaption("transferNote", "receivingUnit", "Gestiunea primitoare: SALA MARE");
  // Values are 6 × 2.50 = 15 and 1 × 4 = 4, so the total is 19.00.
  store::sql::ResultSet rows({"PRODUS", "UM", "CANT", "PRET", "VALOARE"},
                             {{text("CRETA"), text("CUT"), amount("6"), amount("2.5"), amount("15")},
                              {text("BURETE"), text("BUC"), amount("1"), amount("4"), amount("4")}});
  const Document pages = generate(reportLayouts.layout("transferNote"), rows);
  ASSERT_EQ(pages.pages.size(), 1u);
  for (const char* caption :
       {"BON DE PREDARE, TRANSFER, RESTITUIRE", "Cod 14-3-3A", "Nr. 3 din 05.03.2006", "Gestiunea predatoare: MAGAZIE",
        "Gestiunea primitoare: SALA MARE", "CRETA", "BURETE", "Predator", "Primitor", "Sef compartiment"})
    EXPECT_TRUE(findText(pages, 0, caption)) << caption;
  // At this edge are only the quantities; prices end 26 mm further right.
  EXPECT_EQ(rightAligned(pages, 0, 131), (QStringList{"6.00", "1.00"}));
  EXPECT_EQ(rightAligned(pages, 0, 157), (QStringList{"2.50", "4.00"}));
  EXPECT_TRUE(findText(pages, 0, "19.00"));
}

// `count` lines of one kind: 1 piece at 2.00 each.
std::vector<std::vector<store::Value>> countLines(const std::string& kind, int count) {
  // Product names join the kind's first three letters and a number, such as "CON 1" for
  // CONSUMABIL, which lets a test count one kind's lines on a page by that prefix; each line is
  // worth 1 × 2.00 = 2.00.
  std::vector<std::vector<store::Value>> rows;
  for (int i = 0; i < count; ++i)
    rows.push_back({text(kind), text(kind.substr(0, 3) + " " + std::to_string(i + 1)), text("BUC"), amount("1"),
                    amount("2"), amount("2")});
  return rows;
}

TEST_F(DocumentPagesTest, CountListGroupsByKindWithPageAndGrandTotals) {
  reportLayouts.setCaption("countList", "unit", "Gestiunea: MAGAZIE");
  reportLayouts.setCaption("countList", "stockDate", "Stocuri la data de 31.12.2006");
  std::vector<std::vector<store::Value>> lines = countLines("CONSUMABIL", 40);
  for (auto& line : countLines("OBIECT DE INVENTAR", 5)) lines.push_back(line);
  store::sql::ResultSet rows({"TIP", "PRODUS", "UM", "CANT", "PRET", "VALOARE"}, std::move(lines));
  const Document pages = generate(reportLayouts.layout("countList"), rows);
  // Forty-five lines need two pages, and the count list is landscape, 297 mm wide.
  ASSERT_EQ(pages.pages.size(), 2u);
  EXPECT_EQ(pages.pageWidth, 297);
  EXPECT_TRUE(findText(pages, 0, "LISTA DE INVENTARIERE"));
  EXPECT_TRUE(findText(pages, 0, "Stocuri la data de 31.12.2006"));
  // "Stoc faptic" and "Diferente" are column captions; each prints once on the first page and once
  // on the second.
  EXPECT_EQ(countText(pages, 0, "Stoc faptic"), 1);
  EXPECT_EQ(countText(pages, 1, "Diferente"), 1);
  EXPECT_TRUE(findText(pages, 0, "CONSUMABIL"));
  EXPECT_TRUE(findText(pages, 1, "OBIECT DE INVENTAR"));
  // Each page's footer totals the lines on it; the group and grand totals follow the groups.
  int onFirst = 0;
  // Only CONSUMABIL lines can be on page one, because its 40 lines come first and the group fills
  // the page.
  for (const PlacedText& t : pages.pages[0].texts) onFirst += t.text.startsWith("CON ") ? 1 : 0;
  ASSERT_GT(onFirst, 0);
  // The value column ends 194 mm from a 15 mm left margin; only the bold texts there are
  // collected, so line values are left out and only totals remain.
  const double kValueRight = 15 + 194;
  QStringList firstSums, lastSums;
  for (const PlacedText& t : pages.pages[0].texts)
    if (std::abs(t.x + t.width - kValueRight) < 1e-6 && t.font.bold) firstSums << t.text;
  for (const PlacedText& t : pages.pages[1].texts)
    if (std::abs(t.x + t.width - kValueRight) < 1e-6 && t.font.bold) lastSums << t.text;
  // The first page holds no group end, so its only bold sum is its footer: onFirst × 2.00.
  EXPECT_EQ(firstSums, QStringList{QString::number(onFirst * 2) + ".00"});
  // The remaining lines, of both kinds, fall on page two; for example 30 on page one leaves 15 and
  // a footer of 30.00.
  const int onLast = 45 - onFirst;
  // The last two bold sums are the grand total, 45 × 2.00 = 90.00, then the page's own footer.
  EXPECT_EQ(lastSums.mid(lastSums.size() - 2), (QStringList{"90.00", QString::number(onLast * 2) + ".00"}));
  // 10.00 is the five objects' group total, 5 × 2.00.
  EXPECT_TRUE(lastSums.contains("10.00"));  // the five objects' group
  for (const char* role : {"Comisia de inventariere", "Presedinte", "Membru", "Gestionar", "Contabil"})
    EXPECT_TRUE(findText(pages, 1, role)) << role;
  // The signatures follow the groups, so they appear only on the last page.
  EXPECT_FALSE(findText(pages, 0, "Contabil"));
}

TEST_F(DocumentPagesTest, DataCheckListsItsNumberedFindings) {
  reportLayouts.setCaption("dataCheck", "result", "Probleme gasite: 2");
  // A row with an empty number continues the finding before it on the next line.
  store::sql::ResultSet rows({"NR", "PROBLEMA"}, {{text("1"), text("Prima problema.")},
                                                  {text("2"), text("A doua problema,")},
                                                  {text(""), text("pe doua randuri.")}});
  const Document pages = generate(reportLayouts.layout("dataCheck"), rows);
  ASSERT_EQ(pages.pages.size(), 1u);
  for (const char* caption :
       {"VERIFICARE DATE", "Probleme gasite: 2", "Prima problema.", "A doua problema,", "pe doua randuri.", "1", "2"})
    EXPECT_TRUE(findText(pages, 0, caption)) << caption;
  // Continuation lines sit one line below, 4.2 mm apart.
  EXPECT_NEAR(findText(pages, 0, "pe doua randuri.")->y - findText(pages, 0, "A doua problema,")->y, 4.2, 1e-6);
}

// The data check breaks its findings into lines that fitsFindingLine
// accepts: such a line prints whole, a wider one would be cut. Ninety-five
// capitals (a product's name in a finding) are too wide for the column.
TEST_F(DocumentPagesTest, DataCheckLinesThatFitPrintWhole) {
  // Both strings have 95 characters (9 + 85 + 1 here, 40 × 2 + 15 below), so width, not character
  // count, decides the fit.
  const QString capitals = "PRODUSUL " + QString(85, 'M') + ".";
  const QString lowercase = QString("produsul are stocul negativ in gestiune ").repeated(2) + QString(15, 'x');
  EXPECT_FALSE(fitsFindingLine(capitals));
  EXPECT_TRUE(fitsFindingLine(lowercase));
  for (const QString& line : {capitals, lowercase}) {
    store::sql::ResultSet rows({"NR", "PROBLEMA"}, {{text("1"), text(line.toStdString())}});
    const Document pages = generate(reportLayouts.layout("dataCheck"), rows);
    // A line is found whole on the page exactly when fitsFindingLine accepts it.
    EXPECT_EQ(findText(pages, 0, line) != nullptr, fitsFindingLine(line)) << line.toStdString();
  }
}

}  // namespace
}  // namespace reports
