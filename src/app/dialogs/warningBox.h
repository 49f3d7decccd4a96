#pragma once

#include <QString>

class QWidget;

// Whether a warning holds up its window while it stands.
enum class WarningHolds { Nothing, ItsWindow };

// A warning over the parent that returns at once, the trainer flying on while it is read; it goes
// when closed. Named so that it can be found by its object name.
void showWarning(QWidget& parent, const QString& title, const QString& text, const char* name,
                 WarningHolds holds = WarningHolds::Nothing);
