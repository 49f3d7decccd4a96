#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// Makes screen readers read an instrument's face: its reading is the accessible description, the
// value and the text of a dial. Installed once, by the first instrument.
QAccessibleInterface* instrumentAccessible(const QString& className, QObject* object);

// Tells screen readers that an instrument's reading changed from `before` to `after`.
void announceReadingChange(QObject* gauge, const QString& before, const QString& after);
