#pragma once

// The ground grid of the practice world, which the world view and the map both draw: line i of
// each direction lies at spacing × i world units, for i from first to last, so the lines span
// low to high both ways.
namespace groundGrid {
inline constexpr int first = -5;
inline constexpr int last = 10;
inline constexpr float spacing = 100;
inline constexpr float low = first * spacing;
inline constexpr float high = last * spacing;
} // namespace groundGrid
