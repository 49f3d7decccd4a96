#pragma once

#include <QStringList>
#include <QWidget>

// What a user sees of a dialog, checked as a user reads it.

// Every label shows its whole text and every entry field its whole height, no text is covered by
// another control, and every control lies inside the window, so the dialog fits its texts.
void expectLabelsReadable(const QWidget& dialog);

// The texts a dialog's labels and buttons show, in any order.
void expectTexts(const QWidget& dialog, QStringList expected);
