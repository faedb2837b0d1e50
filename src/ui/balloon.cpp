// The balloon: layout, placement and painting.
#include "ui/balloon.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace ui {

namespace {

constexpr int kWidth = 300;
constexpr int kMargin = 10;
constexpr int kTitleGap = 4;  // between the title and the message
constexpr int kIconSize = 24;
constexpr int kArrowInset = 18;  // horizontal distance of the arrow from the balloon's near end

QFont titleFont() {
  QFont font = QApplication::font();
  font.setBold(true);
  return font;
}

}  // namespace

// QPointer becomes null when the balloon deletes itself after closing, so current() never returns
// a deleted widget.
QPointer<Balloon> Balloon::current_;

// Corner 1 example: a 300×100 balloon and a control whose top-right corner is at (500, 400) give x
// = 500 − 18 = 482 and y = 400 − 100 = 300. A frame the screen holds whole is returned at once.
// Otherwise the frame is scored by its visible area.
BalloonPlacement placeBalloon(const QRect& control, const QSize& size, const QRect& screen) {
  const QPoint tips[] = {control.topLeft(), control.topRight(), control.bottomLeft(), control.bottomRight()};
  BalloonPlacement best;
  // Starting at −1 keeps even a frame that is wholly off screen (area 0), so the result is always
  // one of the four corners. Because the test is a strict >, the earlier corner wins a tie.
  qint64 bestRoom = -1;
  for (int corner = 0; corner < 4; ++corner) {
    QPoint tip = tips[corner];
    bool above = corner < 2, toLeft = corner % 2 == 0;
    // To the left, the balloon ends kArrowInset past the tip. To the right, it starts kArrowInset
    // before the tip. Either way the arrow sits near the balloon's end closest to the control.
    int x = toLeft ? tip.x() - size.width() + kArrowInset : tip.x() - kArrowInset;
    // A balloon above the control has its bottom edge on the tip's y, and one below has its top
    // edge there.
    int y = above ? tip.y() - size.height() : tip.y();
    QRect frame(QPoint(x, y), size);
    if (screen.contains(frame)) return {corner, frame, tip};
    QRect visible = frame.intersected(screen);
    qint64 room = static_cast<qint64>(visible.width()) * visible.height();
    if (room > bestRoom) {
      bestRoom = room;
      best = {corner, frame, tip};
    }
  }
  return best;
}

Balloon::Balloon(const QString& title, const QString& message) : title_(title), message_(message) {
  // A frameless tool-tip window that never takes focus and is deleted when it closes.
  setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName("inputErrorBalloon");
  setAccessibleName(title);
  setAccessibleDescription(message);
}

Balloon* Balloon::current() { return current_.data(); }

QSize Balloon::bodySize() const {
  QFontMetrics text(font()), bold(titleFont());
  // The message gets 300 − 3·10 − 24 = 246 pixels: the left margin, the gap after the icon and the
  // right margin come off, and so does the icon.
  const int textWidth = kWidth - 3 * kMargin - kIconSize;
  const QRect wrapped = text.boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, message_);
  // Example: a title 16 pixels high and a two-line message 32 pixels high give max(24, 16 + 4 +
  // 32) + 20 = 72.
  const int height = std::max(kIconSize, bold.height() + kTitleGap + wrapped.height()) + 2 * kMargin;
  return {kWidth, height};
}

QRectF Balloon::body() const {
  const bool above = placement_.corner < 2;
  // The strip of kArrowHeight sits below the body when the balloon is above the control and above
  // it otherwise. The half-pixel insets keep the 1-pixel pen inside the window.
  return QRectF(rect()).adjusted(0.5, above ? 0.5 : kArrowHeight + 0.5, -0.5, above ? -kArrowHeight - 0.5 : -0.5);
}

QRect Balloon::messageArea() const {
  const QPoint origin = body().topLeft().toPoint() + QPoint(kMargin, kMargin);
  const int left = origin.x() + kIconSize + kMargin;
  const int top = origin.y() + QFontMetrics(titleFont()).height() + kTitleGap;
  return QRect(left, top, width() - left - kMargin, static_cast<int>(body().bottom()) - top);
}

QPainterPath Balloon::outline() const {
  const QRectF shape = body();
  const bool above = placement_.corner < 2;
  // The tip is turned into widget coordinates by subtracting the frame's global top-left.
  const QPointF tip = placement_.arrowTip - placement_.frame.topLeft();
  // The arrow's base is 16 pixels wide and centred kArrowInset + 6 from the body's end nearest the
  // tip, on the edge that faces the control.
  const double baseX = placement_.corner % 2 == 0 ? shape.right() - kArrowInset - 6 : shape.left() + kArrowInset + 6;
  const double baseY = above ? shape.bottom() : shape.top();
  QPainterPath path;
  path.addRoundedRect(shape, 8, 8);
  QPainterPath arrow;
  arrow.moveTo(baseX - 8, baseY);
  arrow.lineTo(tip);
  arrow.lineTo(baseX + 8, baseY);
  arrow.closeSubpath();
  // United into one path, the outline is drawn without a line across the arrow's base.
  return path.united(arrow);
}

Balloon* Balloon::show(const QString& title, const QString& message, QWidget* control) {
  // Closing the previous balloon keeps one on screen at a time, and WA_DeleteOnClose then frees
  // it.
  if (current_) current_->close();
  auto* balloon = new Balloon(title, message);
  QSize body = balloon->bodySize();
  QSize size(body.width(), body.height() + kArrowHeight);
  // The control is measured in global coordinates, the space of the screen geometry placeBalloon
  // compares against.
  QRect target(control->mapToGlobal(QPoint(0, 0)), control->size());
  // Falls back to the primary screen when the control reports none.
  QScreen* screen = control->screen() ? control->screen() : QGuiApplication::primaryScreen();
  balloon->placement_ = placeBalloon(target, size, screen->availableGeometry());
  balloon->setGeometry(balloon->placement_.frame);
  // The window is the balloon's shape: nothing around it is painted, with or
  // without a compositor. The outline is grown by its pen so the border shows.
  QPainterPathStroker border;
  border.setWidth(2);
  const QPainterPath outline = balloon->outline();
  balloon->setMask(QRegion(outline.united(border.createStroke(outline)).toFillPolygon().toPolygon()));
  // QWidget::show is named explicitly because the static show hides it.
  balloon->QWidget::show();
  // The timer takes the balloon as its context, so it is dropped if the balloon closes earlier.
  QTimer::singleShot(kShowMilliseconds, balloon, &QWidget::close);
  current_ = balloon;
  return balloon;
}

void Balloon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(118, 118, 118), 1));
  painter.setBrush(QColor(255, 255, 225));
  painter.drawPath(outline());

  QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxCritical);
  const QPoint origin = body().topLeft().toPoint() + QPoint(kMargin, kMargin);
  painter.drawPixmap(origin, icon.pixmap(kIconSize, kIconSize));
  const QRect message = messageArea();
  painter.setPen(Qt::black);
  painter.setFont(titleFont());
  // The title's baseline is one ascent below the top margin, aligned with the message's left edge.
  painter.drawText(QPoint(message.left(), origin.y() + QFontMetrics(titleFont()).ascent()), title_);
  painter.setFont(font());
  painter.drawText(message, Qt::TextWordWrap, message_);
}

// Any click dismisses the balloon.
void Balloon::mousePressEvent(QMouseEvent*) { close(); }

}  // namespace ui
