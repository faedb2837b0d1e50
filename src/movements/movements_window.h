// The movements window ("MISCARI"), the stock card of one product
// in one unit.
//
// The unit list and the product search box (type-ahead over the unit's
// products, arrow keys stepping through them) choose the card; the grid
// shows its movements with the stock before and after each. The buttons
// issue a consumption voucher or a transfer note through the entry dialog,
// delete an exit and move the card to another unit through the chooser;
// "Grafic" (Ctrl+G) shows the card's chart beside the window.
// Created once; runModal opens the data, shows the window modally and
// cleans up when it closes.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <memory>
#include <optional>

#include "movements/exit_dialog.h"
#include "movements/movement_actions.h"
#include "movements/stock_card.h"
#include "movements/target_chooser.h"
#include "reports/listings/exit_documents.h"
#include "reports/report_layouts.h"
#include "ui/data_grid.h"

namespace reports {
class ChartWindow;
}

namespace movements {

class MovementsWindow : public QDialog {
  Q_OBJECT
 public:
  explicit MovementsWindow(std::function<store::Database&()> database, QWidget* parent = nullptr);
  ~MovementsWindow() override;
  // The entry dialog and the chooser, created after this window.
  // REQUIRES: called before runModal.
  void attachDialogs(ExitDialog& exitDialog, TargetChooser& chooser);
  // The layouts "Listeaza Fisa" prints with, and the institution name it puts on them.
  void attachPrintout(reports::ReportLayouts& reportLayouts, std::function<QString()> institution);

  // Opens the data, shows the window modally and cleans up when it closes.
  void runModal();
  // The card of the unit and product the boxes show, with its label.
  void showChosenCard();
  // The unit list's change: the products narrowed to the unit, the card shown again.
  void unitChanged();
  // The product box's drop-down lists the unit's products, the names the
  // type-ahead searches; the typed text and the products' position stay.
  void listUnitProducts();
  // The product box's text changed: the list item follows the product found.
  void productTyped();
  // Up and Down in the search box; true when the key was one of them.
  bool stepProduct(int key);
  void issueConsumption();  // "Bon de consum"
  void issueTransfer();     // "Nota de transfer"
  void deleteExit();        // "Sterge linia": the selected movement
  void moveCardToUnit();    // "Muta Fisa": to the unit the chooser picks
  void printCard();         // "Listeaza Fisa"
  // "Listeaza Bon": prints the consumption voucher or the transfer note the
  // selected movement was posted on.
  void printExitDocument();
  // "Grafic" (Ctrl+G): the chart window of the card, which then follows the card shown.
  void showChart();
  // REQUIRES: showChart ran once.
  reports::ChartWindow& chartWindow() const { return *chartWindow_; }

  // REQUIRES: the window is open (between runModal's start and end).
  StockCard& card() { return *card_; }

  QComboBox* unitBox() const { return unitBox_; }
  QComboBox* productBox() const { return productBox_; }
  QLabel* productLabel() const { return productLabel_; }
  ui::DataGrid* grid() const { return cardGrid_; }
  QPushButton* button(const QString& name) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The name proposed for the card's exports and PDF: "Fisa_<product>_<unit>".
  QString cardFileName() const;
  // Asks `question` after an exit was posted and prints its document on DA.
  void offerDocument(const QString& question, const reports::LedgerMovement& posted);
  // Previews the voucher or note `movement` belongs to.
  void printDocument(const reports::LedgerMovement& movement);
  QPushButton* addButton(const char* name, const QString& caption, const QString& hint);
  // Runs an action's handler (its failure goes to the error box), then shows the card.
  void act(const std::function<void()>& handler);
  void showCard();
  // The stock of the card for an exit; a balloon `refusal` + stock on `button` when there is none.
  std::optional<CardStock> stockForExit(const CardKey& key, const QString& refusal, QPushButton* button);

  std::function<store::Database&()> database_;
  reports::ReportLayouts* reportLayouts_ = nullptr;
  std::function<QString()> institution_;
  ExitDialog* exitDialog_ = nullptr;
  TargetChooser* chooser_ = nullptr;
  std::unique_ptr<StockCard> card_;
  QComboBox *unitBox_, *productBox_;
  QLabel* productLabel_;
  ui::DataGrid* cardGrid_;
  reports::ChartWindow* chartWindow_ = nullptr;  // created at its first opening
  QString listItem_;  // the product box's one list item: the product the arrow keys start from
};

}  // namespace movements
