// Creating the windows and running the start-up sequence.
#include "program/shell.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

#include "admin/backup_files.h"
#include "admin/data_check_run.h"
#include "app/index_rebuild.h"
#include "app/schema.h"
#include "app/settings.h"
#include "app/windows/grid_export.h"
#include "store/error.h"
#include "ui/interaction.h"

namespace program {

Shell::Shell() {
  // Before the splash is built: the Data folder is created when missing; a
  // failure shows later, as the failure of the first access.
  QDir().mkpath(app::dataFolder());
  splash_ = std::make_unique<Splash>();
  main_ = std::make_unique<MainWindow>();
  admin_ = std::make_unique<admin::AdminWindow>();
  prompt_ = std::make_unique<admin::PasswordPrompt>();
  // The counter comes before the backup window, which keeps a reference to it.
  counter_ = std::make_unique<app::ProgressCounter>();
  app::setExportCounter(counter_.get());
  backup_ = std::make_unique<admin::BackupWindow>(*counter_, &Shell::endAfterRestore);
  // The layouts hold no window; they come before the first window that prints with them.
  reportLayouts_ = std::make_unique<reports::ReportLayouts>();
  const auto database = [this]() -> store::Database& { return this->database(); };
  const auto institution = [this] { return admin_->institution(); };
  inventory_ = std::make_unique<reports::InventoryWindow>(database, *reportLayouts_, institution);
  message_ = std::make_unique<app::MessageDialog>();
  receiptNotes_ =
      std::make_unique<receipts::ReceiptNotesWindow>(database, [this] { return admin_->receiptAbbreviation(); });
  receiptHeader_ = std::make_unique<receipts::HeaderDialog>();
  receiptLine_ = std::make_unique<receipts::LineDialog>();
  receiptNotes_->attachDialogs(*receiptHeader_, *receiptLine_);
  receiptNotes_->attachPrintout(*reportLayouts_, institution);
  movements_ = std::make_unique<movements::MovementsWindow>(database);
  exitDialog_ = std::make_unique<movements::ExitDialog>();
  entriesExits_ = std::make_unique<reports::EntriesExitsWindow>(database, *reportLayouts_, institution);
  centralizer_ = std::make_unique<reports::CentralizerWindow>(database, *reportLayouts_, institution);
  monthlyReport_ = std::make_unique<reports::MonthlyReportWindow>(database, *reportLayouts_, institution, *counter_);
  cumulativeReport_ = std::make_unique<reports::CumulativeReportWindow>(database, *reportLayouts_, institution);
  inventoryObjects_ = std::make_unique<reports::InventoryObjectsWindow>(database, *reportLayouts_, institution);
  targetChooser_ = std::make_unique<movements::TargetChooser>();
  countList_ = std::make_unique<reports::CountListWindow>(database, *reportLayouts_, institution);
  movements_->attachDialogs(*exitDialog_, *targetChooser_);
  movements_->attachPrintout(*reportLayouts_, institution);
  main_->attachAdmin(*admin_);
  main_->setOpener("backupButton", [this] { ui::interaction().runDialog(*backup_); });
  main_->setOpener("receiptsButton", [this] { receiptNotes_->openReceiptNotes(); });
  main_->setOpener("movementsButton", [this] { movements_->runModal(); });
  main_->setOpener("inventoryItem", [this] { inventory_->runModal(); });
  main_->setOpener("entriesExitsItem", [this] { entriesExits_->runModal(); });
  main_->setOpener("receiptsCentralizerItem", [this] { centralizer_->runModal(); });
  main_->setOpener("monthlyReportItem", [this] { monthlyReport_->runModal(); });
  main_->setOpener("cumulativeReportItem", [this] { cumulativeReport_->runModal(); });
  main_->setOpener("inventoryObjectsItem", [this] { inventoryObjects_->runModal(); });
  main_->setOpener("countListItem", [this] { countList_->runModal(); });
  admin_->setDataCheck([this] {
    admin::runDataCheck(admin_.get(), this->database(), *reportLayouts_, admin_->institution(), *counter_);
  });
  splash_->setStartup([this] { runStartup(); });
}

Shell::~Shell() { app::setExportCounter(nullptr); }

void Shell::endAfterRestore() {
  // Leaves every event loop at once. quit() would first offer each window
  // its close, and the main window's question could keep the program
  // running on the replaced Data folder with the settings read before it.
  QCoreApplication::exit(0);
}

void Shell::openStore() {
  database_ = std::make_unique<store::Database>(app::dataFolder());
  query_ = std::make_unique<store::Query>(*database_);
  tableObject_ = std::make_unique<store::TableObject>(*database_);
}

store::Database& Shell::database() {
  if (!database_)
    throw store::StoreError("the data folder is not open: " +
                            QDir::toNativeSeparators(app::dataFolder()).toStdString());
  return *database_;
}

store::Query& Shell::query() {
  database();
  return *query_;
}

store::TableObject& Shell::tableObject() {
  database();
  return *tableObject_;
}

namespace {

// VARNELA_MEASURE_STARTUP=1 (scripts/bench): the start-up sequence's time is
// printed on the standard error and the program ends once the main window
// has been drawn and the event loop is idle.
void reportStartupAndEnd(const QElapsedTimer& sequence) {
  const double shownMs = static_cast<double>(sequence.nsecsElapsed()) / 1e6;
  QTimer::singleShot(0, [sequence, shownMs] {
    std::fprintf(stderr, "varnela: start-up sequence %.1f ms to the main window, %.1f ms to idle\n", shownMs,
                 static_cast<double>(sequence.nsecsElapsed()) / 1e6);
    QCoreApplication::exit(0);
  });
}

}  // namespace

void Shell::runStartup() {
  QElapsedTimer sequence;
  sequence.start();
  admin_->setUnlocked(false);
  main_->setWindowTitle(app::kVersionText);
  // Each step shows its own failure and the next ones still run: the data
  // store does not depend on the registry or the INI file being writable.
  ui::guarded([] {
    app::writeRegistryValue("CALE", QDir::toNativeSeparators(app::programFolder()));
    app::writeRegistryValue("VER", app::kVersionText);
  });
  QCoreApplication::processEvents();
  ui::guarded([this] {
    admin_->loadSettings();
    QString debug = app::readIniString("CONST", "DEBUG") == "1" ? "1" : "0";
    app::writeIniString("CONST", "DEBUG", debug);
  });
  QCoreApplication::processEvents();
  // A restore a crash interrupted is finished or undone before the store
  // opens; only then may missing tables be created, and not at all while
  // files wait in a staging folder.
  bool restoreResolved = false;
  ui::guarded([&] {
    const admin::RestoreRecovery recovery = admin::recoverInterruptedRestore(app::programFolder());
    for (const QString& message : recovery.messages)
      ui::interaction().message(message, recovery.unresolved ? "Error" : "Warning", 0);
    restoreResolved = !recovery.unresolved;
  });
  bool storeReady = false;
  ui::guarded([&] {
    openStore();
    if (!restoreResolved) return;
    app::createPermanentTables(*query_, app::dataFolder());
    storeReady = true;
  });
  // Each table on its own: one refused (a damaged header) is reported by
  // name and left untouched, and the others are still rebuilt.
  const QString data = QDir::toNativeSeparators(app::dataFolder()) + QDir::separator();
  struct IndexedTable {
    const char* file;
    QStringList columns;  // one tag each
  };
  const IndexedTable tables[] = {
      {"CapNote.dbf", {}}, {"Note.dbf", {"IDNOTA", "IDCAP"}}, {"Gestiuni.dbf", {"IDNOTA", "IDCAP", "IDGEST"}}};
  if (storeReady)
    for (const IndexedTable& table : tables)
      ui::guarded([&] { app::removeProductionIndex(*database_, data + table.file); });
  splash_->advanceProgress(10);
  splash_->setStatus("Refac bazele de date ...");
  QCoreApplication::processEvents();
  auto reportMissing = [](const QString& message) { ui::interaction().message(message, "Error", 0); };
  for (const IndexedTable& table : tables) {
    if (storeReady)
      ui::guarded(
          [&] { app::rebuildTableIndexes(*query_, *tableObject_, data + table.file, table.columns, reportMissing); });
    splash_->advanceProgress(20);
  }
  splash_->unsetCursor();
  splash_->hide();
  main_->show();
  if (qEnvironmentVariableIntValue("VARNELA_MEASURE_STARTUP") == 1) reportStartupAndEnd(sequence);
}

}  // namespace program
