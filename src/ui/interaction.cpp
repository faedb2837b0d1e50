// The current interaction.
#include "ui/interaction.h"

#include "ui/error_text.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace ui {

namespace {
// Null until setInteraction installs one.
Interaction* current = nullptr;
}

Interaction& interaction() {
  if (!current) {
    std::fputs("no interaction installed\n", stderr);
    // Ends the program rather than use a missing interaction.
    std::abort();
  }
  return *current;
}

Interaction* setInteraction(Interaction* next) {
  Interaction* previous = current;
  current = next;
  // The previous interaction is returned so the caller can put it back.
  return previous;
}

void guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    // Only std::exception is turned into an error box; other throws propagate.
    interaction().errorBox(errorBoxText(QString::fromUtf8(error.what())));
  }
}

}  // namespace ui
