/*
 * Checks that a recorded flight can be played, scrubbed and stepped through, and that a moment
 * shows the same tick, aircraft and grading however it was reached. A Shown is the common measure:
 * it is taken from a replay, from a flight as flown, or from expectedAt, which regrades the record
 * from its start up to the tick. Further tests cover the limits of seeking and stepping, the
 * playing speeds and the records a replay cannot be made from. Moments count in seconds from the
 * first tick, while a tick's own time may start anywhere.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "flightReplay.h"
#include "flownFlight.h"
#include "recordedFlight.h"

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// What the replay shows at a moment: the tick, where the aircraft is, and the exercise's figures.
struct Shown {
    size_t tick = 0;
    float aircraftX = 0;
    float aircraftY = 0;
    float heading = 0;
    ExercisePhase phase = ExercisePhase::Intercepting;
    double elapsed = 0;
    std::string livePhase;
    std::string guidance;
    std::optional<float> barDeviation;
    size_t trackSize = 0;
    std::optional<ExerciseEnd> ended;

    friend bool operator==(const Shown&, const Shown&) = default;
    // Lets a failed comparison print both sides in full; a missing bar prints as NaN and a flight
    // not ended as -1.
    friend std::ostream& operator<<(std::ostream& out, const Shown& s)
    {
        return out << "tick " << s.tick << " at (" << s.aircraftX << ", " << s.aircraftY << ") heading " << s.heading
                   << ", phase " << static_cast<int>(s.phase) << ", " << s.elapsed << " s, \"" << s.livePhase << "\" \""
                   << s.guidance << "\", bar " << s.barDeviation.value_or(NAN) << ", track " << s.trackSize
                   << ", ended " << (s.ended ? static_cast<int>(*s.ended) : -1);
    }
};

// Takes its parts one by one, so that a flown flight and a regraded one, which have no replay, can
// be put in the same form.
Shown shown(size_t tick, const SimulationState& state, const Grader& grader)
{
    const LiveStatus status = grader.liveStatus();
    return {tick,
            state.aircraftX,
            state.aircraftY,
            state.heading,
            grader.phase(),
            grader.elapsedSeconds(),
            status.phase,
            status.guidance,
            status.bar ? std::optional(status.bar->deviation) : std::nullopt,
            grader.track().size(),
            grader.ended()};
}

Shown shown(FlightReplay& replay) { return shown(replay.tick(), replay.state(), replay.grader()); }

// Worked out apart from the replay: the last tick at or before the moment, graded from scratch.
Shown expectedAt(const Exercise& exercise, const FlightRecord& record, double moment)
{
    size_t tick = 0;
    // Ticks that share a time are passed over up to the last of them: with three ticks at 5 s,
    // moment 0 gives tick 2. The first tick's time is subtracted because a record need not start
    // at 0.
    while (tick + 1 < record.ticks.size() && record.ticks[tick + 1].seconds - record.ticks.front().seconds <= moment)
        ++tick;
    const FlightRecord upToTick{{record.ticks.begin(), record.ticks.begin() + static_cast<std::ptrdiff_t>(tick) + 1}};
    return shown(tick, recordedState(record.ticks[tick]), *regradeFlight(exercise, upToTick));
}

struct FlightCase {
    const char* name;
    ExerciseKind kind;
    uint32_t startNumber;
    FlightEvents events;
};

// Flights that end before the record does, so that scrubbing goes back from after the end to
// before it, and one graded to the last tick; some pause, drag and move the station in the middle.
const FlightCase flightCases[] = {
    {"radial outbound", ExerciseKind::RadialOutbound, 3, {}},
    {"hold, paused, dragged and its station moved", ExerciseKind::Hold, 3, {.stationMoved = true, .interrupted = true}},
    {"DME arc, paused and dragged", ExerciseKind::DmeArc, 40, {.interrupted = true}},
};

// Seconds into the flight, forwards and backwards: the start, the pause and the drag a minute
// in, the station moved at half a minute, across the end of the grading, and the record's end.
const double scrubbedMoments[] = {0, 200, 61, 60.5, 63.2, 30, 29.9, 359.9, 0.05, 360, 120, 64, 1, 250};

TEST(FlightReplay, ScrubbedLandsWherePlayingDoes)
{
    for (const FlightCase& c : flightCases) {
        const FlownFlight flight = flyFlight(c.kind, c.startNumber, 6, c.events);
        const Exercise& exercise = flight.grader->exercise();
        // Played through at ×16, a frame of 50 ms at a time, as the replay window plays it.
        const std::unique_ptr<FlightReplay> played = FlightReplay::make(exercise, flight.record);
        ASSERT_TRUE(played) << c.name;
        ASSERT_TRUE(played->setSpeed(16));
        played->play();
        // The first frame is taken before advancing, so that moments before 0.8 s, such as 0.05,
        // have one to be compared with.
        std::vector<std::pair<double, Shown>> frames{{played->moment(), shown(*played)}};
        // A frame covers 0.05 × 16 = 0.8 s of flight, so 360 s take about 450 frames. The count
        // bounds the loop, which would otherwise run on for ever if the replay did not stop at its
        // end.
        const double framesToTheEnd = played->duration() / (0.05 * 16);
        while (played->playing() && static_cast<double>(frames.size()) <= framesToTheEnd + 1) {
            played->advance(0.05);
            frames.emplace_back(played->moment(), shown(*played));
        }
        ASSERT_FALSE(played->playing()) << c.name << ": stopped at the end";
        // Compared with the state and grader left by the flying itself, so the replay's grading is
        // checked against a source outside the replay.
        EXPECT_EQ(frames.back().second, shown(flight.record.ticks.size() - 1, flight.end, *flight.grader))
            << c.name << ": played to the end as it was flown";

        const std::unique_ptr<FlightReplay> scrubbed = FlightReplay::make(exercise, flight.record);
        bool wentBackFromTheEnd = false;
        for (const double seconds : scrubbedMoments) {
            // The frame playing showed at that moment.
            size_t frame = 0;
            // A moment between two frames takes the earlier one: 61 s falls in the frame at about
            // 60.8 s, the 76th after the start. The seek goes to that frame's own moment, so that
            // both replays are asked for the same instant.
            while (frame + 1 < frames.size() && frames[frame + 1].first <= seconds)
                ++frame;
            const auto& [moment, whilePlaying] = frames[frame];
            // Read before the seek, which may take the grader back to before the end.
            const bool endedBefore = scrubbed->grader().ended().has_value();
            scrubbed->seek(moment);
            const std::string name = std::string(c.name) + " at " + std::to_string(moment) + " s";
            EXPECT_EQ(scrubbed->moment(), moment) << name;
            EXPECT_EQ(shown(*scrubbed), whilePlaying) << name;
            EXPECT_EQ(whilePlaying, expectedAt(exercise, flight.record, moment)) << name;
            wentBackFromTheEnd = wentBackFromTheEnd || (endedBefore && !scrubbed->grader().ended());
        }
        // A flight still being graded at its last tick has no end to go back from.
        if (flight.grader->ended()) {
            EXPECT_TRUE(wentBackFromTheEnd) << c.name << ": the moments go back from after its end to before it";
        }
    }
}

// A flight whose clock ran before it started, as the trainer's does, with a pause a minute in.
FlightRecord laterFlight()
{
    FlightRecord record = flyFlight(ExerciseKind::CourseInbound, 7, 1.5, {.interrupted = true}).record;
    for (RecordedTick& tick : record.ticks)
        tick.seconds += 1000;
    return record;
}

TEST(FlightReplay, SeeksAndStepsStayWithinTheFlight)
{
    const FlightRecord record = laterFlight();
    const Exercise exercise = makeExercise(ExerciseKind::CourseInbound, 7, {});
    const std::unique_ptr<FlightReplay> replay = FlightReplay::make(exercise, record);
    ASSERT_TRUE(replay);
    // Taken from the record's shifted times, not from the minutes asked for, so that it can be
    // compared exactly.
    const double duration = record.ticks.back().seconds - record.ticks.front().seconds;
    EXPECT_EQ(replay->duration(), duration);
    ASSERT_GT(duration, 80);
    // One row of the table: go to from, call move with by, expect moment. For seek, by is the
    // moment asked for; for step it is added to where the replay stands, so from 10 a step of -1
    // gives 9 and a seek to -5 gives 0.
    struct Move {
        const char* name;
        double from;
        void (FlightReplay::*move)(double);
        double by;
        double moment;
    };
    const Move moves[] = {
        {"seek before the start", 10, &FlightReplay::seek, -5, 0},
        {"seek to minus infinity", 10, &FlightReplay::seek, -infinity, 0},
        {"seek beyond the end", 10, &FlightReplay::seek, duration + 60, duration},
        {"seek to infinity", 10, &FlightReplay::seek, infinity, duration},
        {"seek to no number", 10, &FlightReplay::seek, NAN, 10},
        {"seek to the end", 10, &FlightReplay::seek, duration, duration},
        {"seek into the pause", 10, &FlightReplay::seek, 60.5, 60.5},
        {"step back", 10, &FlightReplay::step, -1, 9},
        {"step on", 10, &FlightReplay::step, 1, 11},
        {"step back over the start", 0.4, &FlightReplay::step, -1, 0},
        {"step on over the end", duration - 0.4, &FlightReplay::step, 1, duration},
        {"step on at the end", duration, &FlightReplay::step, 1, duration},
        {"step by no number", 10, &FlightReplay::step, NAN, 10},
    };
    for (const Move& m : moves) {
        // Puts the replay at a known place, so that no row depends on the one before it.
        replay->seek(m.from);
        (replay.get()->*m.move)(m.by);
        EXPECT_EQ(replay->moment(), m.moment) << m.name;
        EXPECT_EQ(shown(*replay), expectedAt(exercise, record, m.moment)) << m.name;
    }
    replay->seek(duration);
    EXPECT_EQ(replay->tick(), record.ticks.size() - 1) << "the end shows the last tick";
}

TEST(FlightReplay, PlaysAtItsSpeedsAndStopsAtTheEnd)
{
    const FlightRecord record = laterFlight();
    const std::unique_ptr<FlightReplay> replay
        = FlightReplay::make(makeExercise(ExerciseKind::CourseInbound, 7, {}), record);
    ASSERT_TRUE(replay);
    EXPECT_FALSE(replay->playing());
    EXPECT_EQ(replay->speed(), 1);
    EXPECT_FALSE(replay->advance(1)) << "paused";
    EXPECT_EQ(replay->moment(), 0);

    replay->play();
    // advance tells whether another tick is shown, not whether time went on: the moment is 0.01
    // and the answer still false. After 0.05 more it is 0.06, past the second tick at about 0.05.
    EXPECT_FALSE(replay->advance(0.01)) << "still the first tick, 50 ms long";
    EXPECT_EQ(replay->moment(), 0.01);
    EXPECT_FALSE(replay->advance(-1)) << "the wall's time never goes back";
    EXPECT_FALSE(replay->advance(NAN));
    EXPECT_TRUE(replay->advance(0.05));
    EXPECT_EQ(replay->tick(), 1u);

    for (const int refused : {0, -1, 3, 32, 1000})
        EXPECT_FALSE(replay->setSpeed(refused)) << refused;
    EXPECT_EQ(replay->speed(), 1) << "unchanged by a refused speed";
    for (const int speed : FlightReplay::speeds) {
        ASSERT_TRUE(replay->setSpeed(speed)) << speed;
        // Each speed starts from the same moment; half a second of wall time at speed 16 then
        // gives 18.
        replay->seek(10);
        replay->advance(0.5);
        EXPECT_DOUBLE_EQ(replay->moment(), 10 + 0.5 * speed) << speed;
    }

    replay->pause();
    EXPECT_FALSE(replay->advance(1));
    // The last speed in the list was 16, so 10 + 0.5 × 16 = 18 is where the loop left the replay.
    EXPECT_DOUBLE_EQ(replay->moment(), 18);
    replay->play();
    EXPECT_TRUE(replay->advance(1000));
    EXPECT_EQ(replay->moment(), replay->duration());
    EXPECT_EQ(replay->tick(), record.ticks.size() - 1);
    EXPECT_FALSE(replay->playing()) << "stopped at the end";
    EXPECT_FALSE(replay->advance(1));

    // Playing from the end starts over instead of stopping again at once.
    replay->play();
    EXPECT_TRUE(replay->playing());
    EXPECT_EQ(replay->moment(), 0) << "played again from the start";
    EXPECT_EQ(replay->tick(), 0u);
}

TEST(FlightReplay, NoneForARecordWithoutTicksOrTimeOutOfOrder)
{
    const Exercise exercise = makeExercise(ExerciseKind::Hold, 3, {});
    // A flight of no minutes still records its starting tick, which recordAt copies with other
    // times, so only the times differ between the cases.
    const RecordedTick start = flyFlight(ExerciseKind::Hold, 3, 0).record.ticks.front();
    const auto recordAt = [&](std::vector<double> times) {
        FlightRecord record;
        for (const double seconds : times) {
            record.ticks.push_back(start);
            record.ticks.back().seconds = seconds;
        }
        return record;
    };
    EXPECT_EQ(FlightReplay::make(exercise, {}), nullptr) << "no ticks";
    EXPECT_EQ(FlightReplay::make(exercise, recordAt({5, 5.05, 5})), nullptr) << "back in time";
    EXPECT_EQ(FlightReplay::make(exercise, recordAt({5, NAN, 5.1})), nullptr) << "no number";
    EXPECT_EQ(FlightReplay::make(exercise, recordAt({5, 5.05, infinity})), nullptr) << "infinite";

    // Equal times are in order, so this record is accepted though it has no length; playing it is
    // over by the first advance.
    const std::unique_ptr<FlightReplay> still = FlightReplay::make(exercise, recordAt({5, 5, 5}));
    ASSERT_TRUE(still) << "time standing still, as in a pause";
    EXPECT_EQ(still->duration(), 0);
    EXPECT_EQ(still->tick(), 2u) << "the last tick of the moment";
    EXPECT_EQ(still->grader().elapsedSeconds(), 0);
    still->play();
    EXPECT_FALSE(still->advance(0.05));
    EXPECT_FALSE(still->playing());
}

} // namespace
