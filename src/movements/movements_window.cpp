// The movements window: layout, the card's grid and the handlers.
#include "movements/movements_window.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>

#include "app/column_fit.h"
#include "app/statement_text.h"
#include "app/windows/entry_fields.h"
#include "app/windows/grid_export.h"
#include "app/windows/input_helpers.h"
#include "app/windows/load_combo.h"
#include "movements/movement_actions.h"
#include "movements/stock_chart.h"
#include "reports/chart_window.h"
#include "reports/report_preview.h"
#include "store/decimal.h"
#include "ui/field_label.h"
#include "ui/interaction.h"

namespace movements {

namespace {

// The alignment of the amount columns.
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

QString money(int64_t tenThousandths) { return QString::fromStdString(store::decimal::format(tenThousandths, 2)); }

// One text row per card row, in the order of the columns set in the constructor, with the amounts
// shown to two decimals.
QList<QStringList> gridRows(const std::vector<CardRow>& rows) {
  QList<QStringList> out;
  out.reserve(static_cast<qsizetype>(rows.size()));
  for (const CardRow& r : rows)
    out << QStringList{r.document,
                       r.date.toString("dd.MM.yyyy"),
                       money(r.initialQuantity),
                       money(r.initialValue),
                       money(r.quantityIn),
                       money(r.valueIn),
                       money(r.quantityOut),
                       money(r.valueOut),
                       money(r.finalQuantity),
                       money(r.finalValue),
                       r.explanation};
  return out;
}

}  // namespace

// The database is reached through a function, called each time a session or a printout needs it,
// rather than held directly.
MovementsWindow::MovementsWindow(std::function<store::Database&()> database, QWidget* parent)
    : QDialog(parent), database_(std::move(database)) {
  setObjectName("movementsWindow");
  setWindowTitle("MISCARI");
  setModal(true);
  resize(1000, 600);
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel("FISE. MISCARI.");
  heading->setAlignment(Qt::AlignCenter);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  layout->addWidget(heading);

  unitBox_ = new QComboBox;
  unitBox_->setObjectName("unitBox");
  productBox_ = new QComboBox;
  productBox_->setObjectName("productBox");
  // The box is editable but never inserts what is typed, so its items stay the unit's products
  // from listUnitProducts.
  productBox_->setEditable(true);
  productBox_->setInsertPolicy(QComboBox::NoInsert);
  productBox_->setCompleter(nullptr);  // the type-ahead over the product list replaces the box's own completion
  productBox_->lineEdit()->setMaxLength(50);
  // Product names are typed in upper case, matching how the list is searched in productTyped.
  app::typeUpperCase(productBox_->lineEdit());
  // The box has the focus and passes only text keys to its edit line: the
  // arrows are caught on the box itself.
  productBox_->installEventFilter(this);
  productBox_->lineEdit()->installEventFilter(this);
  auto* choice = new QHBoxLayout;
  choice->addWidget(ui::fieldLabel("GESTIUNEA", unitBox_));
  choice->addWidget(unitBox_, 1);
  choice->addWidget(ui::fieldLabel("PRODUSUL", productBox_));
  choice->addWidget(productBox_, 2);
  layout->addLayout(choice);

  productLabel_ = new QLabel("FISA PRODUSULUI :");
  productLabel_->setObjectName("productLabel");
  layout->addWidget(productLabel_);
  cardGrid_ = new ui::DataGrid;
  cardGrid_->setEnterMovesLikeTab(true);
  cardGrid_->setObjectName("cardGrid");
  cardGrid_->setColumns({{"DOCUMENT JUSTIFICATIV"},
                         {"DIN DATA", Qt::AlignCenter},
                         {"CANT.", kRight},
                         {"VAL.", kRight},
                         {"CANT.", kRight},
                         {"VAL.", kRight},
                         {"CANT.", kRight},
                         {"VAL.", kRight},
                         {"CANT.", kRight},
                         {"VAL.", kRight},
                         {"EXPLICATIE"}});
  // Each band starts at its column and spans two, grouping the CANT. and VAL. pairs under stock,
  // receipts, exits and final stock.
  cardGrid_->setBands({{2, 2, "STOC INITIAL"}, {4, 2, "INTRARI"}, {6, 2, "IESIRI"}, {8, 2, "STOC FINAL"}});
  // Exported grids take the same file name as the card's PDF.
  app::addGridExport(cardGrid_, {[this] { return cardFileName(); }, {}});
  layout->addWidget(cardGrid_, 1);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* button :
       {addButton("printCardButton", "Listeaza Fisa", "Listeaza Fisa Produsului de mai sus."),
        addButton("moveCardButton", "Muta Fisa", "Muta fisa selectata la alta gestiune."),
        addButton("consumptionButton", "Bon de consum", "Scoate o cantitate din produsul selectat, pe Bon de Consum."),
        addButton("transferButton", "Nota de transfer", "Transfer din produsul selectat in alta gestiune."),
        addButton("deleteButton", "Sterge linia", "Sterge ultima operatiune."),
        addButton("chartButton", "Grafic", "Graficul stocului si al iesirilor lunare ale produsului (Ctrl+G).")})
    buttons->addWidget(button);
  buttons->addWidget(addButton("printDocumentButton", "Listeaza Bon",
                               "Listeaza bonul de consum sau nota de transfer a miscarii selectate."));
  buttons->addStretch();
  buttons->addWidget(addButton("closeButton", "Inchide", "Inchide Fise.Miscari."));
  layout->addLayout(buttons);
  auto* status = new QStatusBar;
  status->showMessage("ESC - Iesire");
  layout->addWidget(status);

