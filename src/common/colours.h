#pragma once

#include <cstdint>

// 0x00BBGGRR; negative values name system colours.
using Color = int32_t;

// The system colour of a control's face, which the panel behind the gauges shows: a gauge's corners
// take it so the round face sits on the panel.
inline constexpr Color panelColor = -16;
inline constexpr Color clBlack = 0x000000;
inline constexpr Color clWhite = 0xFFFFFF;
inline constexpr Color clRed = 0x0000FF;
inline constexpr Color clLime = 0x00FF00;
inline constexpr Color clGreen = 0x008000;
inline constexpr Color clYellow = 0x00FFFF;
inline constexpr Color clSilver = 0xC0C0C0;
inline constexpr Color clGrey = 0x808080;
inline constexpr Color clBlue = 0xFF0000;
inline constexpr Color clOrange = 0x0080FF;
inline constexpr Color clFuchsia = 0xFF00FF;
