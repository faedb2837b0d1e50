// The message dialog's layout and buttons.
#include "app/windows/message_dialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include "app/message_layout.h"

namespace app {

namespace {

// One row per message kind: the name prepare matches against, the window title, the standard
// picture and the gradient's top colour.
struct Kind {
  const char* name;
  const char* title;
  QStyle::StandardPixmap picture;
  QColor color;
};

// Order matters: kind i pairs with picture label i built in the constructor, and prepare shows
// pictures_[i] for the matching kind.
const Kind kKinds[] = {
    {"Warning", "ATENTIONARE !", QStyle::SP_MessageBoxWarning, QColor(197, 123, 14)},
    {"Error", "GRESEALA !", QStyle::SP_MessageBoxCritical, QColor(225, 0, 0)},
    {"Confirmation", "CONFIRMARE", QStyle::SP_MessageBoxQuestion, QColor(125, 0, 125)},
    {"Information", "INFORMARE", QStyle::SP_MessageBoxInformation, QColor(0, 0, 157)},
};

// The dialog's inside is always 126 px high, with the buttons at y 88; message text wraps at 385
// px.
constexpr int kClientHeight = 126;
constexpr int kButtonTop = 88;
constexpr int kWrapWidth = 385;

// Wrapping is measured with the application font at 8 points.
QFont standardFont() {
  QFont font = QApplication::font();
  font.setPointSize(8);
  return font;
}

}  // namespace

MessageDialog::MessageDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("messageDialog");
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  background_ = new ui::GradientPanel(this);
  QFont labelFont = QApplication::font();
  labelFont.setPixelSize(13);
  // Four text lines at y 8, 24, 40 and 56, plus four picture labels stacked at the same spot, one
  // per kind; only the matching picture is shown.
  for (int i = 0; i < 4; ++i) {
    auto* label = new QLabel(background_);
    label->setObjectName(QString("messageLine%1").arg(i + 1));
    label->setFont(labelFont);
    label->setStyleSheet("color: white; background: transparent;");
    label->move(72, 8 + 16 * i);
    lines_[static_cast<size_t>(i)] = label;
    auto* picture = new QLabel(background_);
    picture->setGeometry(8, 8, 55, 55);
    picture->setPixmap(style()->standardIcon(kKinds[i].picture).pixmap(48, 48));
    picture->setAlignment(Qt::AlignCenter);
    picture->setObjectName(QString("kindPicture%1").arg(i + 1));
    pictures_[static_cast<size_t>(i)] = picture;
  }
  auto makeButton = [this](const char* name, const QString& answer) {
    auto* button = new QPushButton(answer, background_);
    button->setObjectName(name);
    button->resize(90, 25);
    button->setAutoDefault(true);
    // Each button's own text becomes the answer; press stores it and closes the dialog.
    connect(button, &QPushButton::clicked, this, [this, answer] { press(answer); });
    return button;
  };
  ok_ = makeButton("okButton", "OK");
  yes_ = makeButton("yesButton", "DA");
  no_ = makeButton("noButton", "NU");
}

// Returns nullptr when the last kind matched no entry.
QLabel* MessageDialog::visiblePicture() const {
  for (QLabel* picture : pictures_)
    if (!picture->isHidden()) return picture;
  return nullptr;
}

void MessageDialog::prepare(const QString& text, const QString& kind, int buttonSet) {
  QString normalized = normalizedKind(kind);
  // Every picture is hidden first, so a kind that matches nothing shows no picture.
  for (QLabel* picture : pictures_) picture->hide();
  // An unmatched kind keeps the previous top colour and window title.
  QColor color = background_->topColor();
  for (size_t i = 0; i < std::size(kKinds); ++i) {
    if (normalized != kKinds[i].name) continue;
    setWindowTitle(kKinds[i].title);
    pictures_[i]->show();
    color = kKinds[i].color;
  }
  background_->setTopColor(color);
  for (QPushButton* button : {ok_, yes_, no_})
    button->setStyleSheet(QString("background-color: %1; color: white;").arg(color.name()));

  QFontMetrics wrapMetrics(standardFont());
  QStringList wrapped =
      wrapMessage(text, kWrapWidth, [&](const QString& s) { return wrapMetrics.horizontalAdvance(s); });
  std::vector<int> widths;
  // Only the first four wrapped lines have labels; any further lines are not shown.
  for (int i = 0; i < 4; ++i) {
    QLabel* label = lines_[static_cast<size_t>(i)];
    bool shown = i < wrapped.size();
    label->setVisible(shown);
    if (!shown) continue;
    label->setText(wrapped[i]);
    label->adjustSize();
    widths.push_back(label->width());
  }
  // The width comes from the shown lines' widths, taken after adjustSize has sized each label to
  // its text.
  const int width = messageDialogWidth(widths);
  outerWidth_ = width;
  applyOuterWidth();

  // The answer stays "RENUNT" unless a button is pressed, for example when the window is closed.
  answer_ = QStringLiteral("RENUNT");
  std::vector<int> lefts = messageButtonLefts(width, buttonSet);
  ok_->setVisible(buttonSet == 0);
  yes_->setVisible(buttonSet != 0);
  no_->setVisible(buttonSet != 0);
  // buttonSet 0 gives OK; any other value gives DA and NU, placed at lefts[0] and lefts[1].
  if (buttonSet == 0) {
    ok_->move(lefts[0], kButtonTop);
  } else {
    yes_->move(lefts[0], kButtonTop);
    no_->move(lefts[1], kButtonTop);
  }
  QPushButton* first = buttonSet == 0 ? ok_ : yes_;
  first->setDefault(true);
  first->setFocus();
  // Centred on the primary screen's available area by the computed width and the fixed height.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width / 2, kClientHeight / 2));
}

void MessageDialog::applyOuterWidth() {
  // Before the window first shows there may be no window handle, so the margins are zero;
  // showEvent applies the width again once they are known.
  const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  setFixedSize(outerWidth_ - frame.left() - frame.right(), kClientHeight);
  background_->setGeometry(rect());
}

void MessageDialog::showEvent(QShowEvent* event) {
  applyOuterWidth();
  QDialog::showEvent(event);
}

QString MessageDialog::run(const QString& text, const QString& kind, int buttonSet) {
  prepare(text, kind, buttonSet);
  // exec's result is not used; the answer comes only from press or the default.
  exec();
  return answer_;
}

void MessageDialog::press(const QString& answer) {
  answer_ = answer;
  accept();
}

}  // namespace app
