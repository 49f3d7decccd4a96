/*
 * Drives a single gauge widget on a real screen and checks its repaints, its mouse handling and
 * the order in which design settings are applied. ShownGauge shows the widget, counts its paint
 * events through PaintCounter and logs its mouse signals as text, so a test can compare a whole
 * sequence at once. Mouse events are sent straight to the widget and handled before the call
 * returns, so the checks can follow at once.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <string>
#include <vector>

#include "instrumentGauge.h"

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    // Returning false lets the event go on to the widget; true would swallow the paint that is
    // being counted.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A shown 175 × 175 gauge of the given kind, with the left button moving its bug or card.
struct ShownGauge {
    // The order matters: pending events are processed before the counter is installed, so the
    // paints caused by showing the window are not counted and the tests start from zero.
    explicit ShownGauge(InstrumentKind kind)
    {
        gauge.applyDesignSettings({.width = 175, .height = 175, .instrument = kind, .mouseLeftMovesBug = true});
        gauge.show();
        QCoreApplication::processEvents();
        gauge.installEventFilter(&counter);
        QObject::connect(&gauge, &InstrumentGauge::onMouseDown,
                         [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
                             events.push_back("down " + std::to_string(x) + "," + std::to_string(y));
                         });
        QObject::connect(&gauge, &InstrumentGauge::onMouseMove, [this](Qt::KeyboardModifiers, int x, int y) {
            events.push_back("move " + std::to_string(x) + "," + std::to_string(y));
        });
        QObject::connect(&gauge, &InstrumentGauge::onMouseUp,
                         [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
                             events.push_back("up " + std::to_string(x) + "," + std::to_string(y));
                         });
    }

    // Qt tells the button that caused an event from the buttons held after it. A press therefore
    // names its button in both, a release names it only as the cause, and a move has held buttons
    // but no cause.
    void send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at)
    {
        QMouseEvent event(type, at, gauge.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&gauge, &event);
    }
    void press(Qt::MouseButton button, QPoint at) { send(QEvent::MouseButtonPress, button, button, at); }
    void drag(Qt::MouseButtons held, QPoint at) { send(QEvent::MouseMove, Qt::NoButton, held, at); }
    void release(Qt::MouseButton button, QPoint at) { send(QEvent::MouseButtonRelease, button, Qt::NoButton, at); }

    InstrumentGauge gauge;
    // Declared after the gauge, so it is destroyed first; Qt takes a destroyed filter object off
    // the widget it was watching.
    PaintCounter counter;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST(InstrumentGauge, AnAcceptedWriteRepaintsBeforeItReturns)
{
    ShownGauge shown(InstrumentKind::HeadingIndicator);
    ASSERT_TRUE(shown.gauge.isVisible());
    const QImage before = shown.gauge.faceImage();
    shown.gauge.setHeading(90);
    EXPECT_EQ(shown.counter.paints, 1);
    EXPECT_NE(shown.gauge.faceImage(), before);

    // Less than half a degree on from 90, and then a corner colour: neither write causes a paint,
    // so the count stays at 1.
    shown.gauge.setHeading(90.4f);
    shown.gauge.setCornerColor(clRed);
    // The count is checked before the grab below, because grabbing makes the widget paint itself
    // once more.
    EXPECT_EQ(shown.counter.paints, 1);
    // What the widget paints is the face image.
    EXPECT_EQ(shown.gauge.grab().toImage().convertToFormat(QImage::Format_RGB32), shown.gauge.faceImage());
}

// A bearing write repaints only the needle's part of the ADF: the screen must still show the face.
TEST(InstrumentGauge, TheScreenShowsTheFaceAsTheAdfNeedleTurns)
{
    ShownGauge shown(InstrumentKind::Adf);
    shown.gauge.setAdfOverlay(true);
    QWindow* window = shown.gauge.windowHandle();
    // Steps of one degree alternate with wide swings, so the old and new needle areas both overlap
    // and lie far apart.
    for (const int degrees : {10, 11, 95, 96, 250, 3}) {
        shown.gauge.setAdfBearing(static_cast<float>(degrees));
        // Reads the pixels back from the screen instead of asking the widget to paint, so a
        // remnant of the old needle outside the repainted part would show.
        const QImage screen = window->screen()->grabWindow(window->winId()).toImage();
        EXPECT_EQ(screen.convertToFormat(QImage::Format_RGB32), shown.gauge.faceImage()) << degrees;
    }
    // One paint for turning the overlay on and one for each of the six bearings.
    EXPECT_EQ(shown.counter.paints, 7);
}

TEST(InstrumentGauge, APressSetsTheBugAndFiresMoveBeforeDown)
{
    ShownGauge shown(InstrumentKind::HeadingIndicator);
    // The centre of a 175-pixel gauge is near 87, so this point lies due right of it: 90 degrees
    // on a card with heading 0.
    shown.press(Qt::LeftButton, {150, 87});
    EXPECT_EQ(shown.gauge.headingBug(), 90);
    EXPECT_EQ(shown.events, (Events{"move 150,87", "down 150,87"}));

    // Moves keep arriving while the button is held, also outside the gauge.
    shown.drag(Qt::LeftButton, {87, 400});
    // Straight below the centre is 180, however far outside the 175-pixel face the pointer is.
    EXPECT_EQ(shown.gauge.headingBug(), 180);
    shown.release(Qt::LeftButton, {87, 400});
    // With no button held the move still fires its event but no longer sets the bug, which would
    // otherwise go to 270.
    shown.drag(Qt::NoButton, {20, 87});
    EXPECT_EQ(shown.gauge.headingBug(), 180);
    EXPECT_EQ(shown.events, (Events{"move 150,87", "down 150,87", "move 87,400", "up 87,400", "move 20,87"}));
}

TEST(InstrumentGauge, ButtonsThatMoveNothingStillFireTheirEvents)
{
    ShownGauge shown(InstrumentKind::HeadingIndicator);
    shown.gauge.setHeading(30);
    shown.press(Qt::RightButton, {150, 87});
    shown.release(Qt::RightButton, {150, 87});
    EXPECT_EQ(shown.gauge.headingBug(), 0);
    EXPECT_FLOAT_EQ(shown.gauge.heading(), 30);
    EXPECT_EQ(shown.events, (Events{"move 150,87", "down 150,87", "up 150,87"}));

    // A middle press ends a left drag and fires only its own event.
    shown.events.clear();
    shown.press(Qt::LeftButton, {150, 87});
    shown.press(Qt::MiddleButton, {20, 87});
    shown.drag(Qt::LeftButton | Qt::MiddleButton, {87, 150});
    // The bug is the angle on the screen plus the heading: 90 + 30 = 120 from the left press. Had
    // the drag gone on, the point below the centre would have given 180 + 30 = 210.
    EXPECT_EQ(shown.gauge.headingBug(), 120);
    EXPECT_EQ(shown.events, (Events{"move 150,87", "down 150,87", "down 20,87", "move 87,150"}));
}

TEST(InstrumentGauge, TheRightButtonTurnsTheAdfCard)
{
    ShownGauge shown(InstrumentKind::Adf);
    shown.gauge.setMouseRightMovesHeading(true);
    shown.press(Qt::RightButton, {150, 87});
    // The card turns until its north points at the mouse. With north at 90 on the screen, the
    // heading at the top is 360 - 90 = 270.
    EXPECT_FLOAT_EQ(shown.gauge.heading(), 270);
    shown.release(Qt::RightButton, {150, 87});
    shown.drag(Qt::NoButton, {87, 150});
    EXPECT_FLOAT_EQ(shown.gauge.heading(), 270);
}

TEST(InstrumentGauge, DesignSettingsApplyInPropertyOrder)
{
    InstrumentGauge gauge;
    // heading comes before instrument, so it is folded by the heading-indicator rule.
    gauge.applyDesignSettings({.left = 15,
                               .top = 123,
                               .width = 100,
                               .height = 55,
                               .hint = "Left mouse - wind direction",
                               .heading = 270.0f,
                               .headingBugVisible = false,
                               .instrument = InstrumentKind::Wind,
                               .instrumentFlag = NavFlag::To,
                               .windOverlay = true,
                               .windSpeed = -15,
                               .mouseLeftMovesBug = true});
    EXPECT_EQ(gauge.geometry(), QRect(15, 123, 100, 55));
    EXPECT_EQ(gauge.hint(), "Left mouse - wind direction");
    EXPECT_EQ(gauge.core().properties().headingDeg, 270);
    EXPECT_FLOAT_EQ(gauge.heading(), 270);
    EXPECT_EQ(gauge.instrument(), InstrumentKind::Wind);
    EXPECT_EQ(gauge.instrumentFlag(), NavFlag::To);
    EXPECT_FALSE(gauge.headingBugVisible());
    EXPECT_TRUE(gauge.windOverlay());
    // The sign of the design value -15 is dropped.
    EXPECT_EQ(gauge.windSpeed(), 15);
    EXPECT_TRUE(gauge.mouseLeftMovesBug());
    EXPECT_FALSE(gauge.mouseRightMovesHeading());
    // The accepted writes have already laid the face out at the control's size.
    EXPECT_EQ(gauge.faceImage().size(), QSize(100, 55));
    // The face takes the shorter side of the 100 x 55 control.
    EXPECT_EQ(gauge.core().layout().faceSize, 55);
}

} // namespace
