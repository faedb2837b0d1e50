// The grid export read back by independent readers: the .xlsx by openpyxl,
// the .csv by Python's csv module, cell by cell against the grid.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/export/table_export.h"
#include "app/windows/grid_export.h"
#include "app/windows/progress_counter.h"
#include "ui/data_grid.h"
#include "ui/scripted_interaction.h"

namespace {

constexpr auto kRight = Qt::AlignRight | Qt::AlignVCenter;

// Reads a file with /usr/bin/python3 and returns every row as a list of
// cells, each as [type, value]: numbers as numbers, dates as "dd.MM.yyyy".
QJsonArray readBack(const QString& path) {
  // The script prints one JSON array of rows. For .xlsx the first row is a single ["frozen",
  // anchor] cell, so sheet rows start at index 1. Number cells are [type, value, number format,
  // bold], text cells [type, value, bold], and dates are "dd.MM.yyyy" plus the cell's number
  // format. For .csv it first asserts the UTF-8 byte-order mark, then splits on ';' and returns
  // every cell as text. The extension check ignores case, which the "fisa.CSV" test relies on.
  const char* script = R"(
import csv, json, sys, datetime
path = sys.argv[1]
rows = []
if path.lower().endswith(".csv"):
    with open(path, newline="", encoding="utf-8-sig") as f:
        raw = open(path, "rb").read()
        assert raw.startswith(b"\xef\xbb\xbf"), "no byte-order mark"
        for row in csv.reader(f, delimiter=";"):
            rows.append([["text", c] for c in row])
else:
    import openpyxl
    book = openpyxl.load_workbook(path)
    sheet = book.active
    rows.append([["frozen", sheet.freeze_panes or ""]])
    for row in sheet.iter_rows():
        cells = []
        for c in row:
            if c.value is None: cells.append(["empty", ""])
            elif isinstance(c.value, datetime.datetime):
                cells.append(["date", c.value.strftime("%d.%m.%Y") + " " + c.number_format])
            elif isinstance(c.value, (int, float)):
                cells.append(["number", c.value, c.number_format, c.font.b])
            else: cells.append(["text", c.value, bool(c.font.b)])
        rows.append(cells)
print(json.dumps(rows))
)";
  QProcess python;
  // The script goes in with -c and the file path becomes sys.argv[1], so the path needs no
  // quoting.
  python.start("/usr/bin/python3", {"-c", script, path});
  EXPECT_TRUE(python.waitForFinished(30000));
  // On a timeout or a non-zero exit, such as the byte-order-mark assertion, the test records a
  // failure but parsing still goes on; unparsable output gives an empty array, so the callers'
  // size checks fail as well.
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// Each test gets a four-column grid with two rows and its own temporary folder for the exported
// files.
class GridExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid_.setColumns({{"DATA", Qt::AlignCenter}, {"PRODUSUL"}, {"CANT.", kRight}, {"VAL.", kRight}});
    // The band's title row sits above the column titles, which is why both exports have two header
    // rows; the tests expect the title in column 2 only, with column 3 empty under it.
    grid_.setBands({{2, 2, "INTRARI"}});
    // The product holds a quote and a semicolon, which force CSV quoting, and Romanian letters,
    // which check UTF-8. The value carries a thousands comma, and the second row has a negative
    // quantity and a zero value.
    grid_.setRows(
        {{"05.03.2024", "CAIET \"A4\"; ŞCOALĂ", "2.50", "1,234.56"}, {"31.12.2024", "HÂRTIE", "-3.00", "0.00"}}, 0);
  }
  QString path(const QString& name) const { return QDir(folder_.path()).filePath(name); }

  ui::DataGrid grid_;
  QTemporaryDir folder_;
};

TEST_F(GridExportTest, XlsxHoldsNumbersDatesAndTextsUnderBoldFrozenTitles) {
  // The second argument adds a total row after the grid's own rows.
  app::exportTable(app::snapshotOf(grid_, {{"TOTAL", "", "", "1,234.56"}}), path("fisa.xlsx"));
  const QJsonArray rows = readBack(path("fisa.xlsx"));
  ASSERT_EQ(rows.size(), 1 + 2 + 2 + 1);  // the frozen pane, two header rows, two rows, the total
  // The panes are frozen at A3, that is, below the band row and the title row.
  EXPECT_EQ(rows[0][0][1].toString(), "A3");
  EXPECT_EQ(rows[1][2][1].toString(), "INTRARI");
  EXPECT_TRUE(rows[1][2][2].toBool());
  EXPECT_EQ(rows[1][3][0].toString(), "empty");  // the band's title only over its first column
  EXPECT_EQ(rows[2][3][1].toString(), "VAL.");
  const QJsonArray first = rows[3].toArray();
  // The date came back as a real date with a day-month-year format, not as text.
  EXPECT_EQ(first[0][1].toString(), "05.03.2024 dd.mm.yyyy");
  EXPECT_EQ(first[1][1].toString(), "CAIET \"A4\"; ŞCOALĂ");
  EXPECT_EQ(first[2][1].toDouble(), 2.5);
  EXPECT_EQ(first[3][1].toDouble(), 1234.56);
  // "1,234.56" became the number 1234.56 and keeps a two-decimal format with a thousands
  // separator.
  EXPECT_EQ(first[3][2].toString(), "#,##0.00");
  EXPECT_EQ(rows[4][2][1].toDouble(), -3.0);
  EXPECT_EQ(rows[5][0][1].toString(), "TOTAL");
  EXPECT_EQ(rows[5][3][1].toDouble(), 1234.56);
  // Index 3 of a number cell is its bold flag, so the total's amount is bold.
  EXPECT_TRUE(rows[5][3][3].toBool());
  // After a successful export only the target file is in the folder, with no hidden or temporary
  // side file.
  EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"fisa.xlsx"});
}

