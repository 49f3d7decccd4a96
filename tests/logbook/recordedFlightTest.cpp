/*
 * Flies a set of short exercises, regrades them from their records, and demands the result the
 * live grader reached during the flight. A flight from flyFlight carries its grader, its record,
 * its result and its final state, and the tests compare what is rebuilt from the record with
 * those. Floats are compared bit for bit, so a rounding difference in the replay counts as a
 * failure. One test checks the grading, from the record directly and again after encoding and
 * decoding it; the other checks the simulation state rebuilt from the last tick.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "flownFlight.h"
#include "recordedFlight.h"

namespace {

struct FlightCase {
    ExerciseKind kind;
    uint32_t startNumber;
    FlightEvents events;
};

// Builds the label for failure messages. An event left at its default adds nothing, so a plain
// case reads as title, start number and standard.
std::string nameOf(const FlightCase& c)
{
    return exerciseTitle(c.kind) + " " + std::to_string(c.startNumber)
        + (c.events.stationMoved ? ", station moved" : "") + (c.events.interrupted ? ", paused and dragged" : "")
        + (c.events.identHeardAtTick ? ", ident heard" : "") + ", " + standardShortName(c.events.standard);
}

std::vector<FlightCase> flightCases()
{
    std::vector<FlightCase> cases;
    // Casting the loop index to ExerciseKind relies on the kinds being numbered from 0 without
    // gaps up to exerciseKindCount. Each kind gets two plain flights, from start numbers 3 and 40,
    // before the cases with events are added.
    for (int kind = 0; kind < exerciseKindCount; ++kind)
        for (const uint32_t startNumber : {3u, 40u})
            cases.push_back({static_cast<ExerciseKind>(kind), startNumber, {}});
    cases.push_back({ExerciseKind::AdfBearing, 3, {.stationMoved = true}});
    cases.push_back({ExerciseKind::CourseInbound, 40, {.interrupted = true}});
    // Both disturbances in one flight, so that their effects on the record are also tested
    // together.
    cases.push_back({ExerciseKind::Hold, 3, {.stationMoved = true, .interrupted = true}});
    // The checkrides' "station identified" from the ticks the ident was heard in.
    cases.push_back({ExerciseKind::RadialOutbound, 3, {.standard = Standard::FaaInstrument, .identHeardAtTick = 80}});
    cases.push_back({ExerciseKind::DmeArc, 40, {.standard = Standard::EasaInstrument, .identHeardAtTick = 80}});
    cases.push_back({ExerciseKind::Hold, 40, {.standard = Standard::FaaInstrument}});
    return cases;
}

// Long enough for the change of OBS and of speed.
constexpr double minutes = 6;

// Compares the bits, not the values: 0.0f and -0.0f count as different, while two NaNs with the
// same bits count as the same. A tolerance here would hide a replay that drifts from the flight.
bool same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool same(TrackPoint a, TrackPoint b) { return same(a.x, b.x) && same(a.y, b.y); }
bool same(std::optional<TrackPoint> a, std::optional<TrackPoint> b)
{
    // Two empty optionals are the same. The presence check comes first, so when a holds a point b
    // is known to hold one too and both can be dereferenced.
    return a.has_value() == b.has_value() && (!a || same(*a, *b));
}
bool same(const std::vector<TrackPoint>& a, const std::vector<TrackPoint>& b)
{
    // The form of std::equal with both ends returns false for lists of different lengths, so
    // neither list is read past its end. The lambda picks the TrackPoint overload of same.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](TrackPoint p, TrackPoint q) { return same(p, q); });
}

// Compares a grader rebuilt from a record with the one that watched the flight: first the track,
// the moment of establishing and the ideal path, then how the exercise ended and the final result.
void expectGradedAlike(const Grader& regraded, const FlownFlight& flight, const std::string& name)
{
    const Grader& live = *flight.grader;
    EXPECT_TRUE(same(regraded.track(), live.track())) << name;
    EXPECT_TRUE(same(regraded.establishedAt(), live.establishedAt())) << name;
    EXPECT_TRUE(same(regraded.idealPath(), live.idealPath())) << name;
    EXPECT_EQ(regraded.ended(), live.ended()) << name;
    // A grader that ended the exercise itself is finished with that end. One still open when the
    // six minutes are over is finished as Abandoned, so such a flight also gives a result to
    // compare.
    EXPECT_EQ(regraded.finish(regraded.ended().value_or(ExerciseEnd::Abandoned), "the test's flight ended"),
              flight.result)
        << name;
}

TEST(RegradeFlight, EndsAsTheFlightsOwnGraderEnded)
{
    for (const FlightCase& c : flightCases()) {
        const FlownFlight flight = flyFlight(c.kind, c.startNumber, minutes, c.events);
        const std::string name = nameOf(c);
        const std::unique_ptr<Grader> regraded = regradeFlight(flight.grader->exercise(), flight.record);
        // An assertion, because the next line dereferences the pointer. It leaves the whole test,
        // so the cases after a failing one are not run.
        ASSERT_TRUE(regraded) << name;
        expectGradedAlike(*regraded, flight, name);
        // Encoding and decoding must give back a record that grades to the same bits, so the
        // stored form may not round anything the grader reads.
        const std::optional<FlightRecord> stored = decodeFlightRecord(encodeFlightRecord(flight.record));
        ASSERT_TRUE(stored) << name;
        expectGradedAlike(*regradeFlight(flight.grader->exercise(), *stored), flight, name + ", stored");
    }
    // A record without ticks gives a null pointer, which callers have to expect.
    EXPECT_EQ(regradeFlight(makeExercise(ExerciseKind::Hold, 3, {}), {}), nullptr) << "no ticks, no grader";
}

// What the debrief's picture and the instruments read of the state, as the flight's last tick left it.
TEST(RecordedState, IsTheStateTheTickLeft)
{
    for (const FlightCase& c : flightCases()) {
        const FlownFlight flight = flyFlight(c.kind, c.startNumber, minutes, c.events);
        const std::string name = nameOf(c);
        // Built from the last tick alone, so whatever is compared below must either be stored in a
        // tick or be computed from what is stored there.
        const SimulationState state = recordedState(flight.record.ticks.back());
        const SimulationState& live = flight.end;
        // Stations are numbered from 1, and stationCount itself is the last valid number.
        for (int station = 1; station <= stationCount; ++station) {
            EXPECT_TRUE(same(state.station(station).x, live.station(station).x)) << name << ", station " << station;
            EXPECT_TRUE(same(state.station(station).y, live.station(station).y)) << name << ", station " << station;
        }
        EXPECT_EQ(state.stationIndex, live.stationIndex) << name;
        // Pairs of rebuilt and live values. A failure names the position in this list, counted
        // from 0: value 3 is turnRate and value 4 is airspeed. Inserting a pair shifts the numbers
        // after it.
        const std::pair<float, float> values[] = {
            {state.aircraftX, live.aircraftX},
            {state.aircraftY, live.aircraftY},
            {state.heading, live.heading},
            {state.turnRate, live.turnRate},
            {state.airspeed, live.airspeed},
            {state.airspeedNmPerSec, live.airspeedNmPerSec},
            {state.windDirection, live.windDirection},
            {state.windSpeed, live.windSpeed},
            {state.windSpeedNmPerSec, live.windSpeedNmPerSec},
            {state.obsCourse, live.obsCourse},
            {state.stationBearing, live.stationBearing},
            {state.stationDistance, live.stationDistance},
            {state.stationDeltaX, live.stationDeltaX},
            {state.stationDeltaY, live.stationDeltaY},
            {state.relativeBearing, live.relativeBearing},
            {state.vorDeviation, live.vorDeviation},
        };
        for (size_t i = 0; i < std::size(values); ++i)
            EXPECT_TRUE(same(values[i].first, values[i].second))
                << name << ", value " << i << ": " << values[i].first << " against " << values[i].second;
        EXPECT_EQ(state.turnRateNumber, live.turnRateNumber) << name;
        EXPECT_EQ(state.vorFlag, live.vorFlag) << name;
        EXPECT_EQ(state.paused, live.paused) << name;
        EXPECT_EQ(state.dragging, live.dragging) << name;
    }
}

} // namespace
