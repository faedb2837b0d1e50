// The entry dialog's proposed value, its checks in order and its counters.
#include "movements/exit_entry.h"
#include "app/counters.h"
#include "app/settings.h"
#include "movements_fixture.h"

namespace movements::testing {
namespace {

// proposedValue(price, quantity) gives their product with two decimals, as in 3.33 × 3 = 9.99. A
// negative quantity, an unreadable price or an empty quantity gives "0".
TEST(ProposedValue, QuantityTimesShownPrice) {
  EXPECT_EQ(proposedValue("2.50", "4"), "10.00");
  EXPECT_EQ(proposedValue("3.33", "3"), "9.99");
  EXPECT_EQ(proposedValue("3.33", "-3"), "0");
  EXPECT_EQ(proposedValue("x", "3"), "0");
  EXPECT_EQ(proposedValue("2.50", ""), "0");
}

TEST(OldDate, ThirtyOneDaysPassThirtyTwoAsk) {
  const QDate today(2006, 4, 10);
  // The boundary: a date 31 days back passes, 32 days back counts as old, and today itself is
  // never old.
  EXPECT_FALSE(isOldDate(today.addDays(-31), today));
  EXPECT_TRUE(isOldDate(today.addDays(-32), today));
  EXPECT_FALSE(isOldDate(today, today));
}

struct CheckCase {
  const char* name;
  ExitForm entry;
  bool transfer;
  const char* message;  // "" when every check passes
  // The field the refusal should name; it is ignored when message is "".
  EntryField field;
};

class CheckExitTest : public ::testing::TestWithParam<CheckCase> {};

// Builds a form dated 05.03.2006. Unless the caller overrides them, the name is "Bon Consum", the
// number 15, the explanation empty and the target "B".
ExitForm entry(QString quantity, QString value, QString name = "Bon Consum", QString number = "15",
               QString explanation = "", QString target = "B") {
  ExitForm e;
  e.documentName = name;
  e.number = number;
  e.explanation = explanation;
  e.quantity = quantity;
  e.value = value;
  e.target = target;
  e.date = QDate(2006, 3, 5);
  return e;
}

TEST_P(CheckExitTest, RefusesAtTheFirstFailedCheck) {
  const CheckCase& c = GetParam();
  // checkExit rewrites the form it is given (it trims the texts, see the test below), so it works
  // on a copy and the parameter stays unchanged.
  ExitForm e = c.entry;
  // Stock 10 for 25.00 on the whole card, 4 of them up to the document date.
  const ShownCard card{"MAGAZIE", "CEAI", "KG", "10.00", "2.50", "25.00"};
  // The callback returns the stock up to the document date in ten-thousandths: 40000 is 4.00
  // units, the figure the stock_at_the_date case reports.
  const std::variant<ExitEntry, Refusal> checked = checkExit(e, card, c.transfer, [](const QDate& date) {
    EXPECT_EQ(date, QDate(2006, 3, 5));
    return int64_t{40000};
  });
  const Refusal* refusal = std::get_if<Refusal>(&checked);
  if (std::string(c.message).empty()) {
    // The text after << is built only when the expectation fails, that is, when refusal is
    // non-null.
    EXPECT_FALSE(refusal) << refusal->message.toStdString();
    return;
  }
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->message.toStdString(), c.message);
  EXPECT_EQ(refusal->field, c.field);
}

// Strings of exact lengths for the length limits below.
const QString k41(41, QLatin1Char('N'));
const QString k60(60, QLatin1Char('E'));

// Cases of note. document_too_long: 40 letters, " nr." and 10 digits make 54 characters and are
// refused, while 36 + 4 + 10 = 50 fits. A target is required only when transfer is true.
// more_value_than_in_stock: 30 exceeds the card's 25.00. whole_quantity_not_whole_value: taking
// all 10 units needs the whole 25.00. stock_at_the_date: 5 exceeds the 4 held on that date.
// number_beyond_the_counter: 2147483647 is the largest 32-bit int, so no counter value can follow
// it.
INSTANTIATE_TEST_SUITE_P(
    Checks, CheckExitTest,
    ::testing::Values(
        CheckCase{"blank_name", entry("1", "2.50", "   "), false, "Documentul Justificativ este incorect!",
                  EntryField::Document},
        CheckCase{"quantity_not_a_number", entry("1.2.3", "2"), false, "Cantitatea este incorecta!",
                  EntryField::Quantity},
        CheckCase{"negative_quantity", entry("-1", "0"), false, "Cantitatea este incorecta!", EntryField::Quantity},
        CheckCase{"negative_value", entry("1", "-2.50"), false, "Valoarea totala este incorecta!", EntryField::Value},
        CheckCase{"value_not_a_number", entry("1", ""), false, "Valoarea totala este incorecta!", EntryField::Value},
        CheckCase{"no_target", entry("1", "2.50", "Nota", "1", "", ""), true, "Alegeti un Beneficiar!",
                  EntryField::Target},
        CheckCase{"no_target_in_consumption_is_fine", entry("1", "2.50", "Bon", "1", "", ""), false, "",
                  EntryField::Target},
        CheckCase{"document_too_long", entry("1", "2.50", k41.left(40), "1234567890"), false,
                  "Documentul Justificativ este prea lung!", EntryField::Document},
        CheckCase{"document_of_fifty_fits", entry("1", "2.50", k41.left(36), "1234567890"), false, "",
                  EntryField::Document},
        CheckCase{"transfer_explanation_too_long", entry("1", "2.50", "Nota", "1", k60, QString(32, 'T')), true,
                  "Explicatia este prea lunga!", EntryField::Explanation},
        CheckCase{"more_than_in_stock", entry("11", "2.50"), false, "Nu aveti aceasta cantitate in stoc!",
                  EntryField::Quantity},
        CheckCase{"more_value_than_in_stock", entry("5", "30"), false, "Nu aveti aceasta valoare in stoc!",
                  EntryField::Value},
        CheckCase{"whole_quantity_not_whole_value", entry("10", "24.99"), false, "Valoare incorecta!",
                  EntryField::Value},
        CheckCase{"stock_at_the_date", entry("5", "12.50"), false, "La data 05.03.2006 stocul era doar de 4.00 KG!",
                  EntryField::Quantity},
        CheckCase{"zero_quantity_passes", entry("0", "0"), false, "", EntryField::Quantity},
        CheckCase{"four_decimals_compared", entry("4", "10.0001"), false, "", EntryField::Value},
        CheckCase{"quantity_too_large_for_its_column", entry("10000000", "2"), false, "Cantitatea este prea mare!",
                  EntryField::Quantity},
        CheckCase{"value_too_large_for_its_column", entry("1", "10000000"), false, "Valoarea totala este prea mare!",
                  EntryField::Value},
        CheckCase{"name_the_tables_cannot_hold", entry("1", "2.50", QString::fromUtf8("Bon Ω")), false,
                  "Caracterul 'Ω' (U+03A9) nu poate fi memorat. Folositi doar litere romanesti sau latine!",
                  EntryField::Document},
        CheckCase{"explanation_the_tables_cannot_hold", entry("1", "2.50", "Bon", "1", QString::fromUtf8("a → b")),
                  false, "Caracterul '→' (U+2192) nu poate fi memorat. Folositi doar litere romanesti sau latine!",
                  EntryField::Explanation},
        CheckCase{"romanian_letters_pass", entry("1", "2.50", "Bon", "1", QString::fromUtf8("pentru școală")), false,
                  "", EntryField::Explanation},
        CheckCase{"number_beyond_the_counter", entry("1", "2.50", "Bon", "2147483647"), false,
                  "Numarul documentului este prea mare!", EntryField::Number}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(CheckExit, TrimsTheNameCleansTheExplanationAndFocusesTheDate) {
  // The stock callback returns 0 here, so the stock-at-date check refuses this entry.
  ExitForm e = entry("5", "12.50", "  Bon  ", "", "  doua   vorbe ");
  const std::variant<ExitEntry, Refusal> checked =
      checkExit(e, ShownCard{"A", "P", "KG", "10.00", "2.50", "25.00"}, false, [](const QDate&) { return 0; });
  EXPECT_EQ(e.documentName, "Bon");
  // The form gets back the cleaned texts: outer spaces are trimmed from the name, and runs of
  // spaces in the explanation collapse to one.
  EXPECT_EQ(e.explanation, "doua vorbe");
  const Refusal* refusal = std::get_if<Refusal>(&checked);
  ASSERT_TRUE(refusal);
  // Besides the field it names, the refusal moves the focus to the date field.
  EXPECT_EQ(refusal->focus, EntryField::Date);
  EXPECT_EQ(refusal->message, "La data 05.03.2006 stocul era doar de 0.00 KG!");
}

// A typed amount is read once: its ten-thousandths, and the decimals it is
// written back with, so that a canonical text comes back byte for byte.
TEST(TypedAmount, ReadOnceAndWrittenWithTheTypedDecimals) {
  struct AmountCase {
    const char* typed;
    std::optional<int64_t> tenThousandths;
    int decimals;
    const char* written;
  };
  // At most four decimals are kept; a fifth rounds half to even, so 0.00005 becomes 0. Spaces and
  // leading zeros are dropped, "3." counts as having no decimals, ".5" comes back as "0.5", and a
  // negative amount is still read here.
  const AmountCase cases[] = {
      {"1", 10000, 0, "1"},
      {"1.5", 15000, 1, "1.5"},
      {"0.0001", 1, 4, "0.0001"},
      {"12345.67", 123456700, 2, "12345.67"},
      {"10.00", 100000, 2, "10.00"},
      {"999999.99", 9999999900, 2, "999999.99"},
      {"123456789", 1234567890000, 0, "123456789"},
      {" 2.50 ", 25000, 2, "2.50"},
      {"3.", 30000, 0, "3"},
      {".5", 5000, 1, "0.5"},
      {"007", 70000, 0, "7"},
      {"1.23456", 12346, 4, "1.2346"},  // a fifth decimal rounds half to even
      {"0.00005", 0, 4, "0.0000"},
      {"-1", -10000, 0, "-1"},
      {"", std::nullopt, 0, ""},
      {"1.2.3", std::nullopt, 0, ""},
      {"x", std::nullopt, 0, ""},
  };
  for (const AmountCase& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::optional<TypedAmount> amount = typedAmount(c.typed);
    ASSERT_EQ(amount.has_value(), c.tenThousandths.has_value());
    // An unreadable text yields no amount at all, so there is nothing more to compare.
    if (!amount) continue;
    EXPECT_EQ(amount->tenThousandths, *c.tenThousandths);
    EXPECT_EQ(amount->decimals, c.decimals);
    // text() rebuilds the amount from tenThousandths and decimals: 25000 with 2 decimals gives
    // "2.50".
    EXPECT_EQ(amount->text(), c.written);
  }
}

// The checks hand on the exit with the amounts they read, the texts as the
// fields show them.
TEST(CheckExit, AcceptedExitCarriesTheAmountsItWasCheckedWith) {
  struct AcceptCase {
    const char* quantity;
    const char* value;
    TypedAmount q, v;
  };
  const AcceptCase cases[] = {
      {"4", "10.00", {40000, 0}, {100000, 2}},
      {"0.5", "1.25", {5000, 1}, {12500, 2}},
      {"3.9999", "24.9999", {39999, 4}, {249999, 4}},
      {"0", "0", {0, 0}, {0, 0}},
  };
  for (const AcceptCase& c : cases) {
    SCOPED_TRACE(std::string(c.quantity) + " / " + c.value);
    ExitForm form = entry(c.quantity, c.value, " Bon ", "15", " de  proba ");
    const std::variant<ExitEntry, Refusal> checked = checkExit(
        form, ShownCard{"A", "P", "KG", "10.00", "2.50", "25.00"}, false, [](const QDate&) { return int64_t{100000}; });
    const ExitEntry* accepted = std::get_if<ExitEntry>(&checked);
    ASSERT_NE(accepted, nullptr) << std::get<Refusal>(checked).message.toStdString();
    EXPECT_EQ(accepted->quantity.tenThousandths, c.q.tenThousandths);
    EXPECT_EQ(accepted->quantity.decimals, c.q.decimals);
    EXPECT_EQ(accepted->value.tenThousandths, c.v.tenThousandths);
    EXPECT_EQ(accepted->value.decimals, c.v.decimals);
    // documentText joins the trimmed name and the number with " nr.".
    EXPECT_EQ(accepted->documentText(), "Bon nr.15");
    EXPECT_EQ(accepted->explanation, "de proba");
    EXPECT_EQ(accepted->target, "B");
    EXPECT_EQ(accepted->date, QDate(2006, 3, 5));
    EXPECT_EQ(form.quantity, c.quantity);  // the fields keep what was typed
    EXPECT_EQ(form.value, c.value);
  }
}

using CountersTest = MovementsFixture;

// An accepted exit of one unit for 1.00 on the document `name` nr. `number`.
ExitEntry accepted(const QString& name, const QString& number) {
  return ExitEntry{name, number, "", "B", QDate(2006, 3, 5), {10000, 0}, {10000, 0}};
}

TEST_F(CountersTest, AcceptedExitsAdvanceTheirCounterAndRememberTheName) {
  // A fresh fixture proposes the default name.
  EXPECT_EQ(proposedConsumptionName(), "Bon Consum");
  advanceCounters(accepted("Bon Sectie", "15"), false);
  // A consumption moves the "BonConsum" counter to the document number plus one, here 15 to 16,
  // and remembers the document's name.
  EXPECT_EQ(app::currentCounterValue("BonConsum"), "16");
  EXPECT_EQ(proposedConsumptionName(), "Bon Sectie");
  advanceCounters(accepted("Nota de Transfer", "3"), true);
  // A transfer moves the "TRANSFER" counter instead, here 3 to 4.
  EXPECT_EQ(app::currentCounterValue("TRANSFER"), "4");
  advanceCounters(accepted("Alt Bon", ""), false);
  // An exit without a number leaves both the counter and the remembered name as they were.
  EXPECT_EQ(app::currentCounterValue("BonConsum"), "16");
  EXPECT_EQ(proposedConsumptionName(), "Bon Sectie");
}

}  // namespace
}  // namespace movements::testing
