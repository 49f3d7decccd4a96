#pragma once

#include <QImage>
#include <array>
#include <cstdint>

inline constexpr int logoWidth = 144;
inline constexpr int logoHeight = 33;

// The trainer's logo for the splash window and the about box.
QImage logoPicture();

// Its pixels, premultiplied ARGB, row by row: drawn by the build (logo-source) from drawLogo().
extern const std::array<uint32_t, logoWidth * logoHeight> logoPixels;
