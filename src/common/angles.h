#pragma once

// Degrees everywhere, except the camera's three rotation fields, which hold radians.
inline constexpr float degToRad = 0.0174532924f;
inline constexpr float radToDeg = 57.29578f;

// sin and cos of an angle in degrees, taken as sin(a × degToRad) and rounded to float.
float sinDeg(float degrees);
float cosDeg(float degrees);
