// The preview window driven offscreen: paging by buttons and keys, zoom,
// search, the printer, saving and loading, closing.
#include <QFile>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "report_fixtures.h"
#include "reports/generator.h"
#include "reports/page_file.h"
#include "reports/preview_window.h"
#include "reports/report_layouts.h"
#include "reports/report_preview.h"
#include "ui/scripted_interaction.h"

namespace reports {
namespace {

class PreviewWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    store::sql::ResultSet rows = testing::manyReceiptLines(100);  // three pages
    // The preview shows the three generated pages at whole-page zoom.
    window = std::make_unique<PreviewWindow>(generate(reportLayouts.layout("receiptNote"), rows),
                                             PreviewZoom::WholePage, true);
    window->show();
  }
  void TearDown() override {
    // Fails the test when the script records failures or has answers still pending.
    EXPECT_TRUE(script.finished()) << script.failures().join("; ").toStdString()
                                   << " pending: " << script.pending().join(", ").toStdString();
  }
  void trigger(const char* hint) {
    // A missing action fails the test, naming its hint.
    QAction* action = window->action(hint);
    ASSERT_TRUE(action) << hint;
    action->trigger();
  }

  // The print setup's answer: print to the PDF file `output`.
  void answerSetupPrintingTo(const QString& output) {
    script.answerDialog([output](QDialog& dialog) {
      // Returns false for any dialog that is not a print setup.
      auto* setup = qobject_cast<QPrintDialog*>(&dialog);
      if (!setup) return false;
      // Printing then goes to a PDF file, so the page count can be read back without a real
      // printer.
      setup->printer()->setOutputFormat(QPrinter::PdfFormat);
      setup->printer()->setOutputFileName(output);
      return true;
    });
  }
  // A file of the test's folder holding `bytes`; its path.
  QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
  }
  // Runs the pdfinfo tool on `pdf`, waiting up to 30 seconds, and returns what it printed.
  static QString pdfInfo(const QString& pdf) {
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished(30000);
    return QString::fromUtf8(info.readAllStandardOutput());
  }

  ui::ScriptedInteraction script;
  QTemporaryDir folder;
  ReportLayouts reportLayouts;
  std::unique_ptr<PreviewWindow> window;
};

TEST_F(PreviewWindowTest, CaptionToolbarAndStatusAsTheUserSeesThem) {
  // The caption joins the preview prefix to the layout's title, which the status bar also shows.
  EXPECT_EQ(window->windowTitle(), "Vizualizare : Listare Nota de receptie");
  // The preview stays above other windows.
  EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
  for (const char* hint :
       {"Zoom to fit", "Zoom to width", "100% Size", "Prima pagina", "Pagina precedenta", "Pagina urmatoare",
        "Ultima pagina", "Setare imprimanta", "Print", "Salveaza raportul", "Incarca raportul"})
    EXPECT_TRUE(window->action(hint)) << hint;
  auto* close = window->findChild<QPushButton*>("closeButton");
  ASSERT_TRUE(close);
  EXPECT_EQ(close->text(), "&Inchide");
  EXPECT_EQ(close->toolTip(), "Inchide");
  // The status counts pages from 1, out of the three generated.
  EXPECT_EQ(window->pageStatus()->text(), "Pag. 1 of 3");
  EXPECT_EQ(window->titleStatus()->text(), "Listare Nota de receptie");
  EXPECT_EQ(window->thumbnails()->count(), 3);
  EXPECT_TRUE(window->sidePanes()->isVisibleTo(window.get()));
  EXPECT_EQ(window->sidePanes()->tabText(0), "ThumbNails");
  EXPECT_EQ(window->sidePanes()->tabText(1), "Search Results");
}

TEST_F(PreviewWindowTest, ButtonsAndKeysTurnThePages) {
  struct Step {
    std::function<void()> act;
    int page;
  };
  // Pages are counted from 0 here, and paging past either end leaves the page as it is.
  const Step steps[] = {
      {[&] { trigger("Pagina urmatoare"); }, 1},
      {[&] { trigger("Ultima pagina"); }, 2},
      {[&] { trigger("Pagina urmatoare"); }, 2},  // stays on the last page
      {[&] { trigger("Prima pagina"); }, 0},
      {[&] { trigger("Pagina precedenta"); }, 0},
      {[&] { QTest::keyClick(window.get(), Qt::Key_PageDown); }, 1},
      {[&] { QTest::keyClick(window.get(), Qt::Key_PageUp); }, 0},
      {[&] { QTest::keyClick(window.get(), Qt::Key_End); }, 2},
      {[&] { QTest::keyClick(window.get(), Qt::Key_Home); }, 0},
      {[&] { QTest::keyClick(window.get(), Qt::Key_PageDown, Qt::ControlModifier); }, 2},
      {[&] { QTest::keyClick(window.get(), Qt::Key_PageUp, Qt::ControlModifier); }, 0},
      {[&] { window->thumbnails()->setCurrentRow(1); }, 1},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    steps[i].act();
    EXPECT_EQ(window->currentPage(), steps[i].page) << "step " << i;
  }
  // Page index 1 shows in the status as Pag. 2.
  EXPECT_EQ(window->pageStatus()->text(), "Pag. 2 of 3");
}

