#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "navFlag.h"
#include "viewMode.h"
#include "worldUnits.h"

// World frame: +X west, +Y north, headings and bearings in degrees clockwise from north; one
// nautical mile is speedScale world units.

struct StationPosition {
    float x = 0; // world units
    float y = 0;
};

// The instruments' switches under the panel's gauges.
struct InstrumentSwitches {
    bool adfOverlay = false; // "Overlay ADF": the ADF needle on the heading indicator
    bool vorOn = true;
    bool dmeOn = true; // "Display DME"
    bool adfOn = true;
};

// The world view as a memory keeps it.
struct MarkedView {
    float viewPitch = 167;    // degrees, 90 straight down .. 180 level
    float viewDistance = 350; // world units
    ViewMode viewMode = ViewMode::Spot;
};

// One remembered situation of the Position menu.
struct PositionMemory {
    float airspeed = 0;  // knots
    float obsCourse = 0; // degrees
    float heading = 200; // degrees
    float aircraftX = 80;
    float aircraftY = 900;
    int16_t windDirection = 0; // whole degrees
    int16_t windSpeed = 0;     // whole knots
    int8_t turnRateNumber = 0; // -60..60
    InstrumentSwitches switches;
    MarkedView view;
};

inline constexpr int positionMemoryCount = 8;
inline constexpr int stationCount = 3;

struct SimulationState {
    float heading = 200;         // degrees; in [0, 360) after each tick's bearing step
    int8_t turnRateNumber = 0;   // -60..60, negative turns left
    float turnRate = 0;          // degrees per second, always 3 × turnRateNumber
    float airspeed = 0;          // knots, 0..600; whole knots, as the speed bar holds it
    float airspeedNmPerSec = 0;  // airspeed / 3600
    float aircraftX = 80;        // world units, west-positive
    float aircraftY = 900;       // world units, north-positive
    bool dragging = false;       // the world view is being dragged: the flight model stands still
    bool paused = false;         // simulated time stands still: no motion, clock or trail
    float windDirection = 360;   // degrees the wind blows from
    float windSpeed = 0;         // knots
    float windSpeedNmPerSec = 0; // windSpeed / 3600
    // World units per nautical mile; never changes.
    float speedScale = worldUnitsPerMile;
    // Reached through station(1..3).
    std::array<StationPosition, stationCount> stations{};
    uint8_t stationIndex = 1;        // the selected station, 1..3
    float stationBearing = 0;        // degrees from the aircraft to the station
    float stationDistance = 0;       // world units
    float stationDeltaX = 0;         // |aircraftX - station x|
    float stationDeltaY = 0;         // |aircraftY - station y|
    float relativeBearing = 0;       // [0, 360): the ADF needle
    float obsCourse = 0;             // degrees; whole degrees, as the OBS bar holds it
    float vorDeviation = 0;          // degrees, -90..90
    NavFlag vorFlag = NavFlag::From; // To, From or Nav
    bool trailOn = false;
    uint16_t joyCentreX = 0; // stick counts taken as the centre
    uint16_t joyCentreY = 0;
    uint32_t joyConnection = 0; // the connection the centre was taken from
    int16_t joyThrottle = 0;    // -600..0, in speed-bar units
    ViewMode viewMode = ViewMode::Spot;
    bool tiltOverStation = true;
    int16_t savedSpeed = 0; // knots kept by "save"
    // Reached through memory(1..8).
    std::array<PositionMemory, positionMemoryCount> positionMemories{};

    StationPosition& station(int index) { return stations[static_cast<size_t>(index - 1)]; }
    const StationPosition& station(int index) const { return stations[static_cast<size_t>(index - 1)]; }
    const StationPosition& selectedStation() const { return station(stationIndex); }
    PositionMemory& memory(int number) { return positionMemories[static_cast<size_t>(number - 1)]; }
    const PositionMemory& memory(int number) const { return positionMemories[static_cast<size_t>(number - 1)]; }
};

class RandomGenerator;

// Every field to its start value; station 3 is drawn from the generator, which at start still has
// its fixed seed, so it starts at the same place on every run.
void initSimulationState(SimulationState& state, RandomGenerator& random);
