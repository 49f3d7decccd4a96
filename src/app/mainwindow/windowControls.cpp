/*
 * Makes the main window's controls from a parent, an object name and mostly a place, leaving
 * signals for the caller to connect. Each control belongs to its Qt parent, which deletes it. A
 * readout carries its spoken name as a property, so showReadout can rebuild the accessible name
 * from the label alone.
 */
#include "windowControls.h"

#include <QFrame>

#include "uiFonts.h"

void setHint(QWidget* widget, const char* hint) { widget->setProperty("hint", QString(hint)); }

namespace {

// The key under which makeReadout stores the name and showReadout finds it.
constexpr char spokenProperty[] = "spokenName";

} // namespace

QLabel* makeReadout(QWidget* parent, const char* name, QRect place, const QString& caption, const QString& spoken)
{
    auto* panel = new QLabel(parent);
    panel->setObjectName(name);
    panel->setProperty(spokenProperty, spoken);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setAlignment(Qt::AlignCenter);
    panel->setGeometry(place);
    // Needs the spoken name set above, since it reads it back for the accessible name.
    showReadout(panel, caption);
    return panel;
}

void showReadout(QLabel* readout, const QString& caption)
{
    readout->setText(caption);
    // A spoken name "Heading" with the caption "090" reads "Heading: 090".
    readout->setAccessibleName(readout->property(spokenProperty).toString() + ": " + caption);
}

QCheckBox* makeCheck(QWidget* parent, const char* name, const QString& caption, QRect place, bool checked)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setChecked(checked);
    return box;
}

QCheckBox* makeSmallCheck(QWidget* parent, const char* name, const QString& caption, QRect place, bool checked)
{
    QCheckBox* box = makeCheck(parent, name, caption, place, checked);
    box->setFont(uiFont(smallFontPixels));
    return box;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QRect place)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    return button;
}

QScrollBar* makeBar(QWidget* parent, const char* name, Qt::Orientation orientation, QRect place, int minimum,
                    int maximum, int value, int largeStep, int smallStep)
{
    auto* bar = new QScrollBar(orientation, parent);
    bar->setObjectName(name);
    // The range goes first because setValue holds the value within the current range, 0 to 99 on a
    // new bar: a pitch of 167 set earlier would end up as 99.
    bar->setRange(minimum, maximum);
    bar->setValue(value);
    bar->setPageStep(largeStep);
    bar->setSingleStep(smallStep);
    bar->setGeometry(place);
    return bar;
}

InstrumentGauge* makeGauge(QWidget* parent, const char* name, const InstrumentSettings& settings)
{
    auto* gauge = new InstrumentGauge(parent);
    gauge->setObjectName(name);
    gauge->applyDesignSettings(settings);
    return gauge;
}
