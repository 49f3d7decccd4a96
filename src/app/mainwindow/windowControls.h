#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QScrollBar>
#include <QString>

#include "instrumentGauge.h"

// The main window's controls, each made at its place in its parent and named, so that it can be
// found by its object name; controls whose caption does not say what they are get an accessible
// name that does.

inline constexpr int smallFontPixels = 11;

// Hints stay on their controls and are never shown.
void setHint(QWidget* widget, const char* hint);

// A sunken panel with its caption centred; a screen reader reads "<spoken>: <caption>".
QLabel* makeReadout(QWidget* parent, const char* name, QRect place, const QString& caption, const QString& spoken);
// A new caption for a readout, which a screen reader follows.
void showReadout(QLabel* readout, const QString& caption);
QCheckBox* makeCheck(QWidget* parent, const char* name, const QString& caption, QRect place, bool checked);
// The same in the 11-pixel font of the instrument panel.
QCheckBox* makeSmallCheck(QWidget* parent, const char* name, const QString& caption, QRect place, bool checked);
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QRect place);
QScrollBar* makeBar(QWidget* parent, const char* name, Qt::Orientation orientation, QRect place, int minimum,
                    int maximum, int value, int largeStep, int smallStep);
InstrumentGauge* makeGauge(QWidget* parent, const char* name, const InstrumentSettings& settings);
