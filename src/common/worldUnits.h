#pragma once

// The practice world's length unit: a nautical mile is this many world units.
inline constexpr float worldUnitsPerMile = 160;
