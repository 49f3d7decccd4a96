#pragma once

#include <array>
#include <cstdint>

// A shape point: an angle offset in degrees (0 is the nose, growing counter-clockwise) and a radius.
struct ShapePoint {
    int16_t angle = 0;
    int16_t radius = 0;
};

// The aircraft silhouette shared by the heading indicator and the world view; closed (first = last).
inline constexpr std::array<ShapePoint, 16> aircraftOutline{{{0, 58},
                                                             {351, 30},
                                                             {306, 38},
                                                             {288, 32},
                                                             {321, 12},
                                                             {266, 8},
                                                             {253, 24},
                                                             {232, 29},
                                                             {128, 29},
                                                             {107, 24},
                                                             {94, 8},
                                                             {39, 12},
                                                             {72, 32},
                                                             {54, 38},
                                                             {9, 30},
                                                             {0, 58}}};
