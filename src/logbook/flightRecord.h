#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "simulationState.h"

// The simulation's small state after one tick: what a replay draws a flight from.
struct RecordedTick {
    double seconds = 0;       // simulated, the run time of the tick
    float aircraftX = 0;      // world units, west-positive
    float aircraftY = 0;      // world units, north-positive
    float heading = 0;        // degrees
    float airspeed = 0;       // knots
    float turnRate = 0;       // degrees per second, negative to the left
    float windSpeed = 0;      // knots
    float windDirection = 0;  // degrees the wind blows from
    float obsCourse = 0;      // degrees
    uint8_t stationIndex = 1; // 1..3
    InstrumentSwitches switches;
    bool paused = false;
    bool dragging = false;
    bool identHeard = false; // the selected station's identifier was heard in full this tick
    // Every tick's own: the student may move station 3 in the middle of a flight.
    std::array<StationPosition, stationCount> stations{};

    // Bit for bit: a replay must draw the same pixels, so 0 and -0 differ.
    friend bool operator==(const RecordedTick& a, const RecordedTick& b);
};

// A flight's ticks from its start to its end.
struct FlightRecord {
    std::vector<RecordedTick> ticks;

    friend bool operator==(const FlightRecord&, const FlightRecord&) = default;
};

// The record as the logbook stores it: a version, then each tick's fields as differences from
// the tick before, packed into as few bytes as they need. Every value comes back exactly.
std::vector<uint8_t> encodeFlightRecord(const FlightRecord& record);
// None when the bytes are not a record of this version: another version, cut short, values out
// of range or bytes left over.
std::optional<FlightRecord> decodeFlightRecord(std::span<const uint8_t> bytes);

// Keeps a flight's ticks as they are flown.
class FlightRecorder {
public:
    FlightRecorder() = default;
    // Going on with a flight recorded so far.
    explicit FlightRecorder(FlightRecord flownSoFar)
        : record_(std::move(flownSoFar))
    {
    }

    // The state after a tick at this moment of simulated time, with the instruments' switches.
    // A flight's first tick is the state its exercise starts from, before any grading; each later
    // one is the state a tick was graded on, with whether the station's identifier was heard in
    // full in it.
    void add(const SimulationState& state, const InstrumentSwitches& switches, double seconds, bool identHeard = false);
    const FlightRecord& record() const { return record_; }

private:
    FlightRecord record_;
};
