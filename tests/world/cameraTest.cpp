/*
 * Checks where the camera stands and looks in each view mode, and where world points land on the
 * screen. The fixture runs one tick at a time: the aircraft's position goes into the requested
 * camera, the current camera is built from that and the situation, and the sines and cosines are
 * taken from the current camera. Points are then transformed with the current camera and its trig,
 * so they are right only after all three steps. In the world, y grows downwards with the ground at
 * 0. In the view, what lies ahead has a negative vz.
 */
#include <gtest/gtest.h>

#include "angles.h"
#include "worldView.h"

namespace {

constexpr float worldTolerance = 0.01f;  // world units
constexpr float pixelTolerance = 0.001f; // pixels

struct CameraFixture : testing::Test {
    WorldView world;
    // The start: station 1 selected, at (150, 150).
    FrameSituation situation{.stationX = 150, .stationY = 150};

    CameraFixture()
    {
        // Sets the camera's starting values. The tilt is then switched off so that the pitch stays
        // as requested unless a test turns it on.
        initCamera(world);
        situation.tiltOverStation = false;
        // The first tick, from the start position: until then the current camera is the
        // requested one, and a frame that changes none of the compared fields would not rebuild it.
        frame(80, 900, 200);
    }

    void frame(float x, float y, float heading)
    {
        // These three calls must keep their order, as each reads what the one before wrote.
        situation.aircraftX = x;
        situation.aircraftY = y;
        situation.heading = heading;
        handAircraftToCamera(world, situation);
        updateCamera(world, situation);
        computeCameraTrig(world);
    }

    ViewPoint view(float x, float y, float z) const
    {
        return worldToView(world.currentCamera, world.cameraTrig, x, y, z);
    }

    ScreenPoint screen(float x, float y, float z) const { return projectToScreen(world.currentCamera, view(x, y, z)); }

