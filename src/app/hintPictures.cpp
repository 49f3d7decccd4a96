#include "app/hintPictures.h"

#include "app/flightModel.h"
#include "common/simulationState.h"
#include "gauge/gyroCore.h"
#include "platform/bitmap.h"
#include "world/worldView.h"

namespace {

constexpr int dialSize = 174;
constexpr int viewWidth = 214;
constexpr int viewHeight = 94;

// Stands in for a control that is never shown: the face stays in the core's bitmap.
class OffscreenSurface : public GyroSurface {
public:
    int controlWidth() const override { return width_; }
    int controlHeight() const override { return height_; }
    void resizeControl(int width, int height) override
    {
        width_ = width;
        height_ = height;
    }
    void showFace() override {}

private:
    int width_ = 0;
    int height_ = 0;
};

// A flight that ends heading for station 1 with its omni line showing, one trail sample a second.
void flyTowardsStation(SimulationState& state, WorldView& world)
{
    state.station(1) = {150, 150};
    state.station(2) = {450, 450};
    state.station(3) = {450, 450};
    state.stationIndex = 1;
    state.aircraftX = 520;
    state.aircraftY = 620;
    state.heading = 150;
    state.airspeed = 240;
    state.airspeedNmPerSec = state.airspeed / 3600;
    state.obsCourse = 225;
    state.tiltOverStation = false;

    TimeKeeping time;
    uint32_t now = 0;
    // Holds now by reference, so each step reads the count as the loop has just set it; no real
    // time passes.
    const MillisecondCounter counter = [&now] { return now; };
    // 2^30 bytes, far above trailMemoryFloorBytes, so that the picture does not depend on the
    // memory of the machine.
    const FreeMemoryQuery plentyOfMemory = [] { return uint64_t{1} << 30; };
    state.trailOn = true;
    // Needed before the loop, as sampleTrail adds nothing to a trail without a tail, and after the
    // position is set.
    startTrail(world, state);
    // Twenty steps of a second at 3 degrees a second turn the aircraft by 60, from 150 to 210; the
    // other twenty fly straight.
    constexpr int seconds = 40;
    for (int second = 1; second <= seconds; ++second) {
        // A rate-one turn to the right for the first half, then straight on.
        state.turnRate = second <= seconds / 2 ? 3 : 0;
        now += 1000;
        flightModelStep(state, time, counter);
        sampleTrail(state, time, world.segmentLists, plentyOfMemory);
    }
}

} // namespace

QImage headingIndicatorPicture()
{
    OffscreenSurface surface;
    GyroCore gauge(surface);
    // The surface starts at 0 by 0 and must have its size before the face is painted.
    surface.resizeControl(dialSize, dialSize);
    gauge.SetAircraftColor(clRed);
    gauge.SetHeadingBug(0);
    gauge.Paint();
    return gauge.faceBitmap().image().copy();
}

QImage worldViewPicture()
{
    Bitmap picture(viewWidth, viewHeight);
    WorldView world;
    // The world keeps a bare pointer to this canvas; picture is declared first and so outlives it.
    world.worldImgRef = &picture.canvas();
    world.imageWidth = viewWidth;
    world.imageHeight = viewHeight;

    SimulationState state;
    initCamera(world, state);
    setClipRectangle(world);
    buildScene(world);
    for (Segment* line = world.segmentLists[gridList].head; line != nullptr; line = line->next)
        line->colour = clGreen;
    world.segmentLists[omniDisplayList].visible = true;
    flyTowardsStation(state, world);

    CameraState& camera = world.requestedCamera;
    camera.viewDistance = 700;
    camera.viewPitch = camera.pitchSetting = 160;
    camera.screenCentreX = viewWidth / 2;
    // In whole numbers 94 - 94 / 3 = 63, so the centre lies about two thirds of the way down the
    // picture.
    camera.screenCentreY = viewHeight - viewHeight / 3;
    drawFrame(world, state);
    return picture.image().copy();
}
