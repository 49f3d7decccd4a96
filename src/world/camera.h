#pragma once

#include "frameSituation.h"

struct WorldView;

// World frame of the view: x and z on the ground (x is aircraftX, west-positive; z is aircraftY,
// north-positive), y vertical and growing downward (the ground is y = 0). Camera space looks
// along -vz: a point is in front of the camera when vz is negative.

inline constexpr float focalFactor = 620.0f; // window pixels per unit of x/z ratio

// The requested camera's pixels are window pixels, the current camera's the image's device pixels.
struct CameraState {
    float focusX = 0; // world units: the point the camera aims at
    float focusY = 0; // -30 once started: 30 units above the ground
    float focusZ = 0;
    float pitchRadians = 0; // rotations of the transform, radians
    float rollRadians = 0;  // always 0
    float yawRadians = 0;
    float viewPitch = 0;     // degrees: 90 looks straight down, 180 looks level
    float pitchSetting = 0;  // degrees, the pitch bar's choice kept for the tilt rule
    float viewDistance = 0;  // world units from the eye to the focus, 10..10000
    float viewYaw = 0;       // degrees clockwise from north: the aircraft heading
    float screenCentreX = 0; // pixels onto which the optical axis projects
    float screenCentreY = 0;
    float horizontalDistance = 0; // derived: horizontal part of the eye-to-focus distance
    float eyeToFocusX = 0;        // derived: the vector from the eye to the focus
    float eyeToFocusY = 0;
    float eyeToFocusZ = 0;
    float projectionScale = focalFactor; // pixels per unit of x/z ratio
};

// Sines and cosines of the current camera's three rotations, refreshed once per transformed list.
struct CameraTrig {
    float sinPitch = 0, sinRoll = 0, sinYaw = 0;
    float cosPitch = 1, cosRoll = 1, cosYaw = 1;
};

struct ViewPoint {
    float vx = 0, vy = 0, vz = 0;
};

struct ScreenPoint {
    float sx = 0, sy = 0; // pixels, y growing downward
};

// Start values of the requested camera, copied into the current one.
void initCamera(WorldView& world);
// Rebuilds the current camera from the requested one and the view mode, unless nothing changed.
void updateCamera(WorldView& world, const FrameSituation& situation);
void computeCameraTrig(WorldView& world);

inline ViewPoint worldToView(const CameraState& camera, const CameraTrig& trig, float x, float y, float z)
{
    const float dx = x - camera.focusX + camera.eyeToFocusX;
    const float dy = y - camera.focusY + camera.eyeToFocusY;
    const float dz = z - camera.focusZ + camera.eyeToFocusZ;
    const float a = trig.cosYaw * dx - trig.sinYaw * dz;
    const float b = trig.sinYaw * dx + trig.cosYaw * dz;
    const float c = trig.sinPitch * b + trig.cosPitch * dy;
    return {trig.cosRoll * a + trig.sinRoll * c, trig.cosRoll * c - trig.sinRoll * a,
            trig.cosPitch * b - trig.sinPitch * dy};
}

// Only for vz < -1. Dividing by the negative depth puts positive vx left of the centre and
// positive vy above it.
inline ScreenPoint projectToScreen(const CameraState& camera, const ViewPoint& point)
{
    return {camera.projectionScale * point.vx / point.vz + camera.screenCentreX,
            camera.projectionScale * point.vy / point.vz + camera.screenCentreY};
}
