#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "aircraftOutline.h"

// A shape whose radii are in units of faceSize / scale; angles are offsets added to the angle of
// the part the shape belongs to.
template <size_t N> struct ScaledShape {
    int16_t scale = 1;
    std::array<ShapePoint, N> points{};

    int pixelRadius(size_t i, int faceSize) const { return points[i].radius * faceSize / scale; }
};

inline constexpr ScaledShape<4> BugTriangleShape{350, {{{0, 0}, {40, 20}, {320, 20}, {0, 0}}}};
inline constexpr ScaledShape<7> BugOutlineShape{
    350, {{{270, 20}, {305, 25}, {315, 20}, {0, 0}, {45, 20}, {55, 25}, {90, 20}}}};
inline constexpr ScaledShape<5> AdfNeedleShape{250, {{{0, 60}, {180, 70}, {5, 60}, {355, 60}, {0, 80}}}};
inline constexpr ScaledShape<6> WindArrowShape{220, {{{180, 54}, {0, 70}, {170, 55}, {190, 55}, {180, 70}, {180, 80}}}};

// Radii in pixels, whatever the size.
inline constexpr std::array<ShapePoint, 3> IndexTriangleShape{{{0, 0}, {20, 7}, {340, 7}}};

// For the angle offsets 0, 30, ..., 330 from the card heading, counter-clockwise from north.
inline constexpr std::array<std::string_view, 12> CardLabels{"N", "33", "30", "W", "24", "21",
                                                             "S", "15", "12", "E", "6",  "3"};
