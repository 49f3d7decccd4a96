#include "angles.h"

#include <cmath>

float sinDeg(float degrees) { return static_cast<float>(std::sin(static_cast<double>(degrees) * degToRad)); }

float cosDeg(float degrees) { return static_cast<float>(std::cos(static_cast<double>(degrees) * degToRad)); }
