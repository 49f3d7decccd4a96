#pragma once

#include <QFont>

// The window's fonts: "Arial" and "MS Sans Serif" both come out as Liberation Sans, which has
// Arial's metrics, at a fixed pixel size whatever the screen's dpi.
QFont uiFont(int pixelSize, QFont::Weight weight = QFont::Normal);

// Says on standard error, once, when that font is not installed; Qt then draws with a fallback,
// whose wider letters cut labels.
void reportMissingFont();
