// Rewrites typed comma-below letters before any widget sees them.
#include "app/windows/code_page_letters.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "store/codepage.h"

namespace app {

// Events whose text folding leaves unchanged go on untouched. For changed ones, a copy carrying
// the folded text is sent to the same object and the original is consumed, so widgets only ever
// receive the folded letters.
bool CodePageLetters::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString folded = store::withCedillaLetters(key->text());
    if (folded == key->text()) return false;
    int code = key->key();
    // Key codes above 0xFFFF do not fit a char16_t and are kept as they are.
    if (code <= 0xFFFF) code = store::cedillaLetter(static_cast<char16_t>(code));  // letters' codes are Unicode
    QKeyEvent replacement(QEvent::KeyPress, code, key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                          key->nativeModifiers(), folded, key->isAutoRepeat(), static_cast<quint16>(key->count()));
    QCoreApplication::sendEvent(watched, &replacement);
    // The original event reports the replacement's accepted state, so the sender sees the widget's
    // answer.
    event->setAccepted(replacement.isAccepted());
    return true;
  }
  if (event->type() == QEvent::InputMethod) {
    auto* input = static_cast<QInputMethodEvent*>(event);
    const QString folded = store::withCedillaLetters(input->commitString());
    if (folded == input->commitString()) return false;
    // Only the commit string is replaced; the preedit text, attributes and replacement range are
    // carried over.
    QInputMethodEvent replacement(input->preeditString(), input->attributes());
    replacement.setCommitString(folded, input->replacementStart(), input->replacementLength());
    QCoreApplication::sendEvent(watched, &replacement);
    return true;
  }
  return false;
}

void installCodePageLetters() {
  QCoreApplication* application = QCoreApplication::instance();
  // The filter is parented to the application, so it lives as long as the application, and as an
  // application filter it sees events meant for every object.
  application->installEventFilter(new CodePageLetters(application));
}

}  // namespace app
