#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "flightRecord.h"
#include "grader.h"

// What else the student does in a flight, besides flying it.
struct FlightEvents {
    bool stationMoved = false; // half a minute in: Random Station, so station 3 moves and is selected
    // A minute in: a second's pause, then the aircraft carried out of the practice area on the map
    // and back to where it was.
    bool interrupted = false;
    Standard standard = Standard::Trainer;
    // The selected station's identifier heard in full at this tick.
    std::optional<int> identHeardAtTick = std::nullopt;
};

// A flight as the trainer flies one: an exercise's start, then rate-one turns both ways between
// straight legs, a change of speed and of the OBS, ticks of 50 ms through the simulation, the
// start and every tick recorded, every tick graded.
struct FlownFlight {
    ExerciseResult result;
    FlightRecord record;
    std::shared_ptr<const Grader> grader; // as the flight left it
    SimulationState end;                  // after the last tick
};

FlownFlight flyFlight(ExerciseKind kind, uint32_t startNumber, double minutes, FlightEvents events = {});
