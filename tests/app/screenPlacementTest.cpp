/*
 * Checks where the trainer's windows are put on a screen, using plain rectangles, so no window is
 * opened. trainerAt() turns a frame into the rows the placement functions need, and tables of
 * cases hold the expected corners and sizes. The expected places leave a gap of 8 pixels between
 * neighbouring windows. The last test chains the functions as an opening trainer would: the main
 * window is centred, then the panel and the map are placed by it.
 */
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

#include "mapWindow.h"
#include "screenPlacement.h"

// Read in a failure's message; found by the type's namespace.
void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << "(" << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height() << ")";
}
void PrintTo(const QPoint& point, std::ostream* out) { *out << "(" << point.x() << ", " << point.y() << ")"; }

namespace {

// The trainer's main window as a window manager frames it: a title bar and the menu bar above
// the world view, the instrument panel along the bottom.
constexpr int titleAndMenu = 47;
constexpr int instrumentsHigh = 205;
// QRect's bottom() is the last row inside, hence the ones added and taken away. A frame at 60 and
// 480 high has its menu end at row 106 and its instruments begin at 335, leaving rows 107 to 334,
// 228 in all, for the view.
MainWindowRows trainerAt(const QRect& frame)
{
    return {frame, frame.top() + titleAndMenu - 1, frame.bottom() + 1 - instrumentsHigh};
}

// The main window's frame at its design size.
constexpr QSize mainFrame{637, 480};
constexpr QSize panelFrame{370, 160};
constexpr QSize mapFrame{490, 510};
// The view's 228 rows can hold this height, so a map laid over the view can shrink to fit between
// the menu and the instruments.
constexpr QSize smallestMap{242, 205};

// Built from two corners, both inside the rectangle, so menuBottom itself belongs to the menu.
QRect menuRows(const MainWindowRows& main)
{
    return QRect(main.frame.topLeft(), QPoint(main.frame.right(), main.menuBottom));
}

QRect instrumentRows(const MainWindowRows& main)
{
    return QRect(QPoint(main.frame.left(), main.instrumentsTop), main.frame.bottomRight());
}

TEST(ScreenPlacement, CentredWhereItFitsElseAtTheAreasNearEdge)
{
    struct Case {
        const char* name;
        QSize frame;
        QRect room;
        QPoint place;
    };
    // Each direction is settled by itself. Beside the panel the top is 30 + (1050 - 480) / 2 =
    // 315. A frame 700 high in 600 rows starts at the room's top but is still centred across, at
    // (1000 - 600) / 2 = 200.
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

TEST(ScreenPlacement, ASmallWindowGoesUnderTheMainWindowElseOverElseBesideElseOverTheView)
{
    struct Case {
        const char* name;
        QRect screen;
        QRect main;
        QRect panel;
    };
    const QRect wide(0, 0, 1920, 1080);
    // Under a main window ending at 600 the panel starts at 608; over one starting at 500 it
    // starts at 500 - 8 - 160 = 332. To the left it is at 600 - 8 - 370 = 222. In the last case
    // only 150 - 47 = 103 rows remain below the menu, so the panel is cut to that height.
    const Case cases[] = {
        {"under", wide, {100, 100, 700, 500}, {100, 608, 370, 160}},
        {"over", wide, {100, 500, 700, 500}, {100, 332, 370, 160}},
        {"left, level with its top", wide, {600, 50, 700, 1000}, {222, 50, 370, 160}},
        {"right", wide, {100, 50, 1400, 1000}, {1508, 50, 370, 160}},
        {"over the view, under the menu", wide, {100, 50, 1700, 1000}, {100, 97, 370, 160}},
        {"800 x 600", {0, 0, 800, 600}, {81, 60, 637, 480}, {81, 107, 370, 160}},
        {"800 x 600 at scale 2, the main window larger", {0, 0, 400, 300}, {0, 0, 637, 480}, {0, 47, 370, 160}},
        {"no room under the menu for the whole panel", {0, 0, 400, 150}, {0, 0, 637, 480}, {30, 47, 370, 103}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeByMainWindow(trainerAt(c.main), panelFrame, panelFrame, c.screen, smallWindowSides), c.panel)
            << c.name;
}

TEST(ScreenPlacement, TheMapGoesBesideTheMainWindowElseWhereItShowsMostAndSmallerWhereItMust)
{
    struct Case {
        const char* name;
        QRect screen;
        QRect main;
        // Equal to the main window's own corner unless it has to shift to make room for the map.
        QPoint mainMoved;
        QRect map;
    };
    const QRect wide(0, 0, 1920, 1080);
    // In the third case the map would end at 300 + 1200 + 8 + 490 = 1998, 78 past the screen, so
    // the main window moves from 300 to 222. Where neither side has room, the map starts at 608
    // and keeps 1080 - 608 = 472 of its 510 rows. Over the view it is cut to 228 rows.
    const Case cases[] = {
        {"room on the right", wide, {100, 200, 700, 500}, {100, 200}, {808, 200, 490, 510}},
        {"room only on the left", wide, {1200, 100, 700, 500}, {1200, 100}, {702, 100, 490, 510}},
        {"room for both only with the main window moved left",
         wide,
         {300, 100, 1200, 500},
         {222, 100},
         {1430, 100, 490, 510}},
        {"room on neither side: under it, cut", wide, {400, 100, 1500, 500}, {400, 100}, {400, 608, 490, 472}},
        {"low on the screen", wide, {100, 900, 700, 170}, {100, 900}, {808, 570, 490, 510}},
        {"above the screen's top", wide, {100, -50, 700, 500}, {100, -50}, {808, 0, 490, 510}},
        {"800 x 600: over the view, smaller", {0, 0, 800, 600}, {81, 60, 637, 480}, {81, 60}, {81, 107, 490, 228}},
        {"800 x 600 at scale 1.5", {0, 0, 533, 400}, {0, 0, 637, 480}, {0, 0}, {0, 47, 490, 228}},
        {"800 x 600 at scale 2", {0, 0, 400, 300}, {0, 0, 637, 480}, {0, 0}, {0, 47, 400, 228}},
    };
    for (const Case& c : cases) {
        const MapPlaces places = mapPlaces(trainerAt(c.main), mapFrame, smallestMap, c.screen);
        EXPECT_EQ(places.main, c.mainMoved) << c.name;
        EXPECT_EQ(places.map, c.map) << c.name;
    }
}

TEST(ScreenPlacement, AWindowGoesClearOfTheTrainersOtherWindows)
{
    struct Case {
        const char* name;
        QRect screen;
        QRect main;
        QRect other;
        QRect map;
    };
    // Another window pushes the map on by its width and the gap: 808 + 370 + 8 = 1186. Beside the
    // dialog it starts at 81 + 462 + 8 = 551, and the 249 columns left still exceed the smallest
    // width of 242.
    const Case cases[] = {
        {"beside the main window, beyond another",
         {0, 0, 1920, 1080},
         {100, 100, 700, 500},
         {808, 100, 370, 160},
         {1186, 100, 490, 510}},
        {"800 x 600: beside the drill's dialog over the view",
         {0, 0, 800, 600},
         {81, 60, 637, 480},
         {81, 107, 462, 240},
         {551, 107, 249, 228}},
        {"the other window out of the way",
         {0, 0, 800, 600},
         {81, 60, 637, 480},
         {0, 560, 300, 40},
         {81, 107, 490, 228}},
    };
    for (const Case& c : cases) {
        const QRect taken[] = {c.other};
        EXPECT_EQ(mapPlaces(trainerAt(c.main), mapFrame, smallestMap, c.screen, taken).map, c.map) << c.name;
    }
}

TEST(ScreenPlacement, AKeptPlaceComesBackOnTheScreenItOverlapsMostOrNotAtAll)
{
    struct Case {
        const char* name;
        QRect place;
        // Empty when the place overlaps no screen at all.
        std::optional<QRect> kept;
    };
    // Side by side, the second lower and with a panel along its top.
    const QRect screens[] = {{0, 0, 1920, 1080}, {1920, 100, 1280, 924}};
    // The second screen covers columns 1920 to 3199 and rows 100 to 1023. A place at 1800 has 120
    // columns on the first screen and 517 on the second, so it moves to 1920. One at 3000 is
    // pulled back to 3200 - 637 = 2563. The last case spans rows 0 to 89, all above the second
    // screen, so nothing is kept.
    const Case cases[] = {
        {"whole on the first", {100, 50, 637, 480}, QRect(100, 50, 637, 480)},
        {"whole on the second", {2000, 300, 637, 480}, QRect(2000, 300, 637, 480)},
        {"over the right edge of the second", {3000, 300, 637, 480}, QRect(2563, 300, 637, 480)},
        {"above the first", {100, -200, 637, 480}, QRect(100, 0, 637, 480)},
        {"across both, mostly on the second", {1800, 300, 637, 480}, QRect(1920, 300, 637, 480)},
        {"over the second's panel", {2000, 50, 637, 480}, QRect(2000, 100, 637, 480)},
        {"larger than the second", {2000, 200, 1500, 1000}, QRect(1920, 100, 1280, 924)},
        {"on a screen that is gone, to the right", {3300, 300, 637, 480}, std::nullopt},
        {"left of every screen", {-700, 300, 637, 480}, std::nullopt},
        {"beside the first, where the second does not reach", {1920, 0, 300, 90}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keptOnScreens(c.place, screens), c.kept) << c.name;
}

// On every screen, with the main window where it opens: each window whole on the screen, and
// neither over the main window's menu nor over its instruments where the screen shows them.
TEST(ScreenPlacement, OnEveryScreenSizeTheWindowsLeaveTheMenuAndTheInstrumentsInSight)
{
    const QSize screens[] = {{1920, 1080}, {1280, 1024}, {1024, 768}, {800, 600}, {533, 400}, {400, 300}};
    for (const QSize size : screens) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        const QRect screen({0, 0}, size);
        const MainWindowRows main = trainerAt({centredOnScreen(mainFrame, screen), mainFrame});
        const QRect panel = placeByMainWindow(main, panelFrame, panelFrame, screen, smallWindowSides);
        const MapPlaces places = mapPlaces(main, mapFrame, smallestMap, screen);
        // Placing the map may have shifted the main window, so the map is judged against the rows
        // at the new place, the panel against those at the old.
        const MainWindowRows moved = trainerAt({places.main, mainFrame});
        for (const auto& [name, frame, rows] :
             {std::tuple("panel", panel, main), std::tuple("map", places.map, moved)}) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(screen.contains(frame));
            EXPECT_FALSE(frame.intersects(menuRows(rows)));
            // Only the instruments in sight count. At 400 x 300 they begin at row 275 and run past
            // the screen's end, so rows 275 to 299 are the ones to leave free.
            EXPECT_FALSE(frame.intersects(instrumentRows(rows) & screen));
        }
        EXPECT_GE(places.map.width(), smallestMap.width());
        EXPECT_GE(places.map.height(), smallestMap.height());
    }
}

} // namespace
