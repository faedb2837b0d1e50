// The receipt notes window: layout, grids and handlers.
#include "receipts/receipt_notes_window.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QStatusBar>
#include <QVBoxLayout>

#include "app/grid_rows.h"
#include "app/windows/grid_export.h"
#include "app/windows/input_helpers.h"
#include "reports/masks.h"
#include "reports/report_preview.h"
#include "ui/interaction.h"

namespace receipts {

namespace {

// Each entry matches one header of notesGrid_ or linesGrid_ in the constructor, in the same order.
// Adding a column means changing both lists.
const std::vector<app::GridField> kNoteFields = {{"NRNOTA"}, {"DATANOTA"}, {"FURNIZOR"},
                                                 {"NRFACT"}, {"DATAFACT"}, {"TVA", 0}};
const std::vector<app::GridField> kLineFields = {{"PRODUS"}, {"UM"},    {"C2", 2}, {"C3", 2}, {"C4", 2},
                                                 {"C5", 2},  {"C6", 2}, {"C7", 2}, {"TIP"},   {"GESTIUNE"}};

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// The label is created without a parent; it becomes owned by the layout's widget once it is added.
QLabel* boldLabel(const QString& text) {
  auto* label = new QLabel(text);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

}  // namespace

// Only the widgets are built here. The data is opened by openReceiptNotes. The handlers
// dereference the dialogs and the report layouts, so attachDialogs and attachPrintout must run
// before any button is used.
ReceiptNotesWindow::ReceiptNotesWindow(std::function<store::Database&()> database,
                                       std::function<QString()> abbreviation, QWidget* parent)
    : QDialog(parent), database_(std::move(database)), abbreviation_(std::move(abbreviation)) {
  setObjectName("receiptNotesWindow");
  setWindowTitle("Note de Receptie");
  setModal(true);
  resize(900, 640);
  auto* layout = new QVBoxLayout(this);
  auto* heading = boldLabel("VIZUALIZARE / CAUTARE / MODIFICARE / ADAUGARE");
  heading->setAlignment(Qt::AlignCenter);
  layout->addWidget(heading);

  auto* upper = new QWidget;
  auto* upperLayout = new QVBoxLayout(upper);
  upperLayout->setContentsMargins(0, 0, 0, 0);
  upperLayout->addWidget(boldLabel("LISTA NOTELOR DE RECEPTIE"));
  notesGrid_ = new ui::DataGrid;
  notesGrid_->setObjectName("notesGrid");
  notesGrid_->setColumns({{"NR.", kRight}, {"DIN DATA"}, {"FURNIZOR"}, {"FACTURA"}, {"DIN DATA"}, {"TVA %", kRight}});
  app::addGridExport(notesGrid_, {[] { return QString("Note_de_receptie"); }, {}});
  upperLayout->addWidget(notesGrid_);
  auto* noteButtons = new QHBoxLayout;
  // addButton only creates each button as a child of the window. The buttons are found again by
  // object name through button() to be placed and connected, so the names used later must match
  // these exactly.
  addButton("addNoteButton", "ADAUGA", "Adaugare Nota de Receptie.");
  addButton("changeNoteButton", "MODIFICA", "Modificare Nota de Receptie.");
  addButton("deleteNoteButton", "STERGE", "Sterge Nota de Receptie.");
  for (const char* name : {"addNoteButton", "changeNoteButton", "deleteNoteButton"})
    noteButtons->addWidget(button(name));
  noteButtons->addStretch();
  upperLayout->addLayout(noteButtons);

  auto* lower = new QWidget;
  auto* lowerLayout = new QVBoxLayout(lower);
  lowerLayout->setContentsMargins(0, 0, 0, 0);
  lowerLayout->addWidget(boldLabel("CONTINUTUL NOTEI DE RECEPTIE"));
  linesGrid_ = new ui::DataGrid;
  linesGrid_->setObjectName("linesGrid");
  linesGrid_->setColumns({{"PRODUS"},
                          {"UM"},
                          {"Dupa factura", kRight},
                          {"La receptie", kRight},
                          {"Pret furnizor", kRight},
                          {"Val. furnizor", kRight},
                          {"TVA furnizor", kRight},
                          {"Tot. val. fact.", kRight},
                          {"TIP"},
                          {"GESTIUNE"}});
  linesGrid_->setBands({{2, 2, "CANTITATEA"}});
  // The correction is also offered in the lines grid's context menu. Both the menu and the button
  // go through correctLineTotal.
  rectifyAction_ = new QAction("Rectifica Total Valoare Facturata", linesGrid_);
  linesGrid_->addAction(rectifyAction_);
  linesGrid_->setContextMenuPolicy(Qt::ActionsContextMenu);
  app::addGridExport(linesGrid_, {[] { return QString("Continut_nota_receptie"); }, {}});
  lowerLayout->addWidget(linesGrid_);
  remarks_ = new QLineEdit;
  remarks_->setObjectName("remarksText");
  remarks_->setReadOnly(true);
  lowerLayout->addWidget(remarks_);
  auto* texts = new QHBoxLayout;
  receptioner_ = boldLabel(QString());
  receptioner_->setObjectName("receptionerText");
  custodian_ = boldLabel(QString());
  custodian_->setObjectName("custodianText");
  total_ = boldLabel(QString());
  total_->setObjectName("totalText");
  total_->setAlignment(kRight);
  total_->setMinimumWidth(90);
  texts->addWidget(new QLabel("RECEPTIONER "));
  texts->addWidget(receptioner_);
  texts->addSpacing(16);
  texts->addWidget(new QLabel("GESTIONAR"));
  texts->addWidget(custodian_);
  texts->addStretch();
  texts->addWidget(new QLabel("Valoarea marfii furnizor"));
  texts->addWidget(total_);
  lowerLayout->addLayout(texts);
  auto* lineButtons = new QHBoxLayout;
  addButton("addLineButton", "ADAUGA", "Adaugare Produs.");
  addButton("changeLineButton", "MODIFICA", "Modificare Produs.");
  addButton("deleteLineButton", "STERGE", "Sterge Produs.");
  addButton("correctTotalButton", "RECTIFICARE", "Rectifica Total Valoare Facturata la produsul selectat.");
  addButton("printButton", "LISTEAZA", "Listeaza Nota de Receptie.");
  addButton("closeButton", "INCHIDE", "Inchide fereastra Note de Receptie.");
  for (const char* name :
       {"addLineButton", "changeLineButton", "deleteLineButton", "correctTotalButton", "printButton"})
    lineButtons->addWidget(button(name));
  lineButtons->addStretch();
  lineButtons->addWidget(button("closeButton"));
  lowerLayout->addLayout(lineButtons);

  splitter_ = new QSplitter(Qt::Vertical);
  splitter_->setObjectName("notesSplitter");
  splitter_->setChildrenCollapsible(false);
  splitter_->addWidget(upper);
  splitter_->addWidget(lower);
  layout->addWidget(splitter_, 1);
  auto* status = new QStatusBar;
  status->setSizeGripEnabled(false);
  status->showMessage("ESC - Iesire");
  layout->addWidget(status);

  // Nothing a handler throws may reach the event loop.
  auto handle = [this](void (ReceiptNotesWindow::*handler)()) {
    return [this, handler] { ui::guarded([this, handler] { (this->*handler)(); }); };
  };
  connect(button("addNoteButton"), &QPushButton::clicked, this, handle(&ReceiptNotesWindow::addNote));
  connect(button("changeNoteButton"), &QPushButton::clicked, this, handle(&ReceiptNotesWindow::changeNote));
  connect(button("deleteNoteButton"), &QPushButton::clicked, this, handle(&ReceiptNotesWindow::deleteNote));
  connect(button("addLineButton"), &QPushButton::clicked, this, handle(&ReceiptNotesWindow::addLine));
  connect(button("changeLineButton"), &QPushButton::clicked, this, handle(&ReceiptNotesWindow::changeLine));
  connect(button("deleteLineButton"), &QPushButton::clicked, this, handle(&ReceiptNotesWindow::deleteLine));
  connect(button("correctTotalButton"), &QPushButton::clicked, this, handle(&ReceiptNotesWindow::correctLineTotal));
  connect(button("printButton"), &QPushButton::clicked, this, handle(&ReceiptNotesWindow::printNote));
  // The PDF button clicks the print button, so the PDF path passes through the same empty-note and
  // empty-line checks in printNote.
  reports::addPdfButton(
      button("printButton"), [] { return QString("Nota_de_receptie"); }, [this] { button("printButton")->click(); });
  connect(button("closeButton"), &QPushButton::clicked, this, &QDialog::reject);
  connect(rectifyAction_, &QAction::triggered, this, handle(&ReceiptNotesWindow::correctLineTotal));
  // Grid rows are 0-based and data set positions 1-based, hence the plus one. Choosing a note
  // narrows the lines, and showCurrentNote refills the line grid from them.
  connect(notesGrid_, &ui::DataGrid::rowChosen, this, [this](int row) {
    ui::guarded([&] {
      notes_->selectNote(row + 1);
      showCurrentNote();
    });
  });
  // Choosing a line only moves the cursor and updates the remarks box.
  connect(linesGrid_, &ui::DataGrid::rowChosen, this, [this](int row) {
    ui::guarded([&] {
      notes_->selectLine(row + 1);
      showCurrentLine();
    });
  });
}

ReceiptNotesWindow::~ReceiptNotesWindow() = default;

void ReceiptNotesWindow::attachPrintout(reports::ReportLayouts& reportLayouts, std::function<QString()> institution) {
  reportLayouts_ = &reportLayouts;
  institution_ = std::move(institution);
}

void ReceiptNotesWindow::attachDialogs(HeaderDialog& headerDialog, LineDialog& lineDialog) {
  headerDialog_ = &headerDialog;
  lineDialog_ = &lineDialog;
}

QPushButton* ReceiptNotesWindow::addButton(const char* name, const QString& caption, const QString& hint) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  button->setToolTip(hint);
  button->setAutoDefault(false);
  return button;
}

QPushButton* ReceiptNotesWindow::button(const QString& name) const { return findChild<QPushButton*>(name); }

// A new ReceiptNotes is built each time the window opens, on the database the callback gives at
// that moment. If opening fails, guarded shows the error and the window is not shown. After the
// modal run, the data sets are closed.
void ReceiptNotesWindow::openReceiptNotes() {
  bool opened = false;
  ui::guarded([&] {
    notes_ = std::make_unique<ReceiptNotes>(database_(), abbreviation_);
    notes_->open();
    showNotes();
    opened = true;
  });
  if (!opened) return;
  ui::interaction().runDialog(*this);
  notes_->close();
}

// Every way of closing the window ends here, so the data sets close however the window is left.
void ReceiptNotesWindow::done(int result) {
  if (notes_) notes_->close();
  QDialog::done(result);
}

void ReceiptNotesWindow::showNotes() {
  // The grid's current row is the data set's 1-based record number minus one.
  notesGrid_->setRows(app::gridRows(notes_->noteRows(), kNoteFields), notes_->noteRows().recordNumber() - 1);
  showCurrentNote();
}

void ReceiptNotesWindow::showCurrentNote() {
  // With no notes, the three texts are blanked instead of read from an empty data set.
  const bool any = !notes_->notesEmpty();
  receptioner_->setText(any ? notes_->noteRows().asText("RECEPTIO") : QString());
  custodian_->setText(any ? notes_->noteRows().asText("GESTIONAR") : QString());
  total_->setText(any ? app::fieldText(notes_->noteRows(), {"V1", 2}) : QString());
  showLines();
}

void ReceiptNotesWindow::showLines() {
  linesGrid_->setRows(app::gridRows(notes_->lineRows(), kLineFields), notes_->lineRows().recordNumber() - 1);
  showCurrentLine();
}

void ReceiptNotesWindow::showCurrentLine() {
  remarks_->setText(notes_->linesEmpty() ? QString() : notes_->lineRows().asText("OBS"));
}

// ReceiptNotes reopens its data sets whether an action succeeds or fails, so the grids are
// refilled either way. They are left alone only when a failed reopen left the data sets closed.
void ReceiptNotesWindow::act(const std::function<void()>& handler) {
  ui::guarded(handler);
  if (notes_ && notes_->isOpen()) showNotes();
}

void ReceiptNotesWindow::addNote() {
  headerDialog_->fillDefaults();
  if (!headerDialog_->enterFields("ADAUGARE Nota de Receptie")) return;
  act([&] {
    const NoteHeader header = headerDialog_->fields();
    notes_->addNote(header);
    rememberHeader(header);  // the note number advances only once the note is saved
  });
}

void ReceiptNotesWindow::changeNote() {
  // With an empty note table, the problem is shown at the button and the dialog never opens.
  if (notes_->notesEmpty()) {
    app::showInputError("Nu am ce modifica ! Tabelul cu note de receptie este gol!", button("changeNoteButton"));
    return;
  }
  headerDialog_->setFields(notes_->currentHeader());
  if (!headerDialog_->enterFields(kChangeNoteCaption)) return;
  act([&] {
    const NoteHeader header = headerDialog_->fields();
    notes_->changeNote(header);
    // rememberHeader also runs after a change, so the counter follows the changed note's number.
    rememberHeader(header);
  });
}

void ReceiptNotesWindow::deleteNote() {
  if (notes_->notesEmpty()) {
    app::showInputError("Nu am ce sterge ! Tabelul cu note de receptie este gol!", button("deleteNoteButton"));
    return;
  }
  const QString question = "VRETI SA STERGETI " + abbreviation_() + " Nr." + notes_->noteRows().asText("NRNOTA") + " ?";
  // Only the answer DA goes on to the delete; any other answer leaves the note in place.
  if (ui::interaction().message(question, "Confirmation", 1) != "DA") return;
  act([&] { notes_->deleteNote(); });
}

// Attaches the line dialog to the shared statements and the current note's VAT rate. When a line
// is being changed, the line's IDCAP is passed as the note whose lines the unit check leaves out.
LineDialog& ReceiptNotesWindow::lineDialog(bool changing) {
  std::optional<QString> idcap;
  if (changing) idcap = notes_->lineRows().asText("IDCAP");
  lineDialog_->attach(notes_->statements(), notes_->noteRows().asNumber("TVA"), idcap);
  return *lineDialog_;
}

void ReceiptNotesWindow::addLine() {
  // A new line needs a current note; without one, the dialog is not opened.
  if (notes_->notesEmpty()) {
    app::showInputError("Alegeti sau adaugati mai intai o Nota de Receptie !", button("addLineButton"));
    return;
  }
  LineDialog& dialog = lineDialog(false);
  dialog.fillDefaults();
  if (!dialog.enterFields("ADAUGARE PRODUS")) return;
  act([&] { notes_->addLine(dialog.fields()); });
}

void ReceiptNotesWindow::changeLine() {
  if (notes_->linesEmpty()) {
    app::showInputError("Nu am ce modifica! Introduceti mai intai produsele!", button("changeLineButton"));
    return;
  }
  LineDialog& dialog = lineDialog(true);
  // Defaults are filled first and then overwritten with the current line's stored texts.
  dialog.fillDefaults();
  dialog.setFields(notes_->currentLine());
  if (!dialog.enterFields(kChangeLineCaption)) return;
  // The dialog may have changed units of measure: the lines are read again
  // even when the line's own statements then fail.
  act([&] { notes_->changeLine(dialog.fields()); });
}

void ReceiptNotesWindow::deleteLine() {
  if (notes_->linesEmpty()) {
    app::showInputError("Nu am ce sterge !", button("deleteLineButton"));
    return;
  }
  const QString question = "VRETI SA STERGETI PRODUSUL " + notes_->lineRows().asText("PRODUS") + " ?";
  if (ui::interaction().message(question, "Confirmation", 1) != "DA") return;
  act([&] { notes_->deleteLine(); });
}

void ReceiptNotesWindow::correctLineTotal() {
  if (notes_->linesEmpty()) {
    ui::interaction().message("Alegeti mai intai un Produs!", "Error", 0);
    return;
  }
  QInputDialog box(this);
  box.setObjectName("totalCorrectionBox");
  box.setWindowTitle("Rectificare");
  box.setLabelText("Total Val.Facturata");
  // The box starts on the line's current total, as stored.
  box.setTextValue(notes_->lineRows().asText("C7"));
  if (!ui::interaction().runDialog(box)) return;
  const QString typed = box.textValue();
  act([&] {
    // The check runs inside act, so an error while reading the table image is shown too. A value
    // that does not fit only shows its message and writes nothing, yet the grids are still
    // refilled.
    if (std::optional<QString> problem = notes_->correctionProblem(typed)) {
      ui::interaction().message(*problem, "Error", 0);
      return;
    }
    notes_->correctTotal(typed);
  });
}

void ReceiptNotesWindow::printNote() {
  if (notes_->notesEmpty()) {
    app::showInputError("Nu am ce lista!", button("printButton"));
    return;
  }
  // A note without lines is not printed.
  if (notes_->linesEmpty()) {
    app::showInputError("Nota de Receptie este goala !", button("printButton"));
    return;
  }
  const NoteHeader note = notes_->currentHeader();
  const QString layout = "receiptNote";
  // The captions are set on the shared layout before each preview, so every printout shows the
  // current note.
  reportLayouts_->setCaption(layout, "institution", institution_());
  // The month's abbreviated name comes from the regional settings.
  reportLayouts_->setCaption(layout, "numberAndDate",
                             "Nr. " + note.number + " din " + reports::formatDate(note.noteDate, "dd.MMM.yyyy"));
  reportLayouts_->setCaption(layout, "supplier", "FURNIZOR : " + note.supplier);
  reportLayouts_->setCaption(layout, "invoice",
                             "FACTURA  : " + note.invoiceNumber + " / " + note.invoiceDate.toString("dd.MM.yyyy"));
  reportLayouts_->setCaption(layout, "delegate",
                             "DELEGAT  : " + note.delegate + " BI Seria " + note.idSeries + " Nr." + note.idNumber +
                                 " Politia " + note.policeOffice);
  reportLayouts_->setCaption(layout, "receiverName", note.receptioner);
  reportLayouts_->setCaption(layout, "custodianName", note.custodian);
  // With no custodian, both the name and the signature parts of the layout are turned off.
  reportLayouts_->setEnabled(layout, "custodianName", !note.custodian.isEmpty());
  reportLayouts_->setEnabled(layout, "custodianSignature", !note.custodian.isEmpty());
  // The report's rows are the line rows, already narrowed to the current note.
  reports::previewReport(reportLayouts_->layout(layout), notes_->lineRows());
}

}  // namespace receipts
