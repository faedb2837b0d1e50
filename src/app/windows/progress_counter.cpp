// The progress counter: showing, positions, the bar.
#include "app/windows/progress_counter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "app/message_layout.h"

namespace app {

namespace {
// The bar spans y 32 to 50, so it is 18 px high, and starts 16 px from the left.
constexpr int kBarLeft = 16, kBarTop = 32, kBarBottom = 50;
}

// Static, so every counter shares the same maximum until someone sets it again.
int& ProgressCounter::maximumPosition() {
  static int maximum = 0;
  return maximum;
}

ProgressCounter::ProgressCounter(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("progressCounter");
  setFixedSize(329, 71);
  setCursor(Qt::WaitCursor);
  setAutoFillBackground(true);
  caption_ = new QLabel(this);
  caption_->setObjectName("captionLabel");
  caption_->setGeometry(16, 8, 300, 18);
  percent_ = new QLabel(this);
  percent_->setObjectName("percentLabel");
  percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  percent_->setGeometry(229, 52, 92, 16);
}

// The busy window is disabled, the bar reset, and events processed so the counter appears before
// the long task blocks the event loop.
void ProgressCounter::showOver(QWidget* busy) {
  if (busy) {
    busy->setEnabled(false);
    busy->setCursor(Qt::WaitCursor);
  }
  barWidth_ = 0;
  percent_->clear();
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
  show();
  raise();
  QCoreApplication::processEvents();
}

void ProgressCounter::setPosition(int position) {
  std::optional<CounterPosition> at = counterPosition(position, maximumPosition());
  // Without a position, the percentage and the bar are left as they were.
  if (!at) return;
  percent_->setText(QString::number(at->percent) + "%");
  // The maximum keeps the bar from shrinking while the counter stays up.
  barWidth_ = std::max(barWidth_, at->barWidth);
  update();
  QCoreApplication::processEvents();
}

void ProgressCounter::hideFrom(QWidget* busy) {
  hide();
  if (busy) {
    busy->setEnabled(true);
    busy->unsetCursor();
    // Events are processed after this so the window is usable again at once.
    busy->setFocus();
  }
  QCoreApplication::processEvents();
}

void ProgressCounter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QColor(90, 90, 90));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  // The grey border is drawn even when no bar is shown.
  if (barWidth_ <= 0) return;
  // The bar's pattern: vertical stripes in two blues, 9 pixels wide.
  QPixmap tile(9, 25);
  // The tile is dark blue with a lighter 3 px stripe at its left; the brush repeats it along the
  // bar, and the 18 px bar shows only its top part.
  tile.fill(QColor(0, 0, 157));
  QPainter tilePainter(&tile);
  tilePainter.fillRect(0, 0, 3, 25, QColor(80, 120, 220));
  tilePainter.end();
  painter.fillRect(QRect(kBarLeft, kBarTop, barWidth_, kBarBottom - kBarTop), QBrush(tile));
}

}  // namespace app
