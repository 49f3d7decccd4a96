#pragma once

struct WorldView;

// Table angles turn into ground directions (sinDeg(a), cosDeg(a)) in (x, z); with a base angle of
// 360 - h, table angle 0 points along heading or course h and angles grow toward its left.

// Empties the table and builds the grid, towers and the lists of the three moving objects.
void buildScene(WorldView& world);

// The builders rewrite world x and z of their list's segments in place, allocating nothing.
// The aircraft symbol stands at the aircraft's position, turned by currentCamera.viewYaw, which the
// camera update set to the heading.
void buildAircraftSymbol(WorldView& world, float aircraftX, float aircraftY);
void buildCompassRose(WorldView& world, float stationX, float stationY, float baseAngle);
void buildOmniDisplay(WorldView& world, float stationX, float stationY, float baseAngle);