  // Outside runModal card_ is null, so changes to the boxes made then, as in the constructor or
  // after a session ends, are ignored.
  connect(unitBox_, &QComboBox::currentIndexChanged, this, [this] {
    if (card_) ui::guarded([this] { unitChanged(); });
  });
  connect(productBox_, &QComboBox::editTextChanged, this, [this] {
    if (card_) ui::guarded([this] { productTyped(); });
  });
  connect(cardGrid_, &ui::DataGrid::rowChosen, this, [this](int row) {
    if (card_) card_->setCurrent(row);
  });
  // These handlers run inside act, which already guards them and redraws the card afterwards.
  connect(button("consumptionButton"), &QPushButton::clicked, this, [this] { issueConsumption(); });
  connect(button("transferButton"), &QPushButton::clicked, this, [this] { issueTransfer(); });
  connect(button("deleteButton"), &QPushButton::clicked, this, [this] { deleteExit(); });
  connect(button("moveCardButton"), &QPushButton::clicked, this, [this] { moveCardToUnit(); });
  connect(button("printDocumentButton"), &QPushButton::clicked, this,
          [this] { ui::guarded([this] { printExitDocument(); }); });
  connect(button("printCardButton"), &QPushButton::clicked, this, [this] { ui::guarded([this] { printCard(); }); });
  // The PDF button produces its output by clicking the print button.
  reports::addPdfButton(
      button("printCardButton"), [this] { return cardFileName(); }, [this] { button("printCardButton")->click(); });
  connect(button("closeButton"), &QPushButton::clicked, this, &QDialog::reject);
  connect(button("chartButton"), &QPushButton::clicked, this, [this] { ui::guarded([this] { showChart(); }); });
  // Ctrl+G clicks the chart button, so it gets the same checks as a click.
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this), &QShortcut::activated, button("chartButton"),
          &QPushButton::click);
}

MovementsWindow::~MovementsWindow() = default;

// Must be called before any exit or card move: the handlers use both pointers without checking
// them.
void MovementsWindow::attachDialogs(ExitDialog& exitDialog, TargetChooser& chooser) {
  exitDialog_ = &exitDialog;
  chooser_ = &chooser;
}

// The layouts and the institution name are used unchecked by every printout.
void MovementsWindow::attachPrintout(reports::ReportLayouts& reportLayouts, std::function<QString()> institution) {
  reportLayouts_ = &reportLayouts;
  institution_ = std::move(institution);
}

// With no product chosen, it points an error at the print button instead of printing.
void MovementsWindow::printCard() {
  if (!card_ || card_->cardEmpty()) {
    app::showInputError("Alegeti mai intai un produs!", button("printCardButton"));
    return;
  }
  const QString layout = "stockCard";
  reportLayouts_->setCaption(layout, "institution", institution_());
  reportLayouts_->setCaption(layout, "unit", "Gestiunea : " + unitBox_->currentText());
  reportLayouts_->setCaption(layout, "printDate", QDate::currentDate().toString("dd.MM.yyyy"));
  reportLayouts_->setCaption(layout, "product", "Produsul : " + productBox_->currentText());
  // The card's rows as they stand in GesT.dbf, in their file order.
  store::Query tx(database_());
  tx.add("SELECT * FROM " + app::quoted(card_->cardFile()));
  tx.open();
  reports::previewReport(reportLayouts_->layout(layout), tx.rows());
}

