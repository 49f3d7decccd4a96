/*
 * Wraps an InstrumentCore in a Qt widget. Property writes go to the core, which composes the face
 * and calls back through FaceSurface to have all or part of it repainted; paintEvent then copies
 * the image. Mouse events are translated to the core's buttons and handled there before the
 * matching signal goes out. Each such callback also marks the face as changed, and announceReading
 * later turns that mark into words for a screen reader.
 */
#include "instrumentGauge.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

#include "instrumentAccessible.h"
#include "instrumentReading.h"
#include "scaledPainting.h"

namespace {

std::optional<GaugeButton> gaugeButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return GaugeButton::Left;
    case Qt::RightButton:
        return GaugeButton::Right;
    case Qt::MiddleButton:
        return GaugeButton::Middle;
    default:
        return std::nullopt;
    }
}

// The inverse of gaugeButton; Middle leaves the switch for the last return, so each path gives a
// value.
Qt::MouseButton qtButton(GaugeButton button)
{
    switch (button) {
    case GaugeButton::Left:
        return Qt::LeftButton;
    case GaugeButton::Right:
        return Qt::RightButton;
    case GaugeButton::Middle:
        break;
    }
    return Qt::MiddleButton;
}

} // namespace

InstrumentGauge::InstrumentGauge(QWidget* parent)
    : QWidget(parent)
{
    // A static local is initialised once, so later gauges install no second factory; the comma
    // gives the void call a value to store.
    static const bool readable = (QAccessible::installFactory(instrumentAccessible), true);
    (void)readable;
    // The face covers the whole control, and hovering moves fire onMouseMove as well.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // Tab gives the focus; a click on a face leaves it where it was.
    setFocusPolicy(Qt::TabFocus);
}

void InstrumentGauge::showFace()
{
    repaint();
    faceChanged_ = true;
}

void InstrumentGauge::showFacePart(int left, int top, int right, int bottom)
{
    // The right and bottom passed in are exclusive, while a QRect made of two points includes
    // both: 10 to 20 repaints columns 10 to 19.
    repaint(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    faceChanged_ = true;
}

void InstrumentGauge::announceReading(uint32_t nowMilliseconds)
{
    // A screen reader speaks each announcement; the tick's twenty a second would drown it.
    constexpr uint32_t spacingMilliseconds = 1000;
    // A call that comes too soon leaves faceChanged_ set, so the change is told later. The
    // unsigned difference survives the counter's wrap: from 4294967000 to 500 it gives 796, still
    // under a second.
    if (!faceChanged_ || !isVisible() || (announcedAt_ && nowMilliseconds - *announcedAt_ < spacingMilliseconds))
        return;
    faceChanged_ = false;
    QString reading = QString::fromStdString(instrumentReading(core_.properties()));
    // A redraw can leave the words as they were; announcedAt_ then stays, and the next real change
    // need not wait longer.
    if (reading == announcedReading_)
        return;
    announceReadingChange(this, announcedReading_, reading);
    announcedReading_ = std::move(reading);
    announcedAt_ = nowMilliseconds;
}

InstrumentGauge::~InstrumentGauge() = default;

void InstrumentGauge::applyDesignSettings(const InstrumentSettings& settings)
{
    setGeometry(settings.left, settings.top, settings.width, settings.height);
    hint_ = settings.hint;
    // Building a window would otherwise compose the face once for every setting.
    core_.beginBatch();
    // An empty optional skips its setter, so applying a design without a bearing does not reset it
    // to zero.
    if (settings.adfBearing)
        setAdfBearing(*settings.adfBearing);
    setCornerColor(settings.cornerColor);
    setAdfOverlay(settings.adfOverlay);
    if (settings.heading)
        setHeading(*settings.heading);
    setHeadingBug(settings.headingBug);
    setHeadingBugVisible(settings.headingBugVisible);
    setInstrument(settings.instrument);
    setInstrumentFlag(settings.instrumentFlag);
    setAircraftColor(settings.aircraftColor);
    if (settings.vorDeviation)
        setVorDeviation(*settings.vorDeviation);
    setVorOverlay(settings.vorOverlay);
    if (settings.dmeDistance)
        setDmeDistance(*settings.dmeDistance);
    setDmeOverlay(settings.dmeOverlay);
    setWindOverlay(settings.windOverlay);
    setWindSpeed(settings.windSpeed);
    setMouseLeftMovesBug(settings.mouseLeftMovesBug);
    setMouseRightMovesHeading(settings.mouseRightMovesHeading);
    core_.endBatch();
}

void InstrumentGauge::paintEvent(QPaintEvent*)
{
    core_.layoutIfResized();
    QPainter painter(this);
    smoothWhenScaled(painter, *this);
    // Source replaces the old pixels instead of blending over them, which matters because Qt does
    // not clear an opaque widget first.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, faceImage());
    // Reached by Tab, so that a screen reader says its reading: marked as the other controls
    // are, once the keyboard has moved the focus, in a colour the black face shows.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        // A one-pixel outline covers one pixel more than its width and height: on a gauge 175 wide
        // it is drawn 174 wide to stay inside.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void InstrumentGauge::mousePressEvent(QMouseEvent* event)
{
    const auto button = gaugeButton(event->button());
    if (!button) {
        // The base class ignores the press, so it goes on to the parent.
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    MouseDown(*button, event->modifiers(), at.x(), at.y());
}

void InstrumentGauge::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    MouseMove(event->modifiers(), at.x(), at.y());
}

void InstrumentGauge::mouseReleaseEvent(QMouseEvent* event)
{
    const auto button = gaugeButton(event->button());
    if (!button) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    MouseUp(*button, event->modifiers(), at.x(), at.y());
}

void InstrumentGauge::MouseDown(GaugeButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    // Must come before the test below, since the press is what can start a drag.
    core_.pressButton(button);
    // A click alone already sets the bug or the card.
    if (core_.dragging())
        MouseMove(shift, x, y);
    emit onMouseDown(qtButton(button), shift, x, y);
}

void InstrumentGauge::MouseMove(Qt::KeyboardModifiers shift, int x, int y)
{
    core_.dragTo(x, y);
    emit onMouseMove(shift, x, y);
}

void InstrumentGauge::MouseUp(GaugeButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    core_.releaseButton(button);
    emit onMouseUp(qtButton(button), shift, x, y);
}
