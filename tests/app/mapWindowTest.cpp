// The map window as a student uses it: opened from the menu or with M, beside the main window,
// redrawn each tick while shown, flown with the same keys, looked around with the wheel and the
// right button, the aircraft carried with the left, and the pointer read against the station.
#include <QCheckBox>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "angles.h"
#include "mapView.h"
#include "mapWindow.h"
#include "trainerFixture.h"

namespace {

// Adds to TrainerFixture the ways to reach the map and the changes between its pixels and world
// points. Positions are read from the live view and state at each call, so a test that needs an
// earlier one keeps a copy.
struct MapWindowTest : TrainerFixture {
    // The menu item carries a check mark that a trigger turns over, so the tests call this only
    // while the map is hidden.
    MapWindow* openMap()
    {
        control<QAction>("mapItem")->trigger();
        return control<MapWindow>("mapWindow");
    }
    MapView* view() const { return control<MapView>("mapView"); }
    // Made afresh from the viewport: a copy kept from before a zoom or drag still has the old
    // scale and centre.
    MapProjection projection() const { return view()->viewport().projection(1); }
    QPoint pixelOf(WorldPoint point) const
    {
        const PathPoint pixel = projection().pixelOf(point);
        return {pixel.x, pixel.y};
    }
    // The world point under the middle of the pixel, hence the added half. It can lie up to half a
    // pixel from a point given to pixelOf, so a round trip through both is not exact.
    WorldPoint worldAt(QPoint pixel) const
    {
        return projection().worldAt(static_cast<float>(pixel.x()) + 0.5f, static_cast<float>(pixel.y()) + 0.5f);
    }
    WorldPoint aircraft() const { return {state().aircraftX, state().aircraftY}; }
    // The pointer over the middle of a pixel, no button held.
    void hover(QPoint pixel)
    {
        // The same middle of the pixel that worldAt uses, so the view and the test work from one
        // point.
        const QPointF at = QPointF(pixel) + QPointF(0.5, 0.5);
        QMouseEvent event(QEvent::MouseMove, at, view()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view(), &event);
    }
    // Qt counts wheel turns in eighths of a degree, so 120 is one notch of 15 degrees. The
    // position is passed on without the half pixel that hover adds.
    void wheel(QPoint at, int eighths)
    {
        QWheelEvent event(at, view()->mapToGlobal(at), {}, {0, eighths}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view(), &event);
    }
};

TEST_F(MapWindowTest, OpensFromTheMenuOrWithMAndGoesWithTheMainWindow)
{
    EXPECT_EQ(window->findChild<MapWindow*>("mapWindow"), nullptr) << "made only when first asked for";
    MapWindow* map = openMap();
    EXPECT_TRUE(map->isVisible());
    EXPECT_FALSE(map->isModal());
    EXPECT_EQ(map->windowTitle(), "Quorvane - Map");
    // The test's screen, 800 x 600, has no room beside the main window: the map opens over its
    // world view, under its menu bar and above its instruments, as wide as it would be but lower.
    EXPECT_EQ(map->width(), 480);
    EXPECT_LT(map->height(), 480);
    const QWidget* instruments = control<QWidget>("instrumentPanel");
    // Both edges are turned into screen coordinates, since the map is a window of its own and the
    // panel is a child of the main one.
    EXPECT_LT(map->frameGeometry().bottom(), instruments->mapToGlobal(QPoint(0, 0)).y());
    EXPECT_GE(map->frameGeometry().top(), window->menuBar()->mapToGlobal(QPoint(0, window->menuBar()->height())).y());
    EXPECT_TRUE(control<QAction>("mapItem")->isChecked());

    QTest::keyClick(view(), Qt::Key_M);
    EXPECT_FALSE(map->isVisible());
    EXPECT_FALSE(control<QAction>("mapItem")->isChecked());
    QTest::keyClick(window.get(), Qt::Key_M);
    EXPECT_TRUE(map->isVisible());
    // A size the map would not choose by itself, so finding it again after the close shows that it
    // was remembered.
    map->resize(300, 700);
    map->close();
    EXPECT_FALSE(map->isVisible());
    EXPECT_FALSE(control<QAction>("mapItem")->isChecked());
    openMap();
    EXPECT_EQ(map->size(), QSize(300, 700)) << "shown again as the student left it";

    window->close();
    EXPECT_FALSE(map->isVisible());
}

TEST_F(MapWindowTest, RedrawnOnEveryTickThatChangesWhatItShowsAndNotAtAllWhileHidden)
{
    openMap();
    tick();
    // A QImage's cache key changes when the image is drawn on or replaced, so an equal key shows
    // that no redraw took place, which equal pixels would not.
    const qint64 atRest = view()->image().cacheKey();
    // The airspeed is still 0, so time passes and nothing on the map moves.
    tick(1000);
    tick(1000);
    EXPECT_EQ(view()->image().cacheKey(), atRest) << "nothing it shows has changed";
    control<QScrollBar>("speedBar")->setValue(-300);
    tick();
    // A deep copy, so that later drawing on the view's image cannot alter what it is compared
    // with.
    const QImage before = view()->image().copy();
    tick(1000);
    EXPECT_NE(view()->image(), before) << "the aircraft moved on the map";

    QTest::keyClick(view(), Qt::Key_M);
    const qint64 hidden = view()->image().cacheKey();
    // The aircraft still flies at 300 knots, so there would be something to redraw if hidden maps
    // were redrawn.
    for (int i = 0; i < 20; ++i)
        tick(1000);
    EXPECT_EQ(view()->image().cacheKey(), hidden);
}

// The map repaints only the parts of it that changed: after every tick the window must show what
// a repaint of the whole map shows, through a flight, the track, the wind and the station changed.
TEST_F(MapWindowTest, TheWindowShowsWhatAWholeRepaintShows)
{
    MapWindow* map = openMap();
    // The window's pixels as they stand on the screen, with whatever the partial repaints have
    // left there.
    const auto onScreen = [map] {
        QWindow* shown = map->windowHandle();
        return shown->screen()->grabWindow(shown->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    // grab() renders the whole window afresh, whatever parts were marked as changed. Both pictures
    // are brought to one format, so that only their colours can differ.
    const auto wholeRepaint = [map] { return map->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    control<QScrollBar>("speedBar")->setValue(-400);
    control<QCheckBox>("trackCheck")->setChecked(true);
    control<QToolButton>("turnRightButton")->click();
    struct Step {
        const char* what;
        std::function<void(MapWindowTest&)> change;
    };
    // Each step builds on those before it: the aircraft goes on flying, and the wind set in the
    // second step still blows in the last.
    const Step steps[] = {
        {"flying", [](MapWindowTest&) {}},
        {"the wind", [](MapWindowTest& t) { t.control<QScrollBar>("windSpeedBar")->setValue(-40); }},
        {"straight on", [](MapWindowTest& t) { t.control<QToolButton>("straightButton")->click(); }},
        {"station 2", [](MapWindowTest& t) { t.control<QAction>("station2Item")->trigger(); }},
        {"the track cleared", [](MapWindowTest& t) { t.control<QPushButton>("clearTrackButton")->click(); }},
    };
    for (const Step& step : steps) {
        step.change(*this);
        for (int i = 0; i < 12; ++i) {
            // Every third tick is a whole second and moves the aircraft far; the others move it
            // little, so old and new drawing overlap.
            tick(i % 3 == 0 ? 1000 : 50);
            // Repaints wait in the event queue, so without this the screen would still show the
            // previous tick.
            QApplication::processEvents();
            ASSERT_EQ(onScreen(), wholeRepaint()) << step.what << ", tick " << i;
        }
    }
}

TEST_F(MapWindowTest, FlightKeysInTheMapFlyAsInTheMainWindow)
{
    MapWindow* map = openMap();
    // Sent without the keypad modifier and the next key with it: the digits fly either way.
    QTest::keyClick(view(), Qt::Key_8);
    QTest::keyClick(view(), Qt::Key_6, Qt::KeypadModifier);
    EXPECT_FLOAT_EQ(state().airspeed, 60);
    EXPECT_EQ(state().turnRateNumber, 1);
    EXPECT_EQ(control<QLabel>("airspeedReadout")->text(), "60 kts");
    // Pressed in the check box, not in the map, to show that a focused control does not keep a
    // flight key to itself.
    QTest::keyClick(control<QCheckBox>("followCheck"), Qt::Key_P);
    EXPECT_TRUE(state().paused);
    // Lifts the pause again.
    QTest::keyClick(view(), Qt::Key_P);

    QTest::keyClick(view(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(map->isVisible()) << "Alt+F4 closes the window it is pressed in";
    EXPECT_TRUE(window->isVisible());
    openMap();
    // Unlike Alt+F4 above, this closes the main window, and the map goes with it.
    QTest::keyClick(view(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(map->isVisible());
}

TEST_F(MapWindowTest, ALeftDragOnTheAircraftCarriesItAndTheFlightModelHolds)
{
    openMap();
    control<QScrollBar>("speedBar")->setValue(-300);
    tick();
    // A little beside the aircraft's own pixel. It must move by as much as the pointer does and
    // not jump to the pointer, which would add these 3 and 2 pixels to the distances below.
    const QPoint grab = pixelOf(aircraft()) + QPoint(3, -2);
    const WorldPoint start = aircraft();
    QTest::mousePress(view(), Qt::LeftButton, {}, grab);
    QTest::mouseMove(view(), grab + QPoint(40, 30));
    EXPECT_TRUE(state().dragging);
    const float pixelsPerUnit = projection().pixelsPerUnit;
    // Right is east (-x), down is south (-y).
    EXPECT_NEAR(state().aircraftX, start.x - 40 / pixelsPerUnit, 0.01f);
    EXPECT_NEAR(state().aircraftY, start.y - 30 / pixelsPerUnit, 0.01f);
    const WorldPoint carried = aircraft();
    // At 300 knots a second's flight would show, were the flight model not held.
    tick(1000);
    EXPECT_EQ(aircraft(), carried) << "the flight model holds during the drag";
    QTest::mouseRelease(view(), Qt::LeftButton, {}, grab + QPoint(40, 30));
    EXPECT_FALSE(state().dragging);
    // Once the button is up the aircraft flies on from where it was put down.
    tick(1000);
    EXPECT_NE(aircraft(), carried);
}

TEST_F(MapWindowTest, ALeftClickAwayFromTheAircraftDoesNothing)
{
    openMap();
    // 60 pixels off both ways, well clear of the aircraft.
    const QPoint away = pixelOf(aircraft()) + QPoint(60, 60);
    const WorldPoint start = aircraft();
    const WorldPoint centre = view()->viewport().centre();
    QTest::mousePress(view(), Qt::LeftButton, {}, away);
    QTest::mouseMove(view(), away + QPoint(30, 10));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, away + QPoint(30, 10));
    EXPECT_EQ(aircraft(), start);
    EXPECT_FALSE(state().dragging);
    // The left button does not move the map either; that is left to the other two buttons.
    EXPECT_EQ(view()->viewport().centre(), centre);
}

TEST_F(MapWindowTest, TheRightOrMiddleButtonDragsTheMapAndEndsFollowing)
{
    openMap();
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        // Each round needs this anew, because the drag in the round before ended following.
        // Checking it centres the map on the aircraft at once, without a tick.
        control<QCheckBox>("followCheck")->setChecked(true);
        EXPECT_EQ(view()->viewport().centre(), aircraft());
        const QPoint from(100, 120);
        const WorldPoint grabbed = worldAt(from);
        QTest::mousePress(view(), button, {}, from);
        QTest::mouseMove(view(), from + QPoint(25, -15));
        QTest::mouseRelease(view(), button, {}, from + QPoint(25, -15));
        // The world point taken hold of must now lie under the pointer's new place: the map moves
        // exactly as far as the hand.
        const WorldPoint now = worldAt(from + QPoint(25, -15));
        EXPECT_NEAR(now.x, grabbed.x, 0.01f);
        EXPECT_NEAR(now.y, grabbed.y, 0.01f);
        EXPECT_FALSE(control<QCheckBox>("followCheck")->isChecked());
        EXPECT_EQ(aircraft().x, 80) << "the aircraft stays where it is";
    }
}

TEST_F(MapWindowTest, TheWheelZoomsAboutThePointer)
{
    openMap();
    const QPoint at(150, 90);
    const float scale = projection().pixelsPerUnit;
    // Taken at the exact position, without worldAt's half pixel, because that is the position
    // wheel() sends.
    const WorldPoint under = projection().worldAt(150, 90);
    wheel(at, 120);
    // One notch multiplies the scale by 1.25, and the notch back divides by it, so the scale
    // returns to where it began.
    EXPECT_FLOAT_EQ(projection().pixelsPerUnit, scale * 1.25f);
    const WorldPoint after = projection().worldAt(150, 90);
    EXPECT_NEAR(after.x, under.x, 0.01f);
    EXPECT_NEAR(after.y, under.y, 0.01f);
    wheel(at, -120);
    EXPECT_FLOAT_EQ(projection().pixelsPerUnit, scale);
}

TEST_F(MapWindowTest, FollowKeepsTheAircraftCentredAndFitShowsTheWholeTrack)
{
    openMap();
    control<QCheckBox>("followCheck")->setChecked(true);
    control<QScrollBar>("speedBar")->setValue(-600);
    control<QCheckBox>("trackCheck")->setChecked(true);
    // 600 knots is a sixth of a mile a second, so 120 seconds make 20 miles.
    for (int second = 0; second < 120; ++second) {
        tick(1000);
        // Compared exactly: the centre is the aircraft's own position, not one close to it.
        ASSERT_EQ(view()->viewport().centre(), aircraft());
    }
    // Twenty miles south of the grid by now; fitting shows the grid and the whole track.
    control<QCheckBox>("followCheck")->setChecked(false);
    control<QPushButton>("fitButton")->click();
    const MapProjection fitted = projection();
    const auto onMap = [&](float x, float y) {
        const PathPoint pixel = fitted.pixelOf(x, y);
        return pixel.x >= 0 && pixel.x < fitted.width && pixel.y >= 0 && pixel.y < fitted.height;
    };
    EXPECT_TRUE(onMap(-500, -500));
    EXPECT_TRUE(onMap(1000, 1000));
    bool allOnMap = true;
    // The trail keeps the map's y in its z. The result is gathered in one flag, so a bad fit fails
    // once and not for every point of the track.
    world().segmentLists.trail().forEachPoint(
        0, [&](TrailPoint point) { allOnMap = allOnMap && onMap(point.x, point.z); });
    EXPECT_TRUE(allOnMap);
}

// The readout against the navigation formulas: the bearing from the point to the station, the
// radial from the station to the point, the distance in miles.
QString expectedReadout(WorldPoint point, WorldPoint station, const char* name)
{
    // The way from the point to the station. World x grows to the west, so its difference is
    // negated to give east.
    const double east = -(static_cast<double>(station.x) - point.x);
    const double north = static_cast<double>(station.y) - point.y;
    const auto compass = [](double degrees) {
        // 720 is added before the remainder, which would otherwise be negative for a western
        // bearing: -90 becomes 630 and then 270. North is written 360, not 000.
        int whole = static_cast<int>(std::lround(std::fmod(degrees + 720, 360)));
        return QString("%1\u00b0").arg(whole == 0 ? 360 : whole, 3, 10, QChar('0'));
    };
    // With east given first, the angle runs clockwise from north as on a compass. From a point two
    // miles east of the station the way is due west: QDM 270, QDR 090 and 2.0 NM.
    const double qdm = std::atan2(east, north) * 180 / 3.14159265358979;
    return QString("%1:  QDM %2   QDR %3   %4 NM")
        .arg(name, compass(qdm), compass(qdm + 180), QString::number(std::hypot(east, north) / 160, 'f', 1));
}

TEST_F(MapWindowTest, HoveringReadsTheBearingRadialAndDistanceToTheSelectedStation)
{
    openMap();
    control<QAction>("station2Item")->trigger();
    const WorldPoint station{450, 450};
    struct Case {
        const char* name;
        WorldPoint offset; // from the station, in world units
    };
    // Negative x is east. The radial 120 case goes 277 units east and 160 south, an angle of 120
    // degrees from north and about 320 units, or 2.0 miles.
    const Case cases[] = {
        {"a mile north", {0, 160}},      {"two miles east", {-320, 0}},  {"south-west", {300, -300}},
        {"on radial 120", {-277, -160}}, {"three miles west", {480, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint pixel = pixelOf({station.x + c.offset.x, station.y + c.offset.y});
        hover(pixel);
        // Worked out from the world point under the pixel, not from the offset, because going to a
        // whole pixel moves the point a little and could change the last digit.
        EXPECT_EQ(control<QLabel>("mapStatus")->text(), expectedReadout(worldAt(pixel), station, "Station 2"));
    }
    QEvent leave(QEvent::Leave);
    // With the pointer gone there is nothing to read, and the line returns to its hint.
    QApplication::sendEvent(view(), &leave);
    EXPECT_TRUE(control<QLabel>("mapStatus")->text().startsWith("Wheel"));
}

TEST_F(MapWindowTest, TheStatusLineGivesTheDmeGroundspeedAndTimeToTheStation)
{
    openMap();
    // Straight below station 1, which lies at 150, 150, so heading 0 leads directly to it. 800
    // units at 160 to the mile are the five miles.
    state().aircraftX = 150;
    state().aircraftY = 150 - 800; // five miles south of station 1, heading for it
    state().heading = 0;
    control<QScrollBar>("speedBar")->setValue(-120);
    for (int i = 0; i < 60; ++i)
        tick();
    // Miles left divided by 120 knots, in seconds: half a minute a mile, so 4.9 miles take 147 s,
    // shown as 02:27.
    const int seconds = static_cast<int>(std::lround(state().stationDistance / state().speedScale / 120 * 3600));
    EXPECT_EQ(control<QLabel>("dmeStatus")->text(),
              QString("DME %1 NM   GS 120 kt   %2:%3")
                  .arg(state().stationDistance / state().speedScale, 0, 'f', 1)
                  .arg(seconds / 60, 2, 10, QChar('0'))
                  .arg(seconds % 60, 2, 10, QChar('0')));
    // Turned about, the aircraft flies away from the station, so there is no time to reach it and
    // dashes stand in its place.
    state().heading = 180;
    for (int i = 0; i < 100; ++i)
        tick();
    EXPECT_TRUE(control<QLabel>("dmeStatus")->text().endsWith("GS 120 kt   --:--"));
}

} // namespace
