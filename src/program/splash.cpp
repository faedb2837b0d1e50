// The splash: title, status line, progress bar and the start-up tick.
#include "program/splash.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "app/settings.h"

namespace program {

Splash::Splash(QWidget* parent) : ui::GradientPanel(parent) {
  setObjectName("splash");
  // The three flags together give a window with no title bar that stays above other windows.
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setWindowTitle(app::kApplicationTitle);
  setTopColor(QColor(0, 70, 140));
  setFixedSize(420, 200);
  setCursor(Qt::WaitCursor);
  QFont titleFont = font();
  titleFont.setPixelSize(34);
  titleFont.setBold(true);
  // The grey copy stands 2 pixels left and 4 lower, behind the white title.
  auto* shadow = new QLabel(app::kVersionText, this);
  shadow->setObjectName("titleShadow");
  shadow->setFont(titleFont);
  shadow->setStyleSheet("color: grey; background: transparent;");
  shadow->setGeometry(48 - 2, 24 + 4, 360, 44);
  auto* title = new QLabel(app::kVersionText, this);
  title->setObjectName("titleLabel");
  title->setFont(titleFont);
  title->setStyleSheet("color: white; background: transparent;");
  title->setGeometry(48, 24, 360, 44);
  auto* subtitle = new QLabel("Gestiune consumabile si obiecte de inventar.", this);
  subtitle->setObjectName("subtitleLabel");
  subtitle->setStyleSheet("color: white; background: transparent;");
  subtitle->setGeometry(48, 84, 360, 20);
  status_ = new QLabel("Incarcare date", this);
  status_->setObjectName("statusLabel");
  status_->setStyleSheet("color: #ffffc0; background: transparent;");
  status_->setGeometry(48, 134, 360, 20);
  startupTimer_.setInterval(1000);
  // The timer repeats, but its first tick after each start stops it before calling startup_. Each
  // showing therefore runs the sequence at most once.
  startupTimer_.setSingleShot(false);
  connect(&startupTimer_, &QTimer::timeout, this, [this] {
    startupTimer_.stop();  // the sequence runs once
    if (startup_) startup_();
  });
  // Centres the splash in the primary screen's available area. With no screen it keeps its default
  // position.
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
}

void Splash::showEvent(QShowEvent* event) {
  ui::GradientPanel::showEvent(event);
  // Pending events are handled first so the splash is painted before the timer starts counting.
  QCoreApplication::processEvents();
  startupTimer_.start();
}

void Splash::advanceProgress(int percent) {
  // Callers pass increments, not totals: 30 then 40 leaves progress_ at 70.
  progress_ += percent;
  // repaint draws at once, so the bar updates even while the start-up sequence blocks the event
  // loop. The 311-pixel width covers the full bar at 100 (310 pixels).
  repaint(QRect(48, 160, 311, 18));
}

// Truncates toward zero: 50 gives 155 pixels, 33.3 gives 103.
int Splash::barWidth() const { return static_cast<int>(progress_ * 3.1); }

void Splash::paintEvent(QPaintEvent* event) {
  ui::GradientPanel::paintEvent(event);
  // Nothing is drawn while the width is zero or negative.
  if (barWidth() <= 0) return;
  QPainter painter(this);
  // Each 9x25 tile is 6 gold pixels and a 3-pixel darker stripe. The brush repeats it across the
  // bar.
  QPixmap tile(9, 25);  // the bar's pattern
  tile.fill(QColor(255, 200, 0));
  QPainter tilePainter(&tile);
  tilePainter.fillRect(6, 0, 3, 25, QColor(210, 140, 0));
  tilePainter.end();
  painter.fillRect(QRect(48, 160, barWidth(), 18), QBrush(tile));
}

}  // namespace program
