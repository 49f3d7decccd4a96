/*
 * Angle arithmetic and direction text in which each result depends on the argument alone.
 */
#include "angles.h"

#include <cmath>

float sinDeg(float degrees) { return static_cast<float>(std::sin(static_cast<double>(degrees) * degToRad)); }

float cosDeg(float degrees) { return static_cast<float>(std::cos(static_cast<double>(degrees) * degToRad)); }

float wrapDegrees(float degrees)
{
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0)
        wrapped += 360.0f;
    // A tiny negative such as -1e-6 plus 360 rounds to 360.0f, which the range leaves out.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

float signedDegrees(float degrees)
{
    const float wrapped = std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
    return wrapped > 180 ? wrapped - 360 : wrapped;
}

std::string threeDigits(int degrees)
{
    // The second modulo brings negatives round, so -5 gives "355".
    const std::string text = std::to_string((degrees % 360 + 360) % 360);
    return std::string(3 - text.size(), '0') + text;
}

std::string compassDigits(int degrees) { return degrees % 360 == 0 ? "360" : threeDigits(degrees); }
