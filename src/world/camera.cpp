#include "camera.h"

#include <cmath>

#include "angles.h"
#include "worldView.h"

namespace {

bool sameView(const CameraState& current, const CameraState& requested)
{
    return current.focusX == requested.focusX && current.focusY == requested.focusY
        && current.focusZ == requested.focusZ && current.screenCentreY == requested.screenCentreY
        && current.screenCentreX == requested.screenCentreX && current.viewPitch == requested.viewPitch
        && current.viewYaw == requested.viewYaw && current.horizontalDistance == requested.horizontalDistance
        && current.projectionScale == requested.projectionScale;
}

// The requested camera, projecting onto an image of `pixelRatio` device pixels a window pixel.
CameraState onDevicePixels(CameraState camera, float pixelRatio)
{
    camera.screenCentreX *= pixelRatio;
    camera.screenCentreY *= pixelRatio;
    camera.projectionScale *= pixelRatio;
    return camera;
}

// The eye sits viewDistance from the focus, (180 - viewPitch) degrees above the horizontal, on the
// side opposite the direction it looks along.
void placeEyeBehind(CameraState& camera, float lookDirection)
{
    camera.horizontalDistance = cosDeg(camera.viewPitch) * camera.viewDistance;
    camera.eyeToFocusY = sinDeg(camera.viewPitch) * camera.viewDistance;
    camera.eyeToFocusX = sinDeg(lookDirection) * camera.horizontalDistance;
    camera.eyeToFocusZ = -cosDeg(lookDirection) * camera.horizontalDistance;
}

// The distance in world units is added to degrees as it stands: within 77 units of the station
// at the start pitch the view turns toward straight down.
void tiltOverStation(CameraState& camera, float stationDistance)
{
    if (camera.pitchSetting - 90 > stationDistance)
        camera.viewPitch = stationDistance + 90;
    else
        camera.viewPitch = camera.pitchSetting;
}

} // namespace

void initCamera(WorldView& world)
{
    CameraState& camera = world.requestedCamera;
    camera.focusY = -30;
    camera.pitchRadians = 0;
    camera.rollRadians = 0;
    camera.yawRadians = 0;
    camera.viewPitch = 167;
    camera.pitchSetting = 167;
    camera.viewDistance = 350;
    camera.screenCentreX = static_cast<float>(world.imageWidth / 2);
    camera.screenCentreY = static_cast<float>(world.imageHeight - 50);
    camera.projectionScale = focalFactor;
    camera.horizontalDistance = 0;
    camera.eyeToFocusX = 0;
    camera.eyeToFocusY = 0;
    camera.eyeToFocusZ = 0;
    world.currentCamera = onDevicePixels(camera, world.pixelRatio);
}

// The requested camera's horizontalDistance stays 0, so in modes 1 to 3 the check always finds a
// difference and the camera is rebuilt every tick.
void updateCamera(WorldView& world, const FrameSituation& situation)
{
    const CameraState requested = onDevicePixels(world.requestedCamera, world.pixelRatio);
    CameraState& camera = world.currentCamera;
    if (sameView(camera, requested))
        return;
    camera = requested;
    switch (situation.viewMode) {
    case ViewMode::Spot:
        if (situation.tiltOverStation)
            tiltOverStation(camera, situation.stationDistance);
        placeEyeBehind(camera, camera.viewYaw);
        camera.pitchRadians = camera.viewPitch / radToDeg;
        camera.yawRadians = (360 - camera.viewYaw) / radToDeg;
        break;
    case ViewMode::Cockpit:
        camera.horizontalDistance = camera.viewDistance / 5;
        camera.eyeToFocusY = camera.viewDistance / 5;
        camera.eyeToFocusX = 0;
        camera.eyeToFocusZ = 0;
        camera.pitchRadians = camera.viewPitch / radToDeg;
        camera.yawRadians = (360 - camera.viewYaw) / radToDeg;
        break;
    case ViewMode::Navaid:
        camera.pitchRadians = camera.viewPitch / radToDeg;
        camera.yawRadians = (360 - situation.obsCourse) / radToDeg;
        camera.focusX = situation.stationX;
        camera.focusZ = situation.stationY;
        placeEyeBehind(camera, situation.obsCourse);
        break;
    case ViewMode::None:
        break;
    }
}

void computeCameraTrig(WorldView& world)
{
    const CameraState& camera = world.currentCamera;
    CameraTrig& trig = world.cameraTrig;
    trig.sinPitch = std::sin(camera.pitchRadians);
    trig.sinRoll = std::sin(camera.rollRadians);
    trig.sinYaw = std::sin(camera.yawRadians);
    trig.cosPitch = std::cos(camera.pitchRadians);
    trig.cosRoll = std::cos(camera.rollRadians);
    trig.cosYaw = std::cos(camera.yawRadians);
}