// A current row below zero means no row is selected, which is refused in the same way as an empty
// card.
void MovementsWindow::printExitDocument() {
  if (!card_ || card_->cardEmpty() || card_->current() < 0)
    return app::showInputError("Alegeti mai intai un produs!", button("printDocumentButton"));
  const CardRow& row = card_->currentRow();
  const reports::LedgerMovement movement{row.unit,       row.document,   row.explanation, row.date, isReceiptEntry(row),
                                         row.quantityIn, row.quantityOut};
  // Only movements that exitDocumentKind recognises as a voucher or a transfer note can be
  // printed.
  if (reports::exitDocumentKind(movement) == reports::ExitDocumentKind::None)
    return app::showInputError("Miscarea selectata nu este pe un bon de consum sau pe o nota de transfer!",
                               button("printDocumentButton"));
  printDocument(movement);
}

void MovementsWindow::offerDocument(const QString& question, const reports::LedgerMovement& posted) {
  // Only the "DA" answer prints; any other answer leaves the posted movement unprinted.
  if (ui::interaction().message(question, "Confirmation", 1) == "DA") printDocument(posted);
}

void MovementsWindow::printDocument(const reports::LedgerMovement& movement) {
  std::optional<reports::ExitDocument> document = reports::exitDocumentOf(card_->statements(), movement);
  // The document may have no lines left in the ledger, for example after they were deleted; the
  // user is told instead.
  if (!document) return app::showInputError("Documentul nu mai are linii in Gestiuni!", button("printDocumentButton"));
  // fillExitDocument fills the captions and returns the name of the layout to preview.
  const QString layout = reports::fillExitDocument(*reportLayouts_, institution_(), *document);
  reports::previewReport(reportLayouts_->layout(layout), document->lines);
}

void MovementsWindow::showChart() {
  if (!card_ || card_->cardEmpty()) return app::showInputError("Alegeti mai intai un produs!", button("chartButton"));
  // The chart window is created on first use and then reused; runModal hides it when the session
  // ends.
  if (!chartWindow_) chartWindow_ = new reports::ChartWindow(institution_, this);
  chartWindow_->show();
  // Shown before the redraw, because showCard feeds the chart only while it is visible.
  showCard();
  chartWindow_->raise();
  chartWindow_->activateWindow();
}

QString MovementsWindow::cardFileName() const {
  // For product "A/B" in unit "G1" the name becomes "Fisa_A_B_G1".
  QString name = "Fisa_" + productBox_->currentText().trimmed() + "_" + unitBox_->currentText().trimmed();
  // A product or unit name may hold characters no file name can.
  return name.replace(QRegularExpression("[/\\\\:*?\"<>|]"), "_");
}

QPushButton* MovementsWindow::addButton(const char* name, const QString& caption, const QString& hint) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  button->setToolTip(hint);
  // No button becomes the dialog's default, so Enter in a field or in the grid does not click one.
  button->setAutoDefault(false);
  return button;
}

// Looks a button up by object name; it returns null for a name no button was given.
QPushButton* MovementsWindow::button(const QString& name) const { return findChild<QPushButton*>(name); }

void MovementsWindow::runModal() {
  ui::guarded([this] {
    // Each session builds a fresh card. The event pump lets the window repaint and take keys while
    // the card works.
    card_ = std::make_unique<StockCard>(database_());
    card_->setEventPump([] { QCoreApplication::processEvents(); });
    card_->open();
    productBox_->clear();
    // The product list starts as a single blank item, and the remembered list item is blank to
    // match.
    productBox_->addItem(" ");
    listItem_ = " ";
    unitBox_->clear();
    store::Query list(card_->statements().database());
    app::loadComboValues(list, unitBox_, card_->statements().database().dataFolder() + "\\Gestiuni.dbf", QString(),
                         "GESTIUNE");
    // Filtering by the first unit also lists its products, before the typed text is cleared and
    // the card is shown.
    unitChanged();
    productBox_->setEditText(QString());
    showChosenCard();
    ui::interaction().runDialog(*this);
  });
  // Runs in its own guard, so the card is closed even when the session ended in an error.
  ui::guarded([this] {
    if (card_) card_->close();
  });
  // Dropping the card makes every handler ignore the boxes again until the next session.
  card_.reset();
  cardGrid_->setRows({}, -1);
  if (chartWindow_) chartWindow_->hide();
}

