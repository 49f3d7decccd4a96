/*
 * Fills both tables once at construction, then places points with integer arithmetic on them.
 */
#include "trigTables.h"

#include <cmath>

#include "angles.h"

TrigTables::TrigTables()
{
    // The factor is the single-precision one the rest of the program uses.
    const double factor = degToRad;
    for (int i = -360; i <= 360; ++i) {
        const double radians = i * factor;
        // Index 0 holds -360 degrees and index 720 holds 360.
        const auto index = static_cast<size_t>(i + 360);
        cosTable[index] = static_cast<int32_t>(std::nearbyint(1024 * std::cos(radians)));
        sinTable[index] = static_cast<int32_t>(std::nearbyint(1024 * std::sin(radians)));
    }
}

CanvasPoint polarPoint(const TrigTables& tables, CanvasPoint centre, int angle, int radius)
{
    // At angle 90 and radius 100, 1024 * 100 / 1024 puts the point 100 pixels left.
    return {static_cast<int16_t>(centre.x - tables.sin(angle) * radius / 1024),
            static_cast<int16_t>(centre.y - tables.cos(angle) * radius / 1024)};
}
