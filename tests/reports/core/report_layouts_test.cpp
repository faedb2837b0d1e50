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
  reportLayouts.setCaption("receiptNote", "supplier", "FURNIZOR : ABC SRL");
  // The layout name is given here in lower case and still finds "receiptNote".
  EXPECT_EQ(reportLayouts.caption("receiptnote", "supplier"), "FURNIZOR : ABC SRL");
  reportLayouts.setTitle("stockCard", "Fisa");
  // Setting stockCard's title leaves receiptNote's default title untouched.
  EXPECT_EQ(reportLayouts.layout("stockCard").title, "Fisa");
  EXPECT_EQ(reportLayouts.layout("receiptNote").title, "Listare Nota de receptie");
}

TEST(ReportLayoutsTest, EmptyCaptionAndDisabledElementPrintNothing) {
  ReportLayouts reportLayouts;
  // An empty caption prints nothing rather than falling back to its placeholder "FurnP".
  reportLayouts.setCaption("receiptNote", "supplier", "");
  reportLayouts.setEnabled("receiptNote", "heading", false);
  store::sql::ResultSet rows = testing::receiptLines({});
  const Document pages = generate(reportLayouts.layout("receiptNote"), rows);
  EXPECT_FALSE(pages.texts(0).contains("NOTA DE RECEPTIE"));
  EXPECT_FALSE(pages.texts(0).contains("FurnP"));
  // The invoice caption was never set, so its placeholder still prints.
  EXPECT_TRUE(pages.texts(0).contains("FactP"));
}

// The windows reach a static text by its key, matched regardless of case, so
// a key used twice in one layout would leave the second element unreachable.
TEST(ReportLayoutsTest, EachStaticTextKeyNamesOneElementOfItsLayout) {
  ReportLayouts reportLayouts;
  for (const char* layoutName :
       {"inventory", "entriesExits", "centralizer", "monthly", "cumulative", "inventoryObjects", "receiptNote",
        "stockCard", "consumptionVoucher", "transferNote", "countList", "dataCheck"}) {
    // Keys are lowercased before insertion. A second element whose key differs only in case makes
    // insert report no insertion and fails the check.
    std::set<QString> keys;
    for (const Band& band : reportLayouts.layout(layoutName).bands)
      for (const Element& element : band.elements)
        if (element.kind == ElementKind::StaticText && !element.name.isEmpty()) {
          EXPECT_TRUE(keys.insert(element.name.toLower()).second) << layoutName << ": " << element.name.toStdString();
        }
  }
}

// A run-time caption the window leaves unset prints its placeholder, which
// is not the key the windows set it by.
TEST(ReportLayoutsTest, RunTimeCaptionsHoldTheirPlaceholderUntilSet) {
  ReportLayouts reportLayouts;
  struct Case {
    const char* layout;
    const char* key;
    const char* placeholder;
  };
  // Each entry pairs a key the windows use with the placeholder text printed until that key's
  // caption is set; none of the placeholders equals its key.
  const Case cases[] = {
      {"inventory", "institution", "Institutie"},
      {"inventory", "printDate", "Data10"},
      {"inventory", "stockDate", "Detalii10"},
      {"monthly", "printDate", "OraR"},
      {"monthly", "month", "DataLC"},
      {"receiptNote", "institution", "FirmP"},
      {"receiptNote", "numberAndDate", "NumaP"},
      {"receiptNote", "supplier", "FurnP"},
      {"receiptNote", "invoice", "FactP"},
      {"receiptNote", "delegate", "DeleP"},
      {"receiptNote", "receiverName", "Rec1"},
      {"receiptNote", "custodianName", "Rec5"},
      {"consumptionVoucher", "institution", "Institutie"},
      {"consumptionVoucher", "unit", "Gestiunea"},
      {"consumptionVoucher", "numberAndDate", "NrData"},
      {"consumptionVoucher", "explanation", "Explicatie"},
      {"transferNote", "institution", "Institutie"},
      {"transferNote", "numberAndDate", "NrData"},
      {"transferNote", "givingUnit", "Predator"},
      {"transferNote", "receivingUnit", "Primitor"},
      {"transferNote", "explanation", "Explicatie"},
      {"countList", "institution", "Institutie"},
      {"countList", "unit", "Gestiunea"},
      {"countList", "stockDate", "Data"},
      {"dataCheck", "institution", "Institutie"},
      {"dataCheck", "printDate", "Data"},
      {"dataCheck", "result", "Rezultat"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(reportLayouts.caption(c.layout, c.key), c.placeholder) << c.layout << ": " << c.key;
}

// Each call names an unknown layout or element, or an element of the wrong kind. It must throw
// LayoutError with exactly the given message.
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
      // Reached only if the call returned without throwing.
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const LayoutError& error) {
      // Any exception other than LayoutError escapes the try and fails the test.
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace reports