void MovementsWindow::unitChanged() {
  // The unit filter must come first, so that the product rows listed next belong to this unit.
  card_->filterUnit(unitBox_->currentText());
  listUnitProducts();
  showChosenCard();
}

void MovementsWindow::listUnitProducts() {
  const QString typed = productBox_->currentText();
  // Blocking signals keeps clearing and refilling the box from firing productTyped for each
  // change.
  const QSignalBlocker quiet(productBox_);
  productBox_->clear();
  store::sql::ResultSet& products = card_->productRows();
  // The product cursor's record number is kept and restored by stepping from the first record; a
  // standing record 3 takes two next() calls.
  const int standing = products.recordNumber();
  for (products.first(); !products.eof(); products.next()) productBox_->addItem(products.asText("PRODUS"));
  products.first();
  for (int row = 1; row < standing; ++row) products.next();
  // With no item chosen, the text typed before the refill goes back into the edit line.
  productBox_->setCurrentIndex(-1);
  productBox_->setEditText(typed);
}

void MovementsWindow::productTyped() {
  // No product holds a character the tables cannot store: say so once,
  // on the box, instead of searching for it.
  if (std::optional<QString> bad = app::unstorableCharacter(productBox_->currentText()))
    return app::showInputError(*bad, productBox_);
  // The remembered list item changes only when the unit has products. Empty text takes the first
  // product; text that is not located becomes a blank.
  store::sql::ResultSet& products = card_->productRows();
  if (!products.isEmpty()) {
    const QString typed = productBox_->currentText().trimmed();
    if (typed.isEmpty()) {
      products.first();
      listItem_ = products.asText("PRODUS");
    } else {
      listItem_ = products.locate("PRODUS", typed, true) ? products.asText("PRODUS") : QStringLiteral(" ");
    }
  }
  // Pending events are handled before the card is rebuilt.
  QCoreApplication::processEvents();
  showChosenCard();
}

bool MovementsWindow::stepProduct(int key) {
  // Only Up and Down step through the list. Every other key goes on to the edit line.
  if (key != Qt::Key_Up && key != Qt::Key_Down) return false;
  store::sql::ResultSet& products = card_->productRows();
  // With no products the key is still consumed, so the arrows never move the box's own list.
  if (products.isEmpty()) return true;
  const bool up = key == Qt::Key_Up;
  const bool atEdge = up ? products.recordNumber() <= 1 : products.recordNumber() >= products.recordCount();
  // The cursor moves only when the edit line already shows the cursor's product. The first press
  // after typing just puts that product in the line, and at either end of the list the same
  // product stays.
  if (!atEdge && productBox_->currentText() == products.asText("PRODUS")) up ? products.prior() : products.next();
  listItem_ = products.asText("PRODUS");
  productBox_->setEditText(listItem_);
  showChosenCard();
  return true;
}

bool MovementsWindow::eventFilter(QObject* watched, QEvent* event) {
  // Catches key presses on both the box and its edit line, only during a session; keys that
  // stepProduct does not handle pass on.
  if (card_ && (watched == productBox_ || watched == productBox_->lineEdit()) && event->type() == QEvent::KeyPress) {
    bool handled = false;
    ui::guarded([&] { handled = stepProduct(static_cast<QKeyEvent*>(event)->key()); });
    return handled;
  }
  return QDialog::eventFilter(watched, event);
}

void MovementsWindow::showChosenCard() {
  productLabel_->setText("PRODUSUL : " + productBox_->currentText());
  // The card is chosen from both boxes' texts, so text that matches no product gives an empty
  // card.
  card_->selectCard(unitBox_->currentText(), productBox_->currentText());
  showCard();
}

void MovementsWindow::showCard() {
  if (!card_) return;
  // The grid keeps the card's current row selected.
  cardGrid_->setRows(gridRows(card_->rows()), card_->current());
  // A card shown from within a rebuild (a key handled meanwhile) is not the
  // final one: the chart waits for the rebuild that runs to end.
  if (chartWindow_ && chartWindow_->isVisible() && !card_->rebuilding())
    chartWindow_->setSheet(movements::stockSheet(card_->rows(), unitBox_->currentText(), productBox_->currentText(),
                                                 QDate::currentDate()));
}

// The card is redrawn even when the handler returned early or failed, so the grid always matches
// the card.
void MovementsWindow::act(const std::function<void()>& handler) {
  ui::guarded(handler);
  showCard();
}

