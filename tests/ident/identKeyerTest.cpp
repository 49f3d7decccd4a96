/*
 * Flies an IdentKeyer through simulated time in steps of 0.05 s and records the cues it gives:
 * start, stop, heard in full and tone lit. The keyer gets the current time, the switches and the
 * ident on each tick and keeps its own state between ticks, so one keyer must live through a whole
 * flight. The table test checks when the cues come; the last test checks the lit tone against the
 * keying itself, tick by tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "identKeyer.h"
#include "identKeying.h"

namespace {

constexpr double tickSeconds = 0.05;
// A cue can only come on a tick, so it may be up to one tick late; the tiny extra absorbs the
// rounding of adding 0.05 many times.
constexpr double tickTolerance = tickSeconds + 1e-9;

// A stretch of flying under one setting of the switches: simulated seconds pass, unless time is
// stopped, when the same moment is ticked over and over.
struct Stretch {
    // Sets the number of ticks even when time is stopped: 3 seconds paused are 60 ticks at one and
    // the same moment.
    double seconds;
    bool identOn;
    bool timeStopped;
    std::string ident;
};

struct Heard {
    std::vector<double> starts; // simulated seconds
    // Runs parallel to starts: entry i is the ident that was set when start i came.
    std::vector<std::string> startedIdents;
    std::vector<double> stops;
    std::vector<double> heardInFull;
    int tonesLitWhileStopped = 0;
};

Heard fly(const std::vector<Stretch>& stretches)
{
    IdentKeyer keyer;
    Heard heard;
    double now = 0;
    for (const Stretch& stretch : stretches) {
        // Adding a half rounds to the nearest count; without it a quotient just below a whole
        // number would lose a tick.
        const int ticks = static_cast<int>(stretch.seconds / tickSeconds + 0.5);
        for (int tick = 0; tick < ticks; ++tick) {
            // Time moves before the keyer is asked, so the first tick of a flight is at 0.05,
            // which is why the expected starts end in .05.
            if (!stretch.timeStopped)
                now += tickSeconds;
            const IdentCue cue = keyer.advance({now, stretch.identOn, stretch.timeStopped, stretch.ident});
            if (cue.stop)
                heard.stops.push_back(now);
            if (cue.start) {
                heard.starts.push_back(now);
                heard.startedIdents.push_back(stretch.ident);
            }
            if (cue.heardInFull)
                heard.heardInFull.push_back(now);
            heard.tonesLitWhileStopped += cue.toneOn && stretch.timeStopped;
        }
    }
    return heard;
}

void expectTimes(const std::vector<double>& actual, const std::vector<double>& expected, const char* what,
                 const char* name)
{
    // Stops this helper before the loop could index past the shorter list; the caller goes on with
    // its other checks.
    ASSERT_EQ(actual.size(), expected.size()) << name << ": " << what;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tickTolerance) << name << ": " << what << " " << i;
}

// With a dot of 171 ms this is 5.985 s, so about four seconds of each ten are silent.
const double qrvSeconds = 35 * dotMs / 1000.0; // --.- .-. ...-: 35 dots

TEST(IdentKeyer, RepeatsEveryTenSecondsFallsSilentPausedAndRestartsAtTheNextRepeat)
{
    struct Case {
        const char* name;
        std::vector<Stretch> stretches;
        std::vector<double> starts;
        std::vector<double> stops;
        std::vector<double> heardInFull;
    };
    // The pause case traced: the ident starts at 0.05 and is cut at 2, where the clock stands
    // still. Time runs on from 2.05, but the rest is not keyed; the next start is at 10.05, ten
    // seconds after the first. Switching off and on does reset that rhythm: off at 5.05, on at
    // 7.55 with a start at once, then 17.55. A change of station after 8 s cuts nothing, as QRV
    // ended at about 6.04.
    const Case cases[] = {
        {"off: never", {{30, false, false, "QRV"}}, {}, {}, {}},
        {"on: at once, then every ten seconds",
         {{3, false, false, "QRV"}, {30, true, false, "QRV"}},
         {3.05, 13.05, 23.05},
         {},
         {3.05 + qrvSeconds, 13.05 + qrvSeconds, 23.05 + qrvSeconds}},
        {"paused mid-ident: cut, not taken up again, the next repeat as before",
         {{2, true, false, "QRV"}, {3, true, true, "QRV"}, {15, true, false, "QRV"}},
         {0.05, 10.05},
         {2},
         {10.05 + qrvSeconds}},
        {"switched on while paused: heard once time runs",
         {{2, false, false, "QRV"}, {1, true, true, "QRV"}, {7, true, false, "QRV"}},
         {2.05},
         {},
         {2.05 + qrvSeconds}},
        {"another station: the old ident cut, the new one at the next repeat",
         {{4, true, false, "QRV"}, {16, true, false, "VAN"}},
         {0.05, 10.05},
         {4.05},
         {10.05 + 25 * dotMs / 1000.0}},
        {"another station between idents: nothing to cut",
         {{8, true, false, "QRV"}, {5, true, false, "VAN"}},
         {0.05, 10.05},
         {},
         {0.05 + qrvSeconds}},
        {"off and on again: cut, then at once",
         {{5, true, false, "QRV"}, {2.5, false, false, "QRV"}, {10.5, true, false, "QRV"}},
         {0.05, 7.55, 17.55},
         {5.05},
         {7.55 + qrvSeconds}},
    };
    for (const Case& c : cases) {
        const Heard heard = fly(c.stretches);
        expectTimes(heard.starts, c.starts, "starts", c.name);
        expectTimes(heard.stops, c.stops, "stops", c.name);
        expectTimes(heard.heardInFull, c.heardInFull, "heard in full", c.name);
        EXPECT_EQ(heard.tonesLitWhileStopped, 0) << c.name;
    }
    // Picks the case of another station by its position, so a case added above it means changing
    // this index.
    const Heard changed = fly(cases[4].stretches);
    EXPECT_EQ(changed.startedIdents, (std::vector<std::string>{"QRV", "VAN"}));
}

// The mark flashes with the keying, tick by tick, from each start the keyer gives.
TEST(IdentKeyer, TheToneIsLitWhileItsKeyingSounds)
{
    IdentKeyer keyer;
    const std::vector<Tone> tones = keyedTones("QRV");
    double start = -1;
    int lit = 0;
    // 500 ticks cover 25 s, enough for the starts at 1 and 11 and for a third one near 21.
    for (int tick = 0; tick < 500; ++tick) {
        const double now = 1 + tick * tickSeconds;
        const IdentCue cue = keyer.advance({now, true, false, "QRV"});
        if (cue.start)
            start = now;
        ASSERT_GE(start, 0) << "keyed at once";
        // Ticks fall on multiples of 50 ms after a start and tone edges on multiples of 171 ms.
        // Within the 35 dots of QRV these meet only at 0, so rounding cannot tip a tick across an
        // edge.
        const double ms = (now - start) * 1000;
        EXPECT_EQ(cue.toneOn, toneAt(tones, ms) != nullptr) << ms << " ms into the keying";
        lit += cue.toneOn;
    }
    // Guards against agreement by silence, where the cue and the keying would both never sound.
    EXPECT_GT(lit, 0);
}

} // namespace
