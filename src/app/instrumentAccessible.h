#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// Makes screen readers read an instrument's face: its reading is the accessible value. Installed
// once, by the first instrument.
QAccessibleInterface* instrumentAccessible(const QString& className, QObject* object);