std::optional<CardStock> MovementsWindow::stockForExit(const CardKey& key, const QString& refusal,
                                                       QPushButton* button) {
  const CardStock stock = stockOf(card_->statements(), key.unit, key.product);
  // A zero or negative stock is refused, with the stock appended to the message, for example
  // "Stocul este 0.00.".
  if (stock.quantity <= 0) {
    app::showInputError(refusal + money(stock.quantity) + ".", button);
    return std::nullopt;
  }
  // Fills the dialog's stock displays, which the dialog checks the exit against.
  exitDialog_->setStock(stock.quantity, stock.price, stock.value);
  return stock;
}

void MovementsWindow::issueConsumption() {
  act([this] {
    if (card_->cardEmpty()) return app::showInputError("Alegeti mai intai un produs!", productBox_);
    const CardKey key = card_->key();
    // The dialog gets the statements, the card's texts and its mode before the stock is read, and
    // the entry is read only after an accepted showing.
    exitDialog_->attach(card_->statements());
    exitDialog_->setCard(key.unit, key.product, key.unitOfMeasure);
    exitDialog_->prepareConsumption();
    if (!stockForExit(key, "Nu aveti ce da pe consum! Stocul este ", button("consumptionButton"))) return;
    if (!exitDialog_->askConsumption()) return;
    const ExitEntry& entry = exitDialog_->entry();
    // The ledger is written first and the counters advance after it, so a failed post leaves the
    // counters as they were.
    postConsumption(*card_, key, entry);
    advanceCounters(entry, false);  // the voucher number advances only once the voucher is saved
    // The offered voucher is marked as no receipt line, with nothing entered and the typed
    // quantity taken out.
    offerDocument("Listati bonul de consum?", {key.unit, entry.documentText(), entry.explanation, entry.date, false, 0,
                                               entry.quantity.tenThousandths});
  });
}

void MovementsWindow::issueTransfer() {
  act([this] {
    if (card_->cardEmpty()) return app::showInputError("Alegeti mai intai un produs!", productBox_);
    const CardKey key = card_->key();
    exitDialog_->attach(card_->statements());
    exitDialog_->setCard(key.unit, key.product, key.unitOfMeasure);
    exitDialog_->prepareTransfer();
    if (!stockForExit(key, "Nu aveti ce transfera! Stocul este ", button("transferButton"))) return;
    if (!exitDialog_->askTransfer()) return;
    const ExitEntry& entry = exitDialog_->entry();
    postTransfer(*card_, key, entry);
    advanceCounters(entry, true);
    // The offered note uses the exit leg's explanation, matching the row written in this card's
    // unit.
    offerDocument("Listati nota de transfer?", {key.unit, entry.documentText(), entry.exitExplanation(), entry.date,
                                                false, 0, entry.quantity.tenThousandths});
  });
}

void MovementsWindow::deleteExit() {
  act([this] {
    if (card_->cardEmpty() || card_->current() < 0)
      return app::showInputError("Nu aveti ce sterge !", button("deleteButton"));
    // Receipt rows are deleted from their receipt note, not from here.
    if (isReceiptEntry(card_->currentRow()))
      return app::showInputError("Operatiunea aceasta se sterge din Nota de Receptie!", button("deleteButton"));
    const QString question = "Doriti sa stergeti " + card_->currentRow().document + "?";
    if (ui::interaction().message(question, "Confirmation", 1) != "DA") return;
    deleteMovement(*card_);
  });
}

void MovementsWindow::moveCardToUnit() {
  act([this] {
    if (card_->cardEmpty()) return app::showInputError("Alegeti mai intai un produs!", productBox_);
    // A single listed unit leaves nowhere to move the card.
    if (unitBox_->count() <= 1) return app::showInputError("Nu aveti decat o gestiune!", unitBox_);
    chooser_->list()->clear();
    store::Query list(card_->statements().database());
    // The chooser lists the units found in Note.dbf other than the card's own.
    app::loadComboValues(list, chooser_->list(), card_->statements().database().dataFolder() + "\\Note.dbf",
                         "GESTIUNE<>" + app::quoted(card_->unit()), "GESTIUNE");
    if (!chooser_->choose()) return;
    moveCard(*card_, chooser_->list()->currentText());
    // Reselects from the typed text after the move; the refresh in act then redraws the card.
    productTyped();
  });
}

}  // namespace movements