    ViewPoint eye() const
    {
        // The camera stores its focus and the vector from eye to focus, so the eye is the focus
        // minus that vector.
        const CameraState& c = world.currentCamera;
        return {c.focusX - c.eyeToFocusX, c.focusY - c.eyeToFocusY, c.focusZ - c.eyeToFocusZ};
    }
};

using Camera = CameraFixture;

TEST_F(Camera, StartsAboveTheImageCentre)
{
    // The fixture has already run a tick, so this resets the camera to read the starting values
    // themselves.
    initCamera(world);
    EXPECT_EQ(world.currentCamera.screenCentreX, 427);
    EXPECT_EQ(world.currentCamera.screenCentreY, 410);
    EXPECT_EQ(world.currentCamera.viewPitch, 167);
    EXPECT_EQ(world.currentCamera.viewDistance, 350);
    EXPECT_EQ(world.currentCamera.focusY, -30);
}

TEST_F(Camera, SpotSitsBehindAndAboveTheAircraftAndAimsAtIt)
{
    frame(0, 0, 0);
    const CameraState& c = world.currentCamera;
    // The offsets come from the distance of 350 and the pitch of 167: 350 * cos(167) = -341.03
    // along the ground and 350 * sin(167) = 78.73 in height.
    EXPECT_NEAR(c.horizontalDistance, -341.03f, worldTolerance);
    EXPECT_NEAR(c.eyeToFocusY, 78.73f, worldTolerance);
    EXPECT_EQ(c.eyeToFocusX, 0);
    EXPECT_NEAR(c.eyeToFocusZ, 341.03f, worldTolerance);
    EXPECT_NEAR(eye().vx, 0, worldTolerance);
    // The focus is at y -30, so the eye is at -30 - 78.73 = -108.73, above the ground because up
    // is negative.
    EXPECT_NEAR(eye().vy, -108.73f, worldTolerance);
    EXPECT_NEAR(eye().vz, -341.03f, worldTolerance);

    const ViewPoint focus = view(0, -30, 0);
    EXPECT_NEAR(focus.vx, 0, worldTolerance);
    EXPECT_NEAR(focus.vy, 0, worldTolerance);
    EXPECT_NEAR(focus.vz, -350, worldTolerance);
    EXPECT_NEAR(screen(0, -30, 0).sx, 427, pixelTolerance);
    EXPECT_NEAR(screen(0, -30, 0).sy, 410, pixelTolerance);
}

TEST_F(Camera, FocusLandsOnTheCentreAtAnyHeading)
{
    // Includes 360 and a value just below it, so a jump where the heading wraps round would show.
    for (float heading : {0.0f, 90.0f, 180.0f, 270.0f, 359.5f, 360.0f}) {
        frame(123, 456, heading);
        const ScreenPoint p = screen(123, -30, 456);
        EXPECT_NEAR(p.sx, 427, pixelTolerance) << "heading " << heading;
        EXPECT_NEAR(p.sy, 410, pixelTolerance) << "heading " << heading;
        // The eye is behind the aircraft: a step along the heading goes away from it.
        const float ahead = view(123 - sinDeg(heading) * 100, -30, 456 + cosDeg(heading) * 100).vz;
        EXPECT_LT(ahead, -350) << "heading " << heading;
    }
}

TEST_F(Camera, TiltsTowardStraightDownNearTheStationInSpotModeOnly)
{
    struct Case {
        const char* name;
        ViewMode mode;
        bool tilt;
        float stationDistance;
        float viewPitch;
    };
    // Within 77 units the pitch is 90 plus the distance, so 10 gives 100 and 0 looks straight down
    // at 90. At 77 the sum is 167, the setting itself, so the view does not jump on crossing that
    // distance.
    const Case cases[] = {
        {"close", ViewMode::Spot, true, 10, 100},
        {"exactly 77 keeps the setting", ViewMode::Spot, true, 77, 167},
        {"just inside 77", ViewMode::Spot, true, 76.5f, 166.5f},
        {"far", ViewMode::Spot, true, 500, 167},
        {"over the station", ViewMode::Spot, true, 0, 90},
        {"switched off", ViewMode::Spot, false, 10, 167},
        {"cockpit", ViewMode::Cockpit, true, 10, 167},
        {"navaid", ViewMode::Navaid, true, 10, 167},
    };
    for (const Case& c : cases) {
        situation.viewMode = c.mode;
        situation.tiltOverStation = c.tilt;
        situation.stationDistance = c.stationDistance;
        frame(0, 0, 0);
        EXPECT_EQ(world.currentCamera.viewPitch, c.viewPitch) << c.name;
        // The tilt changes only the current camera. The requested pitch has to survive, so that
        // the view returns to it on leaving the station.
        EXPECT_EQ(world.requestedCamera.viewPitch, 167) << c.name;
    }
}

TEST_F(Camera, TiltFollowsThePitchSettingNotTheRequestedPitch)
{
    situation.tiltOverStation = true;
    situation.stationDistance = 500;
    // The two pitches are set apart to show which one is used. At 500 units there is no tilt, so
    // the 150 of the setting comes through unchanged.
    world.requestedCamera.viewPitch = 120;
    world.requestedCamera.pitchSetting = 150;
    frame(0, 0, 0);
    EXPECT_EQ(world.currentCamera.viewPitch, 150);
}

TEST_F(Camera, CockpitEyeIsAFifthOfTheDistanceAboveTheAircraft)
{
    situation.viewMode = ViewMode::Cockpit;
    frame(200, 300, 45);
    const CameraState& c = world.currentCamera;
    // A fifth of 350 is 70. The focus is at y -30, so the eye sits at y -100, directly over the
    // aircraft as both level offsets are zero.
    EXPECT_EQ(c.horizontalDistance, 70);
    EXPECT_EQ(c.eyeToFocusY, 70);
    EXPECT_EQ(c.eyeToFocusX, 0);
    EXPECT_EQ(c.eyeToFocusZ, 0);
    EXPECT_NEAR(eye().vx, 200, worldTolerance);
    EXPECT_NEAR(eye().vy, -100, worldTolerance);
    EXPECT_NEAR(eye().vz, 300, worldTolerance);
    const ViewPoint atEye = view(200, -100, 300);
    EXPECT_NEAR(atEye.vx, 0, worldTolerance);
    EXPECT_NEAR(atEye.vy, 0, worldTolerance);
    EXPECT_NEAR(atEye.vz, 0, worldTolerance);
    // Looking along heading 45 and down: a ground point ahead is in front, one behind is not.
    EXPECT_LT(view(200 - 500, 0, 300 + 500).vz, -1);
    EXPECT_GT(view(200 + 500, 0, 300 - 500).vz, -1);
}

TEST_F(Camera, NavaidAimsAtTheSelectedStationAlongTheCourse)
{
    situation.viewMode = ViewMode::Navaid;
    situation.obsCourse = 0;
    frame(80, 900, 200);
    // A reference, so after the second frame() below it shows the new camera without being fetched
    // again.
    const CameraState& c = world.currentCamera;
    EXPECT_EQ(c.focusX, 150);
    EXPECT_EQ(c.focusZ, 150);
    EXPECT_LT(eye().vz, 150);
    EXPECT_NEAR(eye().vx, 150, worldTolerance);
    EXPECT_NEAR(screen(150, -30, 150).sx, 427, pixelTolerance);
    EXPECT_NEAR(screen(150, -30, 150).sy, 410, pixelTolerance);

    situation.stationX = situation.stationY = 450; // station 2
    situation.obsCourse = 90;
    frame(80, 900, 200);
    EXPECT_EQ(c.focusX, 450);
    EXPECT_EQ(c.focusZ, 450);
    EXPECT_GT(eye().vx, 450); // course 90 looks along -x, so the eye is on the +x side
    EXPECT_NEAR(screen(450, -30, 450).sx, 427, pixelTolerance);
    // Aiming at the station changes the current camera only. The requested one still follows the
    // aircraft at x 80.
    EXPECT_EQ(world.requestedCamera.focusX, 80);
}

TEST_F(Camera, ScreenKeepsUpAndTheWestSideOnTheRight)
{
    for (ViewMode mode : {ViewMode::Spot, ViewMode::Cockpit, ViewMode::Navaid}) {
        situation.viewMode = mode;
        // From here the test points at z 200 lie 800 units ahead of the aircraft on heading 0.
        frame(0, -600, 0);
        const ScreenPoint ground = screen(0, 0, 200);
        const ScreenPoint above = screen(0, -50, 200);
        // Screen y grows downwards, so the higher point has the smaller value.
        EXPECT_LT(above.sy, ground.sy) << "mode " << static_cast<int>(mode);
        // A smaller world x is drawn further right, which agrees with course 90 looking along -x.
        EXPECT_GT(screen(-50, 0, 200).sx, screen(50, 0, 200).sx) << "mode " << static_cast<int>(mode);
    }
}

TEST_F(Camera, LevelPitchPutsTheFarGroundJustBelowTheCentreLine)
{
    // At a pitch of 180 the sine is zero, so the eye is level with the focus, 30 units above the
    // ground. Ground 100000 units away then falls only a fraction of a pixel below the centre
    // line.
    world.requestedCamera.viewPitch = 180;
    frame(0, 0, 0);
    EXPECT_NEAR(eye().vy, -30, worldTolerance);
    const float sy = screen(0, 0, 100000).sy;
    EXPECT_GT(sy, 410);
    EXPECT_LT(sy, 411);
}

TEST_F(Camera, RebuildsEveryTickInViewModesButNotWhenNothingChanged)
{
    frame(0, 0, 0);
    // In spot mode the camera is rebuilt on every tick, so the new distance takes effect although
    // no compared field changed.
    world.requestedCamera.viewDistance = 700; // not one of the compared fields
    updateCamera(world, situation);
    EXPECT_EQ(world.currentCamera.viewDistance, 700);

    situation.viewMode = ViewMode::None;
    updateCamera(world, situation);
    EXPECT_EQ(world.currentCamera.horizontalDistance, 0);
    // With no view mode and no compared field changed, the camera is not rebuilt, and the 900
    // stays in the requested camera only.
    world.requestedCamera.viewDistance = 900;
    updateCamera(world, situation);
    EXPECT_EQ(world.currentCamera.viewDistance, 700);
}

TEST_F(Camera, TrigFollowsTheCurrentCamera)
{
    frame(0, 0, 90);
    const CameraTrig& t = world.cameraTrig;
    EXPECT_NEAR(t.sinPitch, sinDeg(167), 1e-6f);
    EXPECT_NEAR(t.cosPitch, cosDeg(167), 1e-6f);
    // Heading 90 gives a yaw of 270, so the trig must come from the camera's yaw and not from the
    // heading directly. The camera never rolls here, hence exactly 0 and 1 below.
    EXPECT_NEAR(t.sinYaw, sinDeg(270), 1e-6f);
    EXPECT_NEAR(t.cosYaw, cosDeg(270), 1e-6f);
    EXPECT_EQ(t.sinRoll, 0);
    EXPECT_EQ(t.cosRoll, 1);
}

} // namespace
