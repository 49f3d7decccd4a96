/*
 * Checks that a drag over the world image moves the aircraft by the pixels dragged times factors
 * that follow the zoom bar and the view tab, and that flight stops while the drag lasts. The first
 * two tests send hand-made mouse events straight to the image, which allows odd sequences such as
 * a release without a press; the last goes through QTest. Results are read from the shared
 * simulation state directly after each event.
 */
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "trainerFixture.h"

namespace {

// The world image's own mouse events, delivered whatever the buttons, as the window system would
// send them to a widget that is dragged.
struct DragPositioning : TrainerFixture {
    // sendEvent() delivers at once, so the event can live on the stack and the state can be read
    // on return. A move has no button of its own, only those held, and a release no longer counts
    // its button as held.
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        ImageView* image = control<ImageView>("worldImage");
        QMouseEvent event(type, at, image->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(image, &event);
    }
    void press(QPoint at) { send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void move(QPoint at, Qt::MouseButtons held) { send(QEvent::MouseMove, at, Qt::NoButton, held); }
    void release(QPoint at) { send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
};

} // namespace

TEST_F(DragPositioning, FactorsFollowTheZoomAndTheView)
{
    // The expected position is pixels times factor: at zoom 350, 10 pixels across give 10 x 2 = 20
    // and 4 down give 4 x 3.5 = 14.
    struct Case {
        const char* name;
        int zoom, tab;
        float heading, course;
        int dx, dy;
        float expectX, expectY;
    };
    // The factors themselves are the simulation's (tests/sim); here the zoom bar and the view tab
    // reach the drag.
    const Case cases[] = {
        {"distance 350: k 2, vertical 3.5", 350, 0, 0, 0, 10, 4, 20, 14},
        {"distance 10000: k 54, vertical 100", 10000, 0, 0, 0, 1, 1, 54, 100},
        {"Navaid view reversed along the course", 350, 2, 0, 90, 10, 0, 0, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control<QScrollBar>("zoomBar")->setValue(c.zoom);
        control<QTabBar>("viewTabs")->setCurrentIndex(c.tab);
        state().heading = c.heading;
        state().obsCourse = c.course;
        // The cases share one fixture, so each starts from the origin and the final position is
        // the drag's own displacement.
        state().aircraftX = 0;
        state().aircraftY = 0;
        press({100, 100});
        move({100 + c.dx, 100 + c.dy}, Qt::LeftButton);
        release({100 + c.dx, 100 + c.dy});
        EXPECT_NEAR(state().aircraftX, c.expectX, 1e-3);
        EXPECT_NEAR(state().aircraftY, c.expectY, 1e-3);
    }
}

TEST_F(DragPositioning, PressWithoutMoveChangesNothing)
{
    press({10, 10});
    EXPECT_FALSE(state().dragging);
    release({10, 10});
    release({10, 10}); // a release with no press
    move({50, 50}, Qt::NoButton);
    EXPECT_FLOAT_EQ(state().aircraftX, 80);
    EXPECT_FLOAT_EQ(state().aircraftY, 900);
    EXPECT_FALSE(state().dragging);
}

TEST_F(DragPositioning, AnyButtonDragsAndTheFlightModelWaits)
{
    state().heading = 0;
    control<QScrollBar>("speedBar")->setValue(-360);
    control<QCheckBox>("trackCheck")->setChecked(true);
    tick(1000);
    ASSERT_EQ(world().segmentLists.nodeCount(trailList), 2);
    const float sampledY = state().aircraftY;

    QTest::mousePress(control<ImageView>("worldImage"), Qt::RightButton, {}, {100, 100});
    // 40 pixels times the vertical factor of 3.5.
    QTest::mouseMove(control<ImageView>("worldImage"), {100, 140}); // 40 pixels down: 140 units north
    EXPECT_TRUE(state().dragging);
    const float draggedY = state().aircraftY;
    EXPECT_NEAR(draggedY, sampledY + 140, 1e-3);
    // Five seconds of flight at 16 units a second would add 80 units if the model did not wait.
    tick(5000);
    EXPECT_FLOAT_EQ(state().aircraftY, draggedY);
    EXPECT_EQ(control<QLabel>("clockReadout")->text(), "00:00:01");
    EXPECT_EQ(world().segmentLists.nodeCount(trailList), 2);
    QTest::mouseRelease(control<ImageView>("worldImage"), Qt::RightButton, {}, {3000, -500}); // let go outside
    EXPECT_FALSE(state().dragging);

    tick(1000);
    // The five seconds spent dragging are not made up afterwards: the step is 1 s, so the trail
    // ends 16 units past the drop point, not 96.
    EXPECT_FLOAT_EQ(time().stepSeconds, 1);
    const TrailPoints& trail = world().segmentLists.trail();
    ASSERT_EQ(trail.segmentCount(), 3);
    EXPECT_FLOAT_EQ(trail.point(1).z, sampledY); // where the joining segment starts
    EXPECT_NEAR(trail.last().z, draggedY + 16, 1e-3);
}
