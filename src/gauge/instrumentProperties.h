#pragma once

#include <cstdint>

#include "colours.h"
#include "instrumentKind.h"

enum class PropertyChange : uint8_t { Refused, Accepted };

// The published properties of a gauge and the whole-degree and tenth values derived from them.
// A setter folds its value into range and refuses a write that would not change what is drawn;
// the property then keeps its last accepted value.
struct InstrumentProperties {
    float ADFbearing = 0;          // degrees clockwise from the nose, as written
    Color CornerColor = clBtnFace; // shows at the next card rebuild
    bool ADFoverlay = false;
    float Heading = 0;      // degrees: the card heading; on WIND the direction the wind blows from
    int16_t HeadingBug = 0; // degrees 0..359
    bool HeadingBugVisible = true;
    InstrumentKind Instrument = InstrumentKind::HeadingIndicator;
    NavFlag InstrumentFlag = NavFlag::Off;
    Color AircraftColor = clRed;
    float VORdelta = 0; // degrees of course deviation, positive moves the needle left
    bool VORoverlay = false;
    float DMEdistance = 0; // nautical miles
    bool DMEoverlay = false;
    bool WINDoverlay = false;
    int16_t WINDspeed = 0; // knots, never negative
    bool mouseLmovesBug = false;
    bool mouseRmovesHeading = false;
    // The HSI's: the course set (the OBS), and the DME's rate of closing and time to the station.
    float Course = 0;   // degrees
    float DMEspeed = 0; // knots the DME distance closes at; negative while it opens
    float DMEtime = -1; // seconds to the station at that rate; negative while it opens

    int16_t headingDeg = 0;  // 0..359; on WIND 360 minus the wind direction
    int16_t courseDeg = 0;   // 0..359
    int32_t dmeKnots = 0;    // Round(DMEspeed), within ±99999
    int32_t dmeSeconds = -1; // Round(DMEtime), -1 while the distance opens
    int16_t adfDeg = 0;      // 0..359
    // Kept as exact whole numbers in double so that any finite write compares without overflow.
    double vorDeltaTenths = 0; // Round(10 × VORdelta)
    double dmeTenths = 0;      // Round(10 × DMEdistance)

    PropertyChange SetHeading(float value);
    PropertyChange SetHeadingBug(int16_t value);
    PropertyChange SetADFbearing(float value);
    PropertyChange SetVORdelta(float value);
    PropertyChange SetDMEdistance(float value);
    PropertyChange SetInstrumentFlag(NavFlag value);
    PropertyChange SetWINDspeed(int16_t value);
    PropertyChange SetCourse(float value);
    PropertyChange SetDMEspeed(float value);
    PropertyChange SetDMEtime(float value);
};

// Round(|value|) mod 360 with ties to even, for any finite value; 0 for NaN and infinities.
int16_t roundedWholeDegrees(double value);
