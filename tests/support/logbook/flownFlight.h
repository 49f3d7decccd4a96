#pragma once

#include <cstdint>

#include "flightRecord.h"
#include "grader.h"

// A flight as the trainer flies one: an exercise's start, then rate-one turns both ways between
// straight legs, a change of speed and of the OBS, ticks of 50 ms through the simulation, every
// tick recorded and graded.
struct FlownFlight {
    ExerciseResult result;
    FlightRecord record;
};

FlownFlight flyFlight(ExerciseKind kind, uint32_t startNumber, double minutes);
