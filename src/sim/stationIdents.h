#pragma once

#include <string>

struct SimulationState;
struct StationPosition;

// Every station's three-letter identifier, letters A to Z: stations 1 and 2 have fixed ones, the
// random station takes one from where it stands, so moving it renames it without drawing from the
// random generator.
std::string stationIdent(const SimulationState& state, int station);
// Station 1's or station 2's, which never move.
std::string fixedStationIdent(int station);

// The random station's identifier at this position: the same position always gives the same one,
// never one of the fixed stations'.
std::string randomStationIdent(const StationPosition& position);
