#pragma once

#include <string>
#include <string_view>

#include <cstdint>

#include "colours.h"
#include "instrumentKind.h"

enum class PropertyChange : uint8_t { Refused, Accepted };

// The published properties of a gauge and the whole-degree and tenth values derived from them.
// A setter folds its value into range and refuses a write that would not change what is drawn;
// the property then keeps its last accepted value.
struct InstrumentProperties {
    float adfBearing = 0;           // degrees clockwise from the nose, as written
    Color cornerColor = panelColor; // shows at the next card rebuild
    bool adfOverlay = false;
    float heading = 0;      // degrees: the card heading; on WIND the direction the wind blows from
    int16_t headingBug = 0; // degrees 0..359
    bool headingBugVisible = true;
    InstrumentKind instrument = InstrumentKind::HeadingIndicator;
    NavFlag instrumentFlag = NavFlag::Off;
    Color aircraftColor = clRed;
    float vorDeviation = 0; // degrees of course deviation, positive moves the needle left
    bool vorOverlay = false;
    float dmeDistance = 0; // nautical miles
    bool dmeOverlay = false;
    bool windOverlay = false;
    int16_t windSpeed = 0; // knots, never negative
    bool mouseLeftMovesBug = false;
    bool mouseRightMovesHeading = false;
    // The HSI's: the course set (the OBS), and the DME's rate of closing and time to the station.
    float course = 0;         // degrees
    float dmeSpeed = 0;       // knots the DME distance closes at; negative while it opens
    float dmeTime = -1;       // seconds to the station at that rate; negative while it opens
    std::string stationIdent; // the HSI's: the tuned station's identifier, "QRV"

    int16_t headingDeg = 0;  // 0..359; on WIND 360 minus the wind direction
    int16_t courseDeg = 0;   // 0..359
    int32_t dmeKnots = 0;    // Round(dmeSpeed), within ±99999
    int32_t dmeSeconds = -1; // Round(dmeTime), -1 while the distance opens
    int16_t adfDeg = 0;      // 0..359
    // Kept as exact whole numbers in double so that any finite write compares without overflow.
    double vorDeviationTenths = 0; // Round(10 × vorDeviation)
    double dmeTenths = 0;          // Round(10 × dmeDistance)

    PropertyChange setHeading(float value);
    PropertyChange setHeadingBug(int16_t value);
    PropertyChange setAdfBearing(float value);
    PropertyChange setVorDeviation(float value);
    PropertyChange setDmeDistance(float value);
    PropertyChange setInstrumentFlag(NavFlag value);
    PropertyChange setWindSpeed(int16_t value);
    PropertyChange setCourse(float value);
    PropertyChange setDmeSpeed(float value);
    PropertyChange setDmeTime(float value);
    PropertyChange setStationIdent(std::string_view value);
};

// Round(|value|) mod 360 with ties to even, for any finite value; 0 for NaN and infinities.
int16_t roundedWholeDegrees(double value);
