#pragma once

#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>

// What the three dialogs share: their window, and controls made at a place inside the client area,
// each named so that it can be found by its object name.

// Fixed client size, dialog border, centred on the screen, the 13-pixel "System" font in black.
void prepareDialogWindow(QDialog& dialog, const QString& caption, QSize clientSize);

enum class Wrap { SingleLine, WordWrap };
// FitText grows a label that its text would overflow: a single line in width, wrapped text in
// height. The places were laid out for other font metrics than ours.
enum class Sizing { Fixed, FitText };

// Text from the top-left corner of its place.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QRect place, const QFont& font, Wrap wrap,
                  Sizing sizing);
// The picture is stretched to the place.
QLabel* makePicture(QWidget* parent, const char* name, const QImage& picture, QRect place);
// A lowered frame line around the place.
QFrame* makeFrameBevel(QWidget* parent, const char* name, QRect place);
// "OK" with a green tick, as the default button.
QPushButton* makeOkButton(QWidget* parent, QRect place);

// The dialogs' fonts, "MS Sans Serif" in pixels.
QFont smallFont();   // 11 pixels
QFont versionFont(); // 13 pixels bold
QFont productFont(); // 20 pixels
