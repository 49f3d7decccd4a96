/*
 * Checks a running trainer window for agreement between its simulation state, its controls and its
 * drawn world. The constructor looks the controls up once, and each later call reads them afresh
 * against the current state. Segment lists are checked through their stored screen points, while
 * the trail has to be drawn onto a recording canvas first and its lines checked there.
 */
#include "stateChecks.h"

#include <cmath>

#include "readouts.h"
#include "recordingCanvas.h"
#include "trainerFixture.h"

namespace {

void expectFinite(std::initializer_list<double> values, const char* what)
{
    // isfinite is false for NaN as well as for both infinities, and every bad value in the list is
    // reported, not just the first.
    for (double value : values)
        EXPECT_TRUE(std::isfinite(value)) << what << " holds " << value;
}

void expectFiniteCamera(const CameraState& c, const char* what)
{
    expectFinite({c.focusX, c.focusY, c.focusZ, c.pitchRadians, c.rollRadians, c.yawRadians, c.viewPitch,
                  c.pitchSetting, c.viewDistance, c.viewYaw, c.screenCentreX, c.screenCentreY, c.horizontalDistance,
                  c.eyeToFocusX, c.eyeToFocusY, c.eyeToFocusZ},
                 what);
}

// The ASSERT macros leave only this function, so a point outside in one list does not keep the
// others from being checked.
void expectSegmentsInside(const WorldView& world, int list)
{
    const ClipRectangle& clip = world.clip;
    for (const Segment* s = world.segmentLists[list].head; s != nullptr; s = s->next) {
        if (!s->onScreen)
            continue;
        for (int x : {s->screenX1, s->screenX2})
            ASSERT_TRUE(x >= clip.clipLeft && x <= clip.clipRight) << "list " << list << " x " << x;
        for (int y : {s->screenY1, s->screenY2})
            ASSERT_TRUE(y >= clip.clipTop && y <= clip.clipBottom) << "list " << list << " y " << y;
    }
}

// The trail keeps no screen points: its lines are taken as it draws them.
void expectTrailInside(WorldView& world)
{
    const TrailPoints& trail = world.segmentLists.trail();
    // The points are tested before drawing, so a NaN is reported as such and not only through the
    // lines it leads to.
    trail.forEachPoint(0, [](TrailPoint point) { expectFinite({point.x, point.z}, "trail"); });
    RecordingCanvas canvas;
    drawTrail(world, canvas);
    const ClipRectangle& clip = world.clip;
    for (const RecordedLine& line : canvas.lines())
        for (const PenPosition& end : {line.from, line.to}) {
            // The bounds are inclusive: an end exactly on the clip rectangle's edge passes.
            ASSERT_TRUE(end.x >= clip.clipLeft && end.x <= clip.clipRight) << "trail x " << end.x;
            ASSERT_TRUE(end.y >= clip.clipTop && end.y <= clip.clipBottom) << "trail y " << end.y;
        }
}

} // namespace

// controlOf throws when a name is not found, so none of these pointers is null. They belong to the
// window, which must outlive this object.
TrainerChecks::TrainerChecks(MainWindow& window)
    : window_(window)
    , speedBar_(controlOf<QScrollBar>(window, "speedBar"))
    , airspeedReadout_(controlOf<QLabel>(window, "airspeedReadout"))
    , turnRateReadout_(controlOf<QLabel>(window, "turnRateReadout"))
    , stationItems_{controlOf<QAction>(window, "station1Item"), controlOf<QAction>(window, "station2Item"),
                    controlOf<QAction>(window, "randomStationItem")}
{
}

void TrainerChecks::expectConsistent(bool includeTrail) const
{
    const SimulationState& s = window_.simulation().state();
    EXPECT_GE(s.airspeed, 0);
    EXPECT_LE(s.airspeed, 600);
    // The bar runs negative, and lround takes halves away from zero: 120.5 knots must show as
    // -121.
    EXPECT_EQ(speedBar_->value(), -static_cast<int>(std::lround(s.airspeed)));
    EXPECT_EQ(airspeedReadout_->text(), knotsCaption(s.airspeed));
    EXPECT_FLOAT_EQ(s.airspeedNmPerSec, s.airspeed / 3600);
    EXPECT_GE(s.turnRateNumber, -60);
    EXPECT_LE(s.turnRateNumber, 60);
    // Three per step of the turn rate number: 2 gives 6, and the limit of -60 gives -180.
    EXPECT_FLOAT_EQ(s.turnRate, 3.0f * s.turnRateNumber);
    EXPECT_EQ(turnRateReadout_->text(), rateCaption(s.turnRateNumber));
    EXPECT_GE(s.heading, 0);
    EXPECT_LT(s.heading, 360);
    EXPECT_GE(s.stationIndex, 1);
    EXPECT_LE(s.stationIndex, 3);
    int checked = 0;
    // Item i stands for station i + 1, so the constructor's order of the items must follow the
    // station numbers.
    for (int i = 0; i < stationCount; ++i) {
        checked += stationItems_[static_cast<size_t>(i)]->isChecked() ? 1 : 0;
        if (stationItems_[static_cast<size_t>(i)]->isChecked()) {
            EXPECT_EQ(s.stationIndex, i + 1);
        }
    }
    // Catches the case of no checked item, in which the loop has compared nothing.
    EXPECT_EQ(checked, 1);

    expectFinite({s.heading, s.turnRate, s.airspeed, s.airspeedNmPerSec, s.aircraftX, s.aircraftY, s.windDirection,
                  s.windSpeed, s.windSpeedNmPerSec, s.stationBearing, s.stationDistance, s.stationDeltaX,
                  s.stationDeltaY, s.relativeBearing, s.obsCourse, s.vorDeviation},
                 "state");
    for (const StationPosition& station : s.stations)
        expectFinite({station.x, station.y}, "station");
    for (const PositionMemory& m : s.positionMemories)
        expectFinite(
            {m.view.viewDistance, m.view.viewPitch, m.airspeed, m.obsCourse, m.heading, m.aircraftX, m.aircraftY},
            "memory");
    const TimeKeeping& time = window_.simulation().time();
    expectFinite({time.stepSeconds, time.runTime, time.clockSeconds}, "time");
    // Not const, because drawTrail takes the world by non-const reference.
    WorldView& world = window_.world();
    expectFiniteCamera(world.requestedCamera, "requested camera");
    expectFiniteCamera(world.currentCamera, "current camera");

    // These lists count from 1, so the last index is segmentListCount itself.
    for (int list = 1; list <= segmentListCount; ++list)
        expectSegmentsInside(world, list);
    if (includeTrail)
        expectTrailInside(world);
}
