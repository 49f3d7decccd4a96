/*
 * Checks that a flight's ticks come back from their packed bytes bit for bit, that foreign or
 * damaged bytes are refused, and that the recorder copies the simulation's state into ticks. A
 * record goes through encodeFlightRecord to bytes and through decodeFlightRecord back to an
 * optional record, empty when the bytes are refused. Made-up ticks cover the extreme values, flown
 * flights the size and the cuts, and bytes written by hand the ranges the decoder accepts. The
 * comparisons lean on the tick's own equality, which has a test here too.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "flightRecord.h"
#include "flownFlight.h"

namespace {

// Fields not given here keep what a new RecordedTick holds, so cases that need other switches,
// stations or wind speeds set them afterwards.
RecordedTick tickAt(double seconds, float x, float y, float heading)
{
    RecordedTick tick;
    tick.seconds = seconds;
    tick.aircraftX = x;
    tick.aircraftY = y;
    tick.heading = heading;
    tick.airspeed = 120;
    tick.windDirection = 360;
    return tick;
}

struct EncodingCase {
    const char* name;
    FlightRecord record;
};

// Since a tick is stored as differences from the one before, the sequences matter as much as the
// values: several go to an extreme and come back, so that the change is decoded in both
// directions.
std::vector<EncodingCase> encodingCases()
{
    const float infinity = std::numeric_limits<float>::infinity();
    const float smallest = std::numeric_limits<float>::denorm_min();
    const float largest = std::numeric_limits<float>::max();
    RecordedTick zero;
    zero.switches = {false, false, false, false}; // the station is 1 at the least
    // Minus zero equals zero as a number but has another bit pattern, so an encoder that compared
    // the floats by value would lose its sign.
    RecordedTick negative = tickAt(-0.05, -80, -900.5f, -0.0f);
    negative.turnRate = -3;
    negative.windSpeed = -0.0f;
    RecordedTick allSwitches = tickAt(1, 0, 0, 0);
    allSwitches.switches = {true, true, true, true};
    allSwitches.stationIndex = 3;
    RecordedTick noneOn = allSwitches;
    noneOn.switches = {false, false, false, false};
    noneOn.stationIndex = 2;
    RecordedTick quantised = tickAt(2, 1, 1, 1);
    quantised.obsCourse = 359;
    quantised.windSpeed = 99;
    quantised.windDirection = 1;
    quantised.airspeed = 600;
    RecordedTick nan = tickAt(3, std::nanf(""), 0, 0);
    nan.seconds = std::numeric_limits<double>::quiet_NaN();
    RecordedTick stations = tickAt(4, 1, 2, 3);
    stations.stations = {{{150, 150}, {450, 450}, {731, 212}}};
    RecordedTick stationMoved = stations;
    // The third station alone moves, so the tick must store its two coordinates while the other
    // stations stay as they were.
    stationMoved.stations[2] = {-0.0f, largest};
    stationMoved.stationIndex = 3;
    RecordedTick strangeStations = stations;
    strangeStations.stations = {{{std::nanf(""), -infinity}, {smallest, -largest}, {-1e-3f, 1e9f}}};
    RecordedTick paused = stations;
    paused.paused = true;
    RecordedTick dragged = stations;
    dragged.dragging = true;
    dragged.aircraftX = -10000;
    RecordedTick pausedAndDragged = paused;
    pausedAndDragged.dragging = true;
    return {
        {"empty", {}},
        {"zero", {{zero, zero, zero}}},
        {"negative and negative zero", {{negative, zero, negative}}},
        {"heading wraps 359 to 0 and back",
         {{tickAt(0, 0, 0, 359.85f), tickAt(0.05, 0, 0, 359.99997f), tickAt(0.1, 0, 0, 0.15f), tickAt(0.15, 0, 0, 0.0f),
           tickAt(0.2, 0, 0, 359.85f)}}},
        {"big jumps",
         {{tickAt(0, largest, -largest, 0), tickAt(1e9, -largest, largest, 359.99997f),
           tickAt(0, smallest, -smallest, 0), tickAt(1e-300, infinity, -infinity, 180), tickAt(-1e300, 0, 0, 0)}}},
        {"switches and stations", {{allSwitches, noneOn, allSwitches, zero}}},
        {"whole degrees and knots", {{quantised, zero, quantised}}},
        {"not a number", {{nan, zero, nan}}},
        {"station 3 moved and back", {{stations, stationMoved, stationMoved, stations}}},
        {"stations anywhere", {{strangeStations, zero, strangeStations, stations}}},
        {"paused and dragged", {{stations, paused, paused, dragged, pausedAndDragged, stations, dragged}}},
    };
}

TEST(FlightRecord, EveryEncodingDecodesBitForBit)
{
    for (const EncodingCase& c : encodingCases()) {
        const std::optional<FlightRecord> decoded = decodeFlightRecord(encodeFlightRecord(c.record));
        ASSERT_TRUE(decoded) << c.name;
        // The counts are compared first because the loop indexes both records by the original's
        // length.
        ASSERT_EQ(decoded->ticks.size(), c.record.ticks.size()) << c.name;
        for (size_t i = 0; i < c.record.ticks.size(); ++i)
            EXPECT_TRUE(decoded->ticks[i] == c.record.ticks[i]) << c.name << ", tick " << i;
    }
}

// Equality goes by the bits, so 0.0 and -0.0 differ and a NaN equals itself, both the opposite of
// what float comparison gives. The round trips above could otherwise pass with a lost sign, or
// fail on a NaN that came back unchanged.
TEST(FlightRecord, TicksCompareBitForBit)
{
    RecordedTick positive = tickAt(0, 0, 0, 0.0f);
    RecordedTick negative = tickAt(0, 0, 0, -0.0f);
    EXPECT_FALSE(positive == negative);
    RecordedTick nan = tickAt(0, std::nanf(""), 0, 0);
    EXPECT_TRUE(nan == nan);
    RecordedTick overlay = positive;
    overlay.switches.adfOverlay = true;
    EXPECT_FALSE(positive == overlay);
    RecordedTick dragged = positive;
    dragged.dragging = true;
    EXPECT_FALSE(positive == dragged);
    // The sign of a single station coordinate is enough to make two ticks differ.
    RecordedTick stationMoved = positive;
    stationMoved.stations[2].y = -0.0f;
    EXPECT_FALSE(positive == stationMoved);
}

TEST(FlightRecord, TwentyMinutesFlownFitIn200KilobytesAndComeBackExactly)
{
    const FlownFlight flight = flyFlight(ExerciseKind::RadialOutbound, 7, 20);
    // Twenty minutes of 60 seconds at 20 ticks a second give 24,000 ticks, and the state before
    // the first makes 24,001.
    ASSERT_EQ(flight.record.ticks.size(), 1 + 20u * 60 * 20) << "the start and every tick";
    const RecordedTick& first = flight.record.ticks.front();
    const RecordedTick& last = flight.record.ticks.back();
    // The aircraft must have moved and changed speed, since a parked one would pack small whatever
    // the encoding did.
    ASSERT_GT(std::hypot(last.aircraftX - first.aircraftX, last.aircraftY - first.aircraftY), 160) << "flown a mile";
    ASSERT_NE(last.airspeed, first.airspeed);
    const std::vector<uint8_t> bytes = encodeFlightRecord(flight.record);
    RecordProperty("recordBytes", static_cast<int>(bytes.size()));
    // Shared among 24,001 ticks, 200,000 bytes leave about 8.3 bytes a tick.
    EXPECT_LE(bytes.size(), 200u * 1000) << bytes.size() << " bytes";
    const std::optional<FlightRecord> decoded = decodeFlightRecord(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(*decoded == flight.record);
}

TEST(FlightRecord, BytesThatAreNotARecordOfThisVersionAreRefused)
{
    // A quarter of a minute keeps the record short, because the test decodes it again for each
    // length it can be cut to.
    const FlownFlight flight = flyFlight(ExerciseKind::CourseInbound, 3, 0.25);
    const std::vector<uint8_t> bytes = encodeFlightRecord(flight.record);
    ASSERT_TRUE(decodeFlightRecord(bytes));
    // Cut short anywhere.
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(decodeFlightRecord(std::span(bytes).first(length))) << "cut to " << length << " bytes";
    // The decoder has to use up the bytes exactly: a whole record with one zero after it is
    // refused too.
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(decodeFlightRecord(longer)) << "a byte left over";
    std::vector<uint8_t> nextVersion = bytes;
    // The version byte follows the four letters at the start.
    nextVersion[4] = 2;
    EXPECT_FALSE(decodeFlightRecord(nextVersion)) << "another version";
    std::vector<uint8_t> foreign = bytes;
    foreign[0] = 'X';
    EXPECT_FALSE(decodeFlightRecord(foreign)) << "not a record";
    // The count claims far more ticks than the record has bytes for, with nothing after it.
    const std::vector<uint8_t> hugeCount{'Q', 'V', 'R', 'C', 1, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F};
    EXPECT_FALSE(decodeFlightRecord(hugeCount)) << "more ticks than bytes";
}

// A tick with every field zero or off, at this station.
RecordedTick bareTick(uint8_t station)
{
    RecordedTick tick;
    tick.airspeed = 0;
    tick.switches = {false, false, false, false};
    tick.stationIndex = station;
    return tick;
}

// One tick written by hand: its mask, then the stored differences of the fields it names.
struct HandMadeCase {
    const char* name;
    std::vector<uint8_t> tick;
    std::optional<RecordedTick> expected; // none: refused
};

TEST(FlightRecord, HandMadeTicksAreReadOnlyWithinTheirRanges)
{
    // Station and flags share one stored number, which is why a paused and dragged tick names a
    // single field.
    RecordedTick pausedAndDragged = bareTick(2);
    pausedAndDragged.paused = true;
    pausedAndDragged.dragging = true;
    RecordedTick identHeard = bareTick(1);
    identHeard.identHeard = true;
    RecordedTick stationMoved = bareTick(3);
    stationMoved.stations[2].x = 1;
    // The mask's bit 9 is the station and the flags, bit 10 the first station's x; 0x02 is +1
    // zigzagged.
    const HandMadeCase cases[] = {
        {"station 1, all else zero", {0x80, 0x04, 0x02}, bareTick(1)},
        {"station 2, dragged and paused", {0x80, 0x04, 0x84, 0xC0, 0x01}, pausedAndDragged},
        {"station 3 at x 1.0", {0x80, 0x84, 0x01, 0x06, 0x80, 0x80, 0x80, 0xF8, 0x07}, stationMoved},
        {"no station", {0x00}, std::nullopt},
        {"station 4", {0x80, 0x04, 0x08}, std::nullopt},
        {"station 1, its ident heard", {0x80, 0x04, 0x82, 0x80, 0x02}, identHeard},
        {"a flag this version does not know", {0x80, 0x04, 0x82, 0x80, 0x04}, std::nullopt},
        {"a field this version does not know", {0x80, 0x84, 0x04, 0x02, 0x02}, std::nullopt},
        {"a float wider than 32 bits", {0x82, 0x04, 0x80, 0x80, 0x80, 0x80, 0x20, 0x02}, std::nullopt},
        {"a station's float wider than 32 bits", {0x80, 0x0C, 0x02, 0x80, 0x80, 0x80, 0x80, 0x20}, std::nullopt},
    };
    for (const HandMadeCase& c : cases) {
        // Each case gets the same header, the four letters, version 1 and a count of one tick, so
        // a refusal comes from the tick's own bytes.
        std::vector<uint8_t> bytes{'Q', 'V', 'R', 'C', 1, 1};
        bytes.insert(bytes.end(), c.tick.begin(), c.tick.end());
        const std::optional<FlightRecord> decoded = decodeFlightRecord(bytes);
        ASSERT_EQ(decoded.has_value(), c.expected.has_value()) << c.name;
        if (decoded) {
            EXPECT_TRUE(decoded->ticks == std::vector{*c.expected}) << c.name;
        }
    }
}

TEST(FlightRecorder, KeepsTheStateOfEveryTick)
{
    SimulationState state;
    state.aircraftX = 12.5f;
    state.aircraftY = -3;
    state.heading = 271;
    state.airspeed = 140;
    state.turnRate = -6;
    state.windSpeed = 20;
    state.windDirection = 90;
    state.obsCourse = 45;
    state.stationIndex = 2;
    // The coordinates count up from 1, so the station at index s has x at 2s + 1 and y at 2s + 2,
    // as the loop below expects: the third is at (5, 6).
    state.stations = {{{1, 2}, {3, 4}, {5, 6}}};
    state.paused = true;
    FlightRecorder recorder;
    recorder.add(state, {.adfOverlay = true, .vorOn = false, .dmeOn = true, .adfOn = false}, 0.05);
    // Changing the same state object between the two calls shows that the first tick holds its own
    // copy.
    state.heading = 270.7f;
    state.paused = false;
    state.dragging = true;
    // station() counts from 1 while the array counts from 0, so this is read back as stations[2].
    state.station(3) = {7, 8};
    recorder.add(state, {}, 0.1);
    ASSERT_EQ(recorder.record().ticks.size(), 2u);
    const RecordedTick& first = recorder.record().ticks[0];
    EXPECT_EQ(first.seconds, 0.05);
    EXPECT_EQ(first.aircraftX, 12.5f);
    EXPECT_EQ(first.aircraftY, -3);
    EXPECT_EQ(first.heading, 271);
    EXPECT_EQ(first.airspeed, 140);
    EXPECT_EQ(first.turnRate, -6);
    EXPECT_EQ(first.windSpeed, 20);
    EXPECT_EQ(first.windDirection, 90);
    EXPECT_EQ(first.obsCourse, 45);
    EXPECT_EQ(first.stationIndex, 2);
    EXPECT_TRUE(first.switches.adfOverlay);
    EXPECT_FALSE(first.switches.vorOn);
    EXPECT_TRUE(first.switches.dmeOn);
    EXPECT_FALSE(first.switches.adfOn);
    EXPECT_TRUE(first.paused);
    EXPECT_FALSE(first.dragging);
    for (size_t station = 0; station < stationCount; ++station) {
        EXPECT_EQ(first.stations[station].x, 2 * station + 1);
        EXPECT_EQ(first.stations[station].y, 2 * station + 2);
    }
    const RecordedTick& second = recorder.record().ticks[1];
    EXPECT_EQ(second.heading, 270.7f);
    EXPECT_EQ(second.seconds, 0.1);
    EXPECT_FALSE(second.paused);
    EXPECT_TRUE(second.dragging);
    EXPECT_EQ(second.stations[2].x, 7);
    EXPECT_EQ(second.stations[2].y, 8);
}

} // namespace
