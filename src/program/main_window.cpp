// The main window: toolbar, reports menu, keys, lock and close.
#include "program/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>

#include "admin/admin_window.h"
#include "app/settings.h"
#include "ui/icons.h"
#include "ui/interaction.h"

namespace program {

using ui::icons::Picture;
using ui::icons::toolbarIcon;

// CustomizeWindowHint limits the frame to the hints listed here, so there is no maximize button.
MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("mainWindow");
  setWindowTitle(app::kVersionText);
  auto* toolbar = new QToolBar(this);
  toolbar->setObjectName("toolbar");
  toolbar->setMovable(false);
  toolbar->setFloatable(false);
  toolbar->setFixedHeight(56);
  toolbar->setIconSize(QSize(32, 32));
  addToolBar(Qt::TopToolBarArea, toolbar);

  QToolButton* receipts = addButton("receiptsButton", "Receptii", "Note de Receptie.", toolbarIcon(Picture::Receipts));
  QToolButton* movements = addButton("movementsButton", "Fise.Miscari", "Fise produse. Iesiri si transferuri.",
                                     toolbarIcon(Picture::Movements));
  QToolButton* reports = addButton("reportsButton", "Rapoarte", "Rapoarte.", toolbarIcon(Picture::Reports));
  QToolButton* adminButton =
      addButton("adminButton", " Admin", "Administrare program.", toolbarIcon(Picture::AdminLocked));
  QToolButton* backup =
      addButton("backupButton", "Salvare", "Salvare - Restaurare baza de date.", toolbarIcon(Picture::Backup));
  QToolButton* exit = addButton("exitButton", " Iesire", "Inchide program.", toolbarIcon(Picture::Exit));
  // The loop's order fixes the left-to-right order of the toolbar buttons.
  for (QToolButton* b : {receipts, movements, reports, adminButton, backup, exit}) toolbar->addWidget(b);

  reportsMenu_ = new QMenu(this);
  reportsMenu_->setObjectName("reportsMenu");
  const std::pair<const char*, const char*> items[] = {
      {"inventoryItem", "Inventar"},
      {"entriesExitsItem", "Intrari - Iesiri"},
      {"separatorItem", "-------------------------------------"},
      {"receiptsCentralizerItem", "Centralizator Note de Receptie"},
      {"inventoryObjectsItem", "Obiecte de Inventar"},
      {"monthlyReportItem", "Raport Lunar Varnela"},
      {"cumulativeReportItem", "Raport Valoric Cumulativ"},
      {"countListItem", "Lista de inventariere"},
  };
  // Each action's object name is also its opener key. Items without an opener, such as the
  // separator line, do nothing when triggered, because open ignores them.
  for (const auto& [name, caption] : items) {
    QAction* action = reportsMenu_->addAction(caption);
    action->setObjectName(name);
    // The name is copied into the lambda, which outlives the constructor's local array.
    connect(action, &QAction::triggered, this, [this, name = QString(name)] { open(name); });
  }

  connect(receipts, &QToolButton::clicked, this, [this] { open("receiptsButton"); });
  connect(movements, &QToolButton::clicked, this, [this] { open("movementsButton"); });
  connect(backup, &QToolButton::clicked, this, [this] { open("backupButton"); });
  connect(reports, &QToolButton::clicked, this,
          [this, reports] { reportsMenu_->popup(QPoint(reports->geometry().left(), 85)); });
  connect(adminButton, &QToolButton::clicked, this, [this] { ui::guarded([this] { enterAdmin(); }); });
  // Exit, Esc and F12 all go through close, so closeEvent's confirmation applies to each of them.
  connect(exit, &QToolButton::clicked, this, &QWidget::close);

  // Keys reach the window before its controls.
  for (QKeySequence key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_F12)})
    connect(new QShortcut(key, this, nullptr, nullptr, Qt::WindowShortcut), &QShortcut::activated, this,
            &QWidget::close);
  // F10 clicks the button instead of calling enterAdmin, so it takes the same guarded path. The
  // admin button is never disabled, so F10 always works.
  connect(new QShortcut(QKeySequence(Qt::Key_F10), this, nullptr, nullptr, Qt::WindowShortcut), &QShortcut::activated,
          adminButton, &QToolButton::click);

  statusBar()->setSizeGripEnabled(false);
  statusBar()->showMessage("ESC - Iesire din program");
  // 76 pixels: the 56-pixel toolbar plus the status bar.
  setFixedHeight(74 + 2);  // 56 of toolbar and the status bar's line
  // The window starts locked, and this runs before attachAdmin.
  applyUnlocked(false);
}

void MainWindow::attachAdmin(admin::AdminWindow& admin) {
  // admin_ stays null until this call, and enterAdmin dereferences it, so this must happen before
  // " Admin" or F10 is used.
  admin_ = &admin;
  connect(admin_, &admin::AdminWindow::unlockedChanged, this, &MainWindow::applyUnlocked);
}

// Parented to the window so that button() can find it by object name. The accessible name is
// trimmed because " Admin" and " Iesire" carry a leading space.
QToolButton* MainWindow::addButton(const char* name, const QString& caption, const QString& tip, const QIcon& icon) {
  auto* button = new QToolButton(this);
  button->setObjectName(name);
  button->setText(caption);
  button->setToolTip(tip);
  button->setAccessibleName(caption.trimmed());
  button->setIcon(icon);
  button->setIconSize(QSize(32, 32));
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setAutoRaise(true);
  button->setFixedSize(62, 52);
  QFont small = button->font();
  small.setPixelSize(10);  // "Fise.Miscari" fits the 62-pixel button
  button->setFont(small);
  return button;
}

// findChild returns null for an unknown name, and applyUnlocked dereferences the result, so names
// must match those given in the constructor.
QToolButton* MainWindow::button(const QString& name) const { return findChild<QToolButton*>(name); }

// A second call for the same name replaces the earlier opener.
void MainWindow::setOpener(const QString& name, std::function<void()> open) { openers_[name] = std::move(open); }

void MainWindow::open(const QString& name) {
  auto found = openers_.find(name);
  // Names without an opener, or with an empty function, are ignored without any message.
  if (found != openers_.end() && found->second) ui::guarded(found->second);
}

void MainWindow::applyUnlocked(bool unlocked) {
  adminUnlockedPicture_ = unlocked;
  button("adminButton")->setIcon(toolbarIcon(unlocked ? Picture::AdminUnlocked : Picture::AdminLocked));
  // " Admin" and " Iesire" are left out, so they stay enabled while the program is locked.
  for (const char* name : {"backupButton", "receiptsButton", "movementsButton", "reportsButton"})
    button(name)->setEnabled(unlocked);
  setWindowTitle(app::kVersionText);
}

void MainWindow::enterAdmin() { admin_->enterAsAdministrator(); }

void MainWindow::showEvent(QShowEvent* event) {
  if (QScreen* screen = this->screen()) {
    // The width follows the current screen on every show; the height was fixed in the constructor.
    setFixedWidth(screen->geometry().width());
    move(screen->geometry().topLeft());
  }
  QMainWindow::showEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Only the answer "DA" closes the window. Any other answer ignores the event and keeps the
  // program running.
  if (ui::interaction().message("Vreti sa inchideti programul?", "Confirmation", 1) != "DA") {
    event->ignore();
    return;
  }
  event->accept();
  // The application does not quit when its last window closes, so this quit is what ends the run.
  QApplication::quit();
}

}  // namespace program
