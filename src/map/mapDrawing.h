#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "canvas.h"
#include "mapProjection.h"
#include "trailPoints.h"
#include "worldUnits.h"

inline constexpr int mapStationCount = 3;

// Where a second of an exercise's flight was against its corridor; Unjudged where the corridor
// did not judge it, as on a hold's outbound leg.
enum class TrackZone : uint8_t { Unjudged, Inside, Outside };

// An exercise's flight over its map: the track flown once a second, where it was established and
// where it ended, and a moment of it marked.
struct FlownTrack {
    std::vector<WorldPoint> points;
    // Each point's zone, which colours the line to it; none, and the line has the trail's colour.
    std::vector<TrackZone> zones;
    std::optional<WorldPoint> established;
    std::optional<WorldPoint> marked;
    friend bool operator==(const FlownTrack&, const FlownTrack&) = default;
};

// What the map shows of the simulation but an exercise's track: copied and compared in every
// frame, which the track's thousands of points would make dear.
struct MapScene {
    WorldPoint aircraft;
    float heading = 0; // degrees clockwise from north
    std::array<WorldPoint, mapStationCount> stations{};
    int selectedStation = 1; // 1..3; station 3 is the random one
    // Each station's identifier and its Morse, "QRV  --.- .-. ...-", under its name; none, none.
    std::array<std::string, mapStationCount> identLabels{};
    bool identToneOn = false; // the selected station's identifier sounds: its mark lit
    float obsCourse = 0;      // degrees
    float windDirection = 0;  // degrees the wind blows from
    float windSpeed = 0;      // knots
    float speedScale = worldUnitsPerMile;
    bool aircraftShown = true; // with its bearing line
    bool trackShown = true;
    // A "where am I?" answer, with its radial from the selected station (and the aircraft's, when
    // shown).
    std::optional<WorldPoint> answer;
    // A set exercise's path to fly, a line through these points, while one runs.
    std::vector<WorldPoint> idealPath;
    // The band about it the flight should stay in, outlines that run clockwise, shaded under it.
    std::vector<std::vector<WorldPoint>> corridor;
    friend bool operator==(const MapScene&, const MapScene&) = default;
};

// What the map shows of the simulation.
struct MapSituation : MapScene {
    // A set exercise's track, as it is flown or replayed up to the moment shown, in place of the
    // trail.
    std::optional<FlownTrack> flownTrack;
    friend bool operator==(const MapSituation&, const MapSituation&) = default;
};

// How the map and its status line name a station.
std::string stationName(int station);

// The map, north up, onto an image of the projection's size: ground, grid, range rings about the
// selected station, the OBS course through it, the track, the bearing line, the stations, the
// aircraft, the wind and a scale. The names and the TO and FROM labels stand on the image clear
// of one another, of the symbols and of the lines from the selected station where there is room,
// and under those lines where there is not. Symbols and texts are `pixelScale` image pixels to
// each of the window's, so that they keep their size on any display.
void drawMap(Canvas& canvas, const MapProjection& projection, const MapSituation& situation, const TrailPoints& trail,
             float pixelScale);
// A label that stands under the lines: the top-left of its text and its colour.
struct MapLabel {
    int x = 0;
    int y = 0;
    std::string text;
    Color colour = clBlack;
    friend bool operator==(const MapLabel&, const MapLabel&) = default;
};

// drawMap in its three parts, for a caller that keeps what lies under the track. The labels are
// placed before anything is drawn, measured in the canvas's fonts; they keep clear of what lies
// over the track too, so where they stand follows the aircraft, the answer and the wind.
std::vector<MapLabel> placeMapLabels(Canvas& canvas, const MapProjection& projection, const MapScene& situation,
                                     float pixelScale);
// Ground, grid, rings, the labels, the corridor, the course and the ideal path.
void drawMapUnderTrack(Canvas& canvas, const MapProjection& projection, const MapScene& situation,
                       std::span<const MapLabel> labels, float pixelScale);
// The answer, the bearing line, the stations, the aircraft, the wind and the scale.
void drawMapOverTrack(Canvas& canvas, const MapProjection& projection, const MapScene& situation, float pixelScale);
// The flown track over a map drawn before: a line through its points, a circle where it was
// established and a cross at its end. Inside the corridor the line is thin and light blue, outside
// it wide and orange, told apart without telling red from green.
void drawFlownTrack(Canvas& canvas, const MapProjection& projection, const FlownTrack& track, float pixelScale);
// drawFlownTrack in its two parts: its lines, from the one to point `firstPoint` on, each as the
// whole track draws it, so that a grown track's can be added to those drawn before; then its
// circle, its cross and its marked moment over them.
void drawFlownLines(Canvas& canvas, const MapProjection& projection, const FlownTrack& track, size_t firstPoint,
                    float pixelScale);
void drawFlownMarks(Canvas& canvas, const MapProjection& projection, const FlownTrack& track, float pixelScale);

// The length the scale bar shows, in nautical miles: a round number that takes up to `maxPixels`
// at this many pixels to the mile.
float scaleBarMiles(float pixelsPerMile, float maxPixels);
