#pragma once

#include "viewMode.h"

// What one frame of the world view shows of the simulation.
struct FrameSituation {
    float heading = 0;   // degrees clockwise from north
    float aircraftX = 0; // world units, west-positive
    float aircraftY = 0; // world units, north-positive
    float stationX = 0;  // the selected station
    float stationY = 0;
    float stationDistance = 0; // world units, aircraft to station
    float obsCourse = 0;       // degrees
    ViewMode viewMode = ViewMode::Spot;
    bool tiltOverStation = true;
};
