#pragma once

#include <string>

// Degrees everywhere, except the camera's three rotation fields, which hold radians.
inline constexpr float degToRad = 0.0174532924f;
inline constexpr float radToDeg = 57.29578f;

// sin and cos of an angle in degrees, taken as sin(a × degToRad) and rounded to float.
float sinDeg(float degrees);
float cosDeg(float degrees);

// Into [0, 360) exactly, whatever the value: a long step can leave the heading many turns out.
float wrapDegrees(float degrees);
// Into (-180, 180]: how far clockwise of one direction another lies. The value passes through a
// float a whole turn up, so it keeps the precision a float has near 360.
float signedDegrees(float degrees);

// Whole degrees as three digits, 000 to 359: 5 gives "005", 365 gives "005" too.
std::string threeDigits(int degrees);
// Whole degrees as a pilot reads a direction, 001 to 360: north is "360".
std::string compassDigits(int degrees);
