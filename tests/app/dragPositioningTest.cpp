#include <QTest>
#include <gtest/gtest.h>

#include "imageView.h"
#include "trainerFixture.h"

using DragPositioning = TrainerFixture;

TEST_F(DragPositioning, FactorsFollowTheZoomAndTheView)
{
    struct Case {
        const char* name;
        int zoom, tab;
        float heading, course;
        int dx, dy;
        float expectX, expectY;
    };
    const Case cases[] = {
        {"distance 350: k 2, vertical 3.5", 350, 0, 0, 0, 10, 4, 20, 14},
        {"below 93 horizontal does nothing", 90, 0, 0, 0, 10, 0, 0, 0},
        {"below 93 vertical still moves", 90, 0, 0, 0, 0, 10, 0, 9},
        {"distance 10000: k 54, vertical 100", 10000, 0, 0, 0, 1, 1, 54, 100},
        {"heading 90 turns the axes", 350, 1, 90, 0, 10, 0, 0, 20},
        {"Navaid view reversed along the course", 350, 2, 0, 90, 10, 0, 0, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->zoomBar->setValue(c.zoom);
        form->TabSet1->setCurrentIndex(c.tab);
        form->state.heading = c.heading;
        form->state.obsCourse = c.course;
        form->state.aircraftX = 0;
        form->state.aircraftY = 0;
        form->worldImgMouseDown(100, 100);
        form->worldImgMouseMove(100 + c.dx, 100 + c.dy);
        form->worldImgMouseUp();
        EXPECT_NEAR(form->state.aircraftX, c.expectX, 1e-3);
        EXPECT_NEAR(form->state.aircraftY, c.expectY, 1e-3);
    }
}

TEST_F(DragPositioning, PressWithoutMoveChangesNothing)
{
    form->worldImgMouseDown(10, 10);
    EXPECT_FALSE(form->state.dragging);
    form->worldImgMouseUp();
    form->worldImgMouseUp(); // a release with no press
    form->worldImgMouseMove(50, 50);
    EXPECT_FLOAT_EQ(form->state.aircraftX, 80);
    EXPECT_FLOAT_EQ(form->state.aircraftY, 900);
    EXPECT_FALSE(form->state.dragging);
}

TEST_F(DragPositioning, AnyButtonDragsAndTheFlightModelWaits)
{
    form->state.heading = 0;
    form->ScrollBar1->setValue(-360);
    form->trailChk->setChecked(true);
    tick(1000);
    ASSERT_EQ(form->world.segmentLists.nodeCount(trailList), 2);
    const float sampledY = form->state.aircraftY;

    QTest::mousePress(form->worldImg, Qt::RightButton, {}, {100, 100});
    QTest::mouseMove(form->worldImg, {100, 140}); // 40 pixels down: 140 units north
    EXPECT_TRUE(form->state.dragging);
    const float draggedY = form->state.aircraftY;
    EXPECT_NEAR(draggedY, sampledY + 140, 1e-3);
    tick(5000);
    EXPECT_FLOAT_EQ(form->state.aircraftY, draggedY);
    EXPECT_EQ(form->clkPnl->text(), "00:00:01");
    EXPECT_EQ(form->world.segmentLists.nodeCount(trailList), 2);
    QTest::mouseRelease(form->worldImg, Qt::RightButton, {}, {3000, -500}); // let go outside
    EXPECT_FALSE(form->state.dragging);

    tick(1000);
    EXPECT_FLOAT_EQ(form->time.stepSeconds, 1);
    const Segment& joined = *form->world.segmentLists[trailList].tail;
    EXPECT_FLOAT_EQ(joined.worldZ1, sampledY);
    EXPECT_NEAR(joined.worldZ2, draggedY + 16, 1e-3);
}