TEST_F(GridExportTest, CsvIsUtf8WithSemicolonsAndPointAmountsQuotedAsRfc4180) {
  app::exportTable(app::snapshotOf(grid_, {{"TOTAL", "", "", "1,234.56"}}), path("fisa.CSV"));
  const QJsonArray rows = readBack(path("fisa.CSV"));
  // CSV has no frozen-pane row: the band row, the titles, two data rows and the total make 5.
  ASSERT_EQ(rows.size(), 5);
  // Amounts lose their thousands separator but keep their decimals ("2.50", "0.00"). The quote and
  // the semicolon survive the round trip through csv.reader.
  const QStringList expected[] = {{"", "", "INTRARI", ""},
                                  {"DATA", "PRODUSUL", "CANT.", "VAL."},
                                  {"05.03.2024", "CAIET \"A4\"; ŞCOALĂ", "2.50", "1234.56"},
                                  {"31.12.2024", "HÂRTIE", "-3.00", "0.00"},
                                  {"TOTAL", "", "", "1234.56"}};
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 4; ++column)
      EXPECT_EQ(rows[row][column][1].toString(), expected[row][column]) << row << "," << column;
}

TEST_F(GridExportTest, ManyRowsGoOutUnderTheCounterAndReplaceAFileOnlyAfterDa) {
  QList<QStringList> rows;
  // 5000 rows make the export run under the progress counter.
  for (int i = 0; i < 5000; ++i) rows << QStringList{"01.01.2025", "P" + QString::number(i), "1.00", "2.00"};
  grid_.setRows(rows, 0);
  app::ProgressCounter counter;
  app::setExportCounter(&counter);
  QAction* exportAction = app::addGridExport(&grid_, {[] { return QString("Fisa"); }, {}});
  ui::ScriptedInteraction script;
  ui::setInteraction(&script);
  // An existing 3-byte file that the export must replace only after the user answers "DA".
  QFile old(path("fisa.csv"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old");
  old.close();
  script.answerSaveFile(path("fisa.csv"));
  script.answerMessage("NU");  // keep the old file
  exportAction->trigger();
  // A size of 3 shows that the "NU" answer left the old content in place.
  EXPECT_EQ(QFileInfo(path("fisa.csv")).size(), 3);
  script.answerSaveFile(path("fisa.csv"));
  script.answerMessage("DA");
  exportAction->trigger();
  // Two header rows plus every one of the 5000 data rows.
  EXPECT_EQ(readBack(path("fisa.csv")).size(), 2 + 5000);
  EXPECT_EQ(counter.percentLabel()->text(), "100%");  // it followed the rows to the end
  EXPECT_FALSE(counter.isVisible());
  // When the export ends, the window is enabled again and the counter is hidden.
  EXPECT_TRUE(grid_.window()->isEnabled());
  EXPECT_TRUE(script.pending().isEmpty());
  EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join("; ").toStdString();
  // Clears the global script and counter so that later tests do not use this test's objects.
  ui::setInteraction(nullptr);
  app::setExportCounter(nullptr);
}

TEST(TableExport, CsvFieldsAndAmounts) {
  // Fields are joined with ';'. A field holding ';', '"' or a newline is quoted, with inner quotes
  // doubled, and the record ends in CRLF.
  EXPECT_EQ(app::csvRecord({"a", "b;c", "say \"x\"", "two\nlines"}).toStdString(),
            "a;\"b;c\";\"say \"\"x\"\"\";\"two\nlines\"\r\n");
  struct Case {
    const char* shown;
    const char* csv;
  } cases[] = {{"1,234,567.89", "1234567.89"},
               {"-0.50", "-0.50"},
               {"12", "12"},
               {"1,5", "1,5"},
               {"N.I.R. 1", "N.I.R. 1"},
               {"123,456", "123456"},
               {",123", ",123"},
               {"1234,567", "1234,567"},
               {"12.", "12."},
               {"-", "-"},
               {"1.2.3", "1.2.3"}};
  // Only text that reads as a number with comma groups of three loses its commas, as in "123,456"
  // to "123456". Anything else, such as "1,5", ",123", "1234,567" or "1.2.3", passes unchanged.
  for (const Case& c : cases) EXPECT_EQ(app::csvAmount(c.shown), c.csv) << c.shown;
}

TEST(TableExport, AFailedExportLeavesNoFile) {
  QTemporaryDir folder;
  const QString missing = folder.path() + "/nu-exista/raport.xlsx";
  for (const QString& path : {missing, QString(missing).replace(".xlsx", ".csv")})
    EXPECT_THROW(app::exportTable({{{"A"}}, {{"1"}}, {}, {false}, {6}}, path), std::exception) << path.toStdString();
  // The failed exports created nothing, not even the missing subfolder or a temporary file.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
}

}  // namespace

int main(int argc, char** argv) {
  // The platform is set before QApplication exists, so the widget tests run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
