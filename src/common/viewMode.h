#pragma once

#include <cstdint>

// What the world view shows; the tabs under the view list the modes in this order, so a mode's tab
// index is its value less one.
enum class ViewMode : uint8_t { Spot = 1, Cockpit = 2, Navaid = 3, None = 4 };

inline constexpr int tabIndexOf(ViewMode mode) { return static_cast<int>(mode) - 1; }
inline constexpr ViewMode viewModeOfTab(int tabIndex) { return static_cast<ViewMode>(tabIndex + 1); }