// The scroll area and the lists would keep the paging keys for themselves.
TEST_F(PreviewWindowTest, PagingKeysTurnPagesWhateverHasTheFocus) {
  // Each widget that can hold the focus; every pass starts again from the first page.
  QWidget* focusHolders[] = {window->pageView(), window->thumbnails(), window->searchResults(), window->searchText()};
  for (QWidget* holder : focusHolders) {
    window->showPage(0);
    QTest::keyClick(holder, Qt::Key_PageDown);
    EXPECT_EQ(window->currentPage(), 1) << holder->metaObject()->className();
    QTest::keyClick(holder, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(window->currentPage(), 2) << holder->metaObject()->className();
    QTest::keyClick(holder, Qt::Key_PageUp);
    EXPECT_EQ(window->currentPage(), 1) << holder->metaObject()->className();
  }
}

TEST_F(PreviewWindowTest, EnterNeverClosesThePreview) {
  // Neither Return nor Enter closes the preview, even on the focused close button.
  QTest::keyClick(window.get(), Qt::Key_Return);
  EXPECT_TRUE(window->isVisible());
  QTest::keyClick(window->pageView(), Qt::Key_Enter);
  EXPECT_TRUE(window->isVisible());
  window->findChild<QPushButton*>("closeButton")->setFocus();
  QTest::keyClick(window->findChild<QPushButton*>("closeButton"), Qt::Key_Return);
  EXPECT_TRUE(window->isVisible());
}

TEST_F(PreviewWindowTest, ThumbnailsReadLeftToRightThenDown) {
  QListWidget* thumbnails = window->thumbnails();
  thumbnails->setFixedWidth(2 * thumbnails->iconSize().width() + 60);  // room for two a row
  // Lets the resize take effect before the items are laid out again.
  QTest::qWait(0);
  thumbnails->doItemsLayout();
  const QRect first = thumbnails->visualItemRect(thumbnails->item(0)),
              second = thumbnails->visualItemRect(thumbnails->item(1)),
              third = thumbnails->visualItemRect(thumbnails->item(2));
  // The second thumbnail sits right of the first, and the third on a row below.
  EXPECT_EQ(second.top(), first.top());
  EXPECT_GT(second.left(), first.left());
  EXPECT_GT(third.top(), first.top());
}

TEST_F(PreviewWindowTest, ArrowsScrollAndTurnThePagePastTheBottom) {
  trigger("Zoom to width");
  ASSERT_GT(window->pageView()->height(), 0);
  // The page is taller than the view at page width: the arrows scroll it first.
  QTest::keyClick(window.get(), Qt::Key_Down);
  EXPECT_EQ(window->currentPage(), 0);
  // The 500-press bound keeps the loop finite; the page turns once scrolling passes the bottom.
  for (int i = 0; i < 500 && window->currentPage() == 0; ++i) QTest::keyClick(window.get(), Qt::Key_Down);
  EXPECT_EQ(window->currentPage(), 1);
  // A single Up then turns back to the first page.
  QTest::keyClick(window.get(), Qt::Key_Up);
  EXPECT_EQ(window->currentPage(), 0);
}

TEST_F(PreviewWindowTest, ZoomChoicesSizeThePage) {
  trigger("Zoom to fit");
  const double fit = window->pixelsPerMm();
  trigger("Zoom to width");
  const double width = window->pixelsPerMm();
  trigger("100% Size");
  EXPECT_EQ(window->zoom(), PreviewZoom::Actual);
  // At 100%, a millimetre takes the screen's dots per inch divided by 25.4, the millimetres in an
  // inch.
  EXPECT_NEAR(window->pixelsPerMm(), window->logicalDpiX() / 25.4, 1e-9);
  EXPECT_LT(fit, width);  // the view is wider than an A4 page is tall, proportionally
  EXPECT_TRUE(window->action("100% Size")->isChecked());
  EXPECT_FALSE(window->action("Zoom to fit")->isChecked());
  // The pixmap is the A4 width of 210 mm at that scale.
  EXPECT_EQ(window->pageView()->pixmap().width(), qRound(210 * window->pixelsPerMm()));
}

TEST_F(PreviewWindowTest, SearchListsThePagesHoldingTheText) {
  // With the panes hidden first, the test shows that a search brings them back on the Search
  // Results tab.
  window->sidePanes()->hide();
  // Lowercase search text finds the uppercase PRODUS lines.
  window->searchText()->setText("produs 9");
  QTest::keyClick(window->searchText(), Qt::Key_Return);
  EXPECT_TRUE(window->isVisible());  // Enter searched, it did not close the preview
  EXPECT_TRUE(window->sidePanes()->isVisibleTo(window.get()));
  EXPECT_EQ(window->sidePanes()->currentIndex(), 1);
  // PRODUS 9 stands on page 1, 90 to 93 on page 2, 94 to 99 on page 3.
  ASSERT_EQ(window->searchResults()->count(), 3);
  EXPECT_EQ(window->searchResults()->item(0)->text(), "Pag. 1");
  EXPECT_EQ(window->searchResults()->item(2)->text(), "Pag. 3");
  // Activating the second result, Pag. 2, shows page index 1.
  emit window->searchResults()->itemActivated(window->searchResults()->item(1));
  EXPECT_EQ(window->currentPage(), 1);
  // A search with no match empties the results and leaves the page shown.
  window->searchText()->setText("NIMIC");
  QTest::keyClick(window->searchText(), Qt::Key_Return);
  EXPECT_EQ(window->searchResults()->count(), 0);
  EXPECT_EQ(window->currentPage(), 1);
}

TEST_F(PreviewWindowTest, SaveAndLoadOwnFormatAndSaveAsPdf) {
  const QString saved = folder.filePath("nota.vrp"), pdf = folder.filePath("nota.pdf");
  // The answer to the save dialog picks the file, and its extension decides the form.
  script.answerSaveFile(saved);
  trigger("Salveaza raportul");
  // The .vrp file reads back as the same document.
  EXPECT_EQ(loadPages(saved), window->document());
  script.answerSaveFile(pdf);
  trigger("Salveaza raportul");
  QFile pdfFile(pdf);
  ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
  // The .pdf name gives a PDF, recognised by its first five bytes.
  EXPECT_TRUE(pdfFile.read(5) == "%PDF-");

  // Loading replaces the pages shown.
  store::sql::ResultSet one = testing::manyReceiptLines(1);
  // Overwrites the saved file with a one-page report. Loading it shows page 1 of 1, though the
  // last page was shown before.
  savePages(generate(reportLayouts.layout("receiptNote"), one), saved);
  trigger("Ultima pagina");
  script.answerOpenFile(saved);
  trigger("Incarca raportul");
  EXPECT_EQ(window->document().pages.size(), 1u);
  EXPECT_EQ(window->currentPage(), 0);
  EXPECT_EQ(window->pageStatus()->text(), "Pag. 1 of 1");
  EXPECT_EQ(window->thumbnails()->count(), 1);
}

TEST_F(PreviewWindowTest, SavingOverAFileAsksFirst) {
  // The existing file's name ends in neither .pdf nor .vrp, yet DA writes the report in the form
  // loadPages reads.
  const QString existing = writeFile("arhiva.zip", "backup");
  QFile file(existing);
  script.answerSaveFile(existing);
  // Answering NU to the overwrite question leaves the old bytes in place.
  script.answerMessage("NU");
  trigger("Salveaza raportul");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "backup");
  file.close();
  EXPECT_EQ(script.shown().back().kind, "Confirmation");
  EXPECT_TRUE(script.shown().back().text.contains("exista deja")) << script.shown().back().text.toStdString();

  script.answerSaveFile(existing);
  script.answerMessage("DA");
  trigger("Salveaza raportul");
  EXPECT_EQ(loadPages(existing), window->document());
}

