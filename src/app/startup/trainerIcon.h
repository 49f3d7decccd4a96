#pragma once

#include <QIcon>
#include <array>
#include <cstdint>

// The trainer's icon for its windows: an instrument face, at the sizes a window manager asks for.
QIcon trainerIcon();

inline constexpr std::array<int, 4> trainerIconSizes{16, 32, 48, 64};
inline constexpr int trainerIconPixelCount = 16 * 16 + 32 * 32 + 48 * 48 + 64 * 64;

// Its pixels, ARGB, row by row, each size in turn from the smallest: read by the build
// (icon-source) from the shipped pictures in data/icons, so that a start decodes none of them.
extern const std::array<uint32_t, trainerIconPixelCount> trainerIconPixels;
