/*
 * Compares the simulation's state with the window that shows it. Ranges and derived values come
 * first, then the controls that must agree with the state, then a sweep for NaN and infinity, and
 * last the screen points of the drawn segments against the clip rectangle. It only reads the form,
 * so it can be called repeatedly during a test.
 */
#include "stateChecks.h"

#include <QAction>
#include <cmath>

#include "readouts.h"

namespace {

void expectFinite(std::initializer_list<double> values, const char* what)
{
    for (double value : values)
        EXPECT_TRUE(std::isfinite(value)) << what << " holds " << value;
}

void expectFiniteCamera(const CameraState& c, const char* what)
{
    expectFinite({c.focusX, c.focusY, c.focusZ, c.pitchRadians, c.rollRadians, c.yawRadians, c.viewPitch,
                  c.pitchSetting, c.viewDistance, c.viewYaw, c.screenCentreX, c.screenCentreY,
                  c.horizontalDistance, c.eyeToFocusX, c.eyeToFocusY, c.eyeToFocusZ},
                 what);
}

// ASSERT_TRUE returns from this function at the first point outside, so one bad list gives one
// failure and the caller goes on to the next list.
void expectSegmentsInside(const MainWindow& form, int list)
{
    const ClipRectangle& clip = form.world.clip;
    for (const Segment* s = form.world.segmentLists[list].head; s != nullptr; s = s->next) {
        // The screen points of a segment not marked as on screen are not held to the clip
        // rectangle.
        if (!s->onScreen)
            continue;
        for (int x : {s->screenX1, s->screenX2})
            ASSERT_TRUE(x >= clip.clipLeft && x <= clip.clipRight) << "list " << list << " x " << x;
        for (int y : {s->screenY1, s->screenY2})
            ASSERT_TRUE(y >= clip.clipTop && y <= clip.clipBottom) << "list " << list << " y " << y;
    }
}

} // namespace

void expectConsistentTrainer(const MainWindow& form, bool includeTrail)
{
    const SimulationState& s = form.state;
    EXPECT_GE(s.airspeed, 0);
    EXPECT_LE(s.airspeed, 600);
    // The bar holds the speed negated and rounded: 120.4 knots must show as -120.
    EXPECT_EQ(form.ScrollBar1->value(), -static_cast<int>(std::lround(s.airspeed)));
    EXPECT_EQ(form.ktsPanel->text(), knotsCaption(s.airspeed));
    EXPECT_FLOAT_EQ(s.airspeedNmPerSec, s.airspeed / 3600);
    EXPECT_GE(s.turnRateNumber, -60);
    EXPECT_LE(s.turnRateNumber, 60);
    EXPECT_FLOAT_EQ(s.turnRate, 3.0f * s.turnRateNumber);
    EXPECT_EQ(form.ratePanel->text(), rateCaption(s.turnRateNumber));
    // The range is half open: a full turn must have wrapped to 0, so 360 itself fails.
    EXPECT_GE(s.heading, 0);
    EXPECT_LT(s.heading, 360);
    EXPECT_GE(s.stationIndex, 1);
    EXPECT_LE(s.stationIndex, 3);
    // The order matters: the item at index i stands for station i + 1.
    const QAction* stations[] = {form.NDB11, form.NDB21, form.RandomNDB1};
    int checked = 0;
    for (int i = 0; i < 3; ++i) {
        checked += stations[i]->isChecked() ? 1 : 0;
        if (stations[i]->isChecked())
            EXPECT_EQ(s.stationIndex, i + 1);
    }
    // Needed beside the loop, which compares nothing when no item is checked.
    EXPECT_EQ(checked, 1);

    expectFinite({s.heading, s.turnRate, s.airspeed, s.airspeedNmPerSec, s.aircraftX, s.aircraftY, s.windDirection,
                  s.windSpeed, s.windSpeedNmPerSec, s.stationBearing, s.stationDistance, s.stationDeltaX,
                  s.stationDeltaY, s.relativeBearing, s.obsCourse, s.vorDeviation, s.trailPrevX, s.trailPrevY},
                 "state");
    for (const StationPosition& station : s.stations)
        expectFinite({station.x, station.y}, "station");
    for (const PositionMemory& m : s.positionMemories)
        expectFinite({m.viewDistance, m.viewPitch, m.airspeed, m.obsCourse, m.heading, m.aircraftX, m.aircraftY},
                     "memory");
    expectFinite({form.time.stepSeconds, form.time.runTime, form.time.clockSeconds}, "time");
    expectFiniteCamera(form.world.requestedCamera, "requested camera");
    expectFiniteCamera(form.world.currentCamera, "current camera");

    // Lists are numbered from 1, and the trail's is skipped unless the caller asks for it.
    for (int list = 1; list <= segmentListCount; ++list)
        if (list != trailList || includeTrail)
            expectSegmentsInside(form, list);
}
