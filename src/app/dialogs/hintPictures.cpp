#include "hintPictures.h"

#include "bitmap.h"
#include "flightModel.h"
#include "instrumentPicture.h"
#include "simulationState.h"
#include "simulationView.h"
#include "timeKeeping.h"
#include "trail.h"
#include "worldView.h"

namespace {

constexpr int dialSize = 174;
constexpr int viewWidth = 214;
constexpr int viewHeight = 94;

// A flight that ends heading for station 1 with its omni line showing, one trail sample a second.
void flyTowardsStation(SimulationState& state, WorldView& world)
{
    state.station(1) = {150, 150};
    state.station(2) = {450, 450};
    state.stationIndex = 1;
    state.aircraftX = 657;
    state.aircraftY = 510;
    state.heading = 87;
    state.airspeed = 240;
    state.airspeedNmPerSec = state.airspeed / 3600;
    state.obsCourse = 170;
    // The station's distance is never computed here, and the tilt rule would read 0 as overhead.
    state.tiltOverStation = false;

    TimeKeeping time;
    const FreeMemoryQuery plentyOfMemory = [] { return uint64_t{1} << 30; };
    state.trailOn = true;
    startTrail(world.segmentLists, state);
    constexpr int seconds = 40;
    for (int second = 1; second <= seconds; ++second) {
        // Straight on for the first half, then a rate-one turn to the right.
        state.turnRate = second <= seconds / 2 ? 0 : 3;
        flightModelStep(state, time, 1000);
        sampleTrail(state, time, world.segmentLists, plentyOfMemory);
    }
}

} // namespace

QImage headingIndicatorPicture()
{
    InstrumentProperties heading;
    heading.instrument = InstrumentKind::HeadingIndicator;
    heading.aircraftColor = clRed;
    heading.headingBug = 0;
    return gaugePicture(heading, dialSize, dialSize);
}

QImage worldViewPicture()
{
    Bitmap picture(viewWidth, viewHeight);
    WorldView world;
    world.imageWidth = viewWidth;
    world.imageHeight = viewHeight;

    SimulationState state;
    initCamera(world);
    setClipRectangle(world);
    buildScene(world);
    for (Segment* line = world.segmentLists[gridList].head; line != nullptr; line = line->next)
        line->colour = clGreen;
    world.segmentLists[omniDisplayList].visible = true;
    flyTowardsStation(state, world);

    CameraState& camera = world.requestedCamera;
    camera.viewDistance = 2000;
    camera.viewPitch = camera.pitchSetting = 150;
    camera.screenCentreX = viewWidth / 2;
    camera.screenCentreY = 54;
    drawFrame(world, picture.canvas(), frameSituation(state));
    return picture.image().copy();
}
