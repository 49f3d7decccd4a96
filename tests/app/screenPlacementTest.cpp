#include <gtest/gtest.h>

#include "exercisePanel.h"
#include "mapWindow.h"
#include "screenPlacement.h"

namespace {

TEST(ScreenPlacement, CentredWhereItFitsElseAtTheAreasNearEdge)
{
    struct Case {
        const char* name;
        QSize frame;
        QRect room;
        QPoint place;
    };
    const Case cases[] = {
        {"fits", {640, 480}, {0, 0, 1920, 1080}, {640, 300}},
        {"fits beside a panel", {640, 480}, {0, 30, 1920, 1050}, {640, 315}},
        {"too wide", {941, 674}, {0, 0, 800, 600}, {0, 0}},
        {"too tall only", {600, 700}, {0, 0, 1000, 600}, {200, 0}},
        {"too big on a second screen", {941, 674}, {1920, 40, 800, 560}, {1920, 40}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(centredOnScreen(c.frame, c.room), c.place) << c.name;
}

TEST(ScreenPlacement, WindowsBesideTheMainOneStayOnASmallScreen)
{
    const QRect small(0, 0, 800, 600);
    const QRect mainFrame(0, 0, 941, 674); // larger than the screen
    const QPoint panel = exercisePanelPlace(mainFrame, {360, 150}, small);
    EXPECT_GE(panel.x(), 0);
    EXPECT_GE(panel.y(), 0);
    const SideBySide map = placeBeside(mainFrame, {490, 510}, small);
    EXPECT_GE(map.beside.x(), 0);
    EXPECT_GE(map.beside.y(), 0);
    EXPECT_LE(map.beside.x() + 490, 800);
}

} // namespace
