// The input helpers of the working windows that act on widgets: the error
// balloon (showInputError), number entry fields (numberEntryKey), digits-only fields
// (makeDigitsOnly) and selecting a list item by text (selectComboText).
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QString>

namespace app {

// Shows the balloon titled "Problema !" with `message` at `control`; the
// keyboard focus stays where it is.
void showInputError(const QString& message, QWidget* control);

// Makes `edit` a number entry field: read-only, with every key routed
// through the number entry rules (app/number_entry.h).
void makeNumberEntry(QLineEdit* edit);

// Digits-only input and right alignment.
void makeDigitsOnly(QLineEdit* edit);

// Selects the first item exactly equal to `text`; with none, the list's text
// is emptied and nothing is selected.
void selectComboText(QComboBox* combo, const QString& text);

}  // namespace app