TEST_F(PreviewWindowTest, LoadingAnotherFileShowsTheErrorAndKeepsThePages) {
  // A file without the saved-report form is refused.
  const QString other = writeFile("other.vrp", "nope");
  script.answerOpenFile(other);
  script.expectErrorBox();
  trigger("Incarca raportul");
  EXPECT_EQ(script.shown().back().text,
            "Operatia nu a putut fi terminata.\r\n\r\nDetalii tehnice: Not a saved report: " + other);
  EXPECT_EQ(window->document().pages.size(), 3u);
}

TEST_F(PreviewWindowTest, PrinterChosenInSetupPrintsEveryPage) {
  const QString output = folder.filePath("printed.pdf");
  answerSetupPrintingTo(output);
  // The setup's printer is kept for the Print that follows, which sends all three pages to the
  // PDF.
  trigger("Setare imprimanta");
  trigger("Print");
  EXPECT_TRUE(pdfInfo(output).contains(QRegularExpression("Pages: +3\\n")));
}

// Print with no printer set up opens the setup; cancelled, it says how to
// choose one, and the same preview prints once a printer is chosen.
TEST_F(PreviewWindowTest, PrintWithoutPrinterOpensTheSetupAndPrintsAfterwards) {
  // Runs only where no printer is installed.
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this machine has a printer";
  script.answerDialog([](QDialog&) { return false; });
  script.answerMessage("OK");
  trigger("Print");
  EXPECT_EQ(script.shown().back().kind, "Warning");
  EXPECT_TRUE(script.shown().back().text.startsWith("Nu este aleasa nici o imprimanta"))
      << script.shown().back().text.toStdString();

  // A second Print opens the setup again, now answered with the PDF file.
  const QString output = folder.filePath("printed.pdf");
  answerSetupPrintingTo(output);
  trigger("Print");
  EXPECT_TRUE(pdfInfo(output).contains(QRegularExpression("Pages: +3\\n")));
}

