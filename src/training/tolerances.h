#pragma once

// What the grader bounds, as a checkride sets it. Course exercises count in degrees off the
// asked radial, the ADF exercise in nautical miles off the asked track; "scale" is a CDI's.
namespace tolerances {

inline constexpr float obsDegrees = 2;          // OBS off the asked course when established
inline constexpr double establishSeconds = 180; // from the start to established
inline constexpr float halfScaleDegrees = 5;    // established from here on
inline constexpr float threeQuarterScaleDegrees = 7.5f;
inline constexpr float fullScaleDegrees = 10; // never reached once established
inline constexpr float halfScaleMiles = 0.2f;
inline constexpr float threeQuarterScaleMiles = 0.3f;
inline constexpr float fullScaleMiles = 0.4f;
inline constexpr float captureDegrees = 1;              // this near the line the intercept is over,
inline constexpr float captureMiles = 0.04f;            // ... or at the first closest approach after established
inline constexpr double shareWithinThreeQuarters = 0.9; // of the time once established
inline constexpr float windCorrectionDegrees = 5;       // flown against needed, over the last seconds
inline constexpr int windCorrectionSeconds = 30;        // ... of tracking, these many
inline constexpr double timeLimitSeconds = 600;         // the exercise ends here in any case
inline constexpr double holdTimeLimitSeconds = 1800;    // ... the hold: the fix, an entry, three laps and room
inline constexpr double longestGradedStepSeconds = 5;   // a longer gap in simulated time ends a flight ungraded
inline constexpr int holdLaps = 3;
inline constexpr double holdLegSeconds = 60;       // outbound from abeam, and inbound
inline constexpr double holdLegLeewaySeconds = 15; // the inbound leg's time off a minute
inline constexpr double rateOneShare = 0.9;        // of the turning time at rate one
inline constexpr float beyondGridMiles = 5;        // ... or this far outside the grid
inline constexpr float arcHoldMiles = 0.5f;        // off the arc's distance, most of the arc
inline constexpr float arcLimitMiles = 1.0f;       // never this far off it
inline constexpr double arcLeadSeconds = 30;       // the turn onto the arc is judged over these
inline constexpr float coneMiles = 0.5f;           // nearer the station a course is not graded

} // namespace tolerances
