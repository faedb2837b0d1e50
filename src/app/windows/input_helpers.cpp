// Balloon, number entry fields and list selection.
#include "app/windows/input_helpers.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

#include "app/number_entry.h"
#include "ui/balloon.h"

namespace app {

namespace {

// Routes a read-only edit box's keys through numberEntryKey.
class NumberEntryFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Copies the box into an EditState; when nothing is selected, the selection start is the caret.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* edit = static_cast<QLineEdit*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    EditState box{edit->text(), edit->cursorPosition(),
                  edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition(),
                  static_cast<int>(edit->selectedText().size()), edit->maxLength()};
    KeyOutcome outcome = numberEntryKey(box, key->key(), key->modifiers());
    if (!outcome.handled) return false;  // caret movement stays with the box
    // Each text goes through setText, which emits textChanged, so listeners such as the exit
    // dialog's quantity handler see every step.
    for (const QString& text : outcome.textsSet) edit->setText(text);
    edit->setCursorPosition(outcome.state.caret);
    return true;
  }
};

}  // namespace

void showInputError(const QString& message, QWidget* control) { ui::Balloon::show("Problema !", message, control); }

void makeNumberEntry(QLineEdit* edit) {
  // Read-only, so the box never inserts typed characters itself; the filter does all editing,
  // while keys it leaves alone, such as caret movement, still reach the box.
  edit->setReadOnly(true);
  edit->installEventFilter(new NumberEntryFilter(edit));
}

void makeDigitsOnly(QLineEdit* edit) {
  // The empty text also matches, so the field can be cleared.
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
  edit->setAlignment(Qt::AlignRight);
}

void selectComboText(QComboBox* combo, const QString& text) {
  int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  // No item matches exactly with the same case.
  if (index < 0) {
    combo->setCurrentIndex(-1);
    // An editable list would otherwise keep showing the old text.
    if (combo->isEditable()) combo->setEditText(QString());
    return;
  }
  combo->setCurrentIndex(index);
  // Pending events are handled before returning, so queued work caused by the selection change is
  // done when the caller continues.
  QCoreApplication::processEvents();
}

}  // namespace app