TEST_F(PreviewWindowTest, EscAndTheCloseButtonClose) {
  // Escape hides the window; it is then shown again and closed by the button.
  QTest::keyClick(window.get(), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  window->show();
  window->findChild<QPushButton*>("closeButton")->click();
  EXPECT_FALSE(window->isVisible());
}

TEST(ReportPreviewTest, PreviewOfALayoutOpensAtItsZoomWithoutSidePanes) {
  ui::ScriptedInteraction script;
  ReportLayouts reportLayouts;
  store::sql::ResultSet card = testing::threeMovements();
  // Filled in inside the preview answer, which runs while the dialog is up.
  int pages = 0;
  script.answerPreview([&](QDialog& dialog) {
    auto& preview = dynamic_cast<PreviewWindow&>(dialog);
    pages = int(preview.document().pages.size());
    // Opened through previewReport, the stockCard layout shows at actual size and without the side
    // panes.
    EXPECT_EQ(preview.zoom(), PreviewZoom::Actual);
    EXPECT_FALSE(preview.sidePanes()->isVisibleTo(&preview));
  });
  previewReport(reportLayouts.layout("stockCard"), card);
  EXPECT_EQ(pages, 1);
  EXPECT_TRUE(script.finished());
}

TEST_F(PreviewWindowTest, GenerationProgressShowsInStepsOfAtLeastFiveAndClearsAtTheEnds) {
  struct Step {
    int percent;
    const char* shown;
  };
  // A percentage shows only when it is at least 5 above the last one shown; 0 and 100 clear the
  // text and start the count again. After 7%, 9 keeps 7% and 12 shows. After 100 clears, 4 stays
  // blank and 5 shows.
  const Step steps[] = {{0, ""},     {3, ""},   {7, "7%"}, {9, "7%"}, {12, "12%"}, {60, "60%"},
                        {64, "60%"}, {100, ""}, {4, ""},   {5, "5%"}, {0, ""}};
  for (const Step& step : steps) {
    window->showProgress(step.percent);
    EXPECT_EQ(window->progressStatus()->text(), step.shown) << step.percent;
  }
}

TEST_F(PreviewWindowTest, PreviewOfALayoutGeneratesItsPagesOnceTheWindowIsUp) {
  store::sql::ResultSet rows = testing::manyReceiptLines(100);
  QStringList seen;
  script.answerPreview([&](QDialog& dialog) {
    auto& preview = dynamic_cast<PreviewWindow&>(dialog);
    // Read inside the answer, while the preview is open.
    seen << preview.pageStatus()->text() << preview.progressStatus()->text() << preview.windowTitle();
  });
  previewReport(reportLayouts.layout("receiptNote"), rows);
  // By then all three pages exist and the progress text is cleared.
  EXPECT_EQ(seen, QStringList({"Pag. 1 of 3", "", "Vizualizare : Listare Nota de receptie"}));
}

}  // namespace
}  // namespace reports
