#pragma once

#include <cstdint>
#include <string>

enum class TurnSide : uint8_t { Right, Left };
enum class HoldEntry : uint8_t { Direct, Teardrop, Parallel };

// The entry the heading at the station calls for, by the sector rule: with d the heading less
// the inbound course folded into (-180, 180], right turns call for a direct entry for
// -70 <= d < 110, a teardrop for 110 <= d <= 180 and a parallel entry for -180 < d < -70; left
// turns mirror it.
HoldEntry sectorEntry(float headingAtStation, float inboundCourse, TurnSide side);
// Whether a flown entry passes: the sector's own, or a neighbouring sector's within the leeway
// of their common boundary.
bool entryPasses(HoldEntry flown, float headingAtStation, float inboundCourse, TurnSide side);

std::string entryName(HoldEntry entry);
