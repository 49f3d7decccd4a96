#pragma once

#include <array>
#include <cstdint>

#include "canvas.h"

// Whole-degree sine and cosine scaled by 1024 for -360..360, so drawing needs no floating point.
class TrigTables {
public:
    TrigTables();

    int32_t sin(int degrees) const { return sinTable[static_cast<size_t>(degrees + 360)]; }
    int32_t cos(int degrees) const { return cosTable[static_cast<size_t>(degrees + 360)]; }

private:
    std::array<int32_t, 721> sinTable{};
    std::array<int32_t, 721> cosTable{};
};

// The point at a screen angle (whole degrees 0..359, 0 straight up, growing counter-clockwise) and
// a pixel radius around the centre; products and divisions truncate toward zero.
CanvasPoint polarPoint(const TrigTables& tables, CanvasPoint centre, int angle, int radius);
