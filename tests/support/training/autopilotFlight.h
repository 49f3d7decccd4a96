#pragma once

// The tests' pilot: a simulation it flies an exercise in, tick by tick, graded as it goes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>

#include "angles.h"
#include "grader.h"
#include "holdEntry.h"
#include "pilotControls.h"
#include "segmentLists.h"
#include "simulation.h"

// A pilot for the tests: intercepts at 45 degrees, then tracks with a gentle correction, flying
// rate-one turns toward the heading it wants; with the wind's correction or without.
struct Autopilot {
    bool correctsForWind = true;
    int obsError = 0; // degrees the OBS is set off the asked course
};

// How the hold's autopilot flies it.
struct HoldFlying {
    std::optional<HoldEntry> entry;                     // the sector's, unless given
    float inboundOffDegrees = 0;                        // the inbound legs flown along a line this far off the course
    double stopAfter = 1e9;                             // seconds; then ended as out of time
    std::function<void(const Grader&)> watch = nullptr; // after every tick
};

struct Flight {
    uint32_t now = 1000;
    SegmentLists lists;
    Simulation simulation{lists, {[this] { return now; }, [] { return uint64_t{1} << 30; }}, TimeOfDay{12, 0, 0, 0}};

    // The start as the trainer sets it, then ticks of 50 ms until the grader ends the exercise.
    SimulationState& start(const Exercise& exercise)
    {
        SimulationState& s = simulation.state();
        applyExerciseStart(s, exercise);
        return s;
    }

    ExerciseResult fly(const Exercise& exercise, Autopilot pilot)
    {
        SimulationState& s = start(exercise);
        const std::unique_ptr<Grader> grader = makeGrader(exercise, s);
        const bool vorOn = exercise.kind != ExerciseKind::AdfBearing;
        if (vorOn)
            s.obsCourse = static_cast<float>((exercise.askedCourse + pilot.obsError + 360) % 360);
        bool established = false;
        for (int tick = 0; tick < 20 * 60 * 12 && !grader->ended(); ++tick) {
            steer(exercise, pilot, established);
            StepInputs inputs;
            inputs.vorOn = vorOn;
            simulation.step(50, inputs);
            grader->observe(s, simulation.time().runTime);
        }
        EXPECT_TRUE(grader->ended());
        return grader->finish(grader->ended().value_or(ExerciseEnd::Abandoned));
    }

    // Round the arc: in along the first radial, turning onto the arc a turn's radius before it,
    // holding its distance, then onto the course inbound a little before the second radial.
    // Flying straight, it holds the heading it turned onto the arc with.
    // Inbound it may track a radial `shortDegrees` short of the second one, as a pilot who led the
    // turn inbound and keeps the needle just off centre does.
    ExerciseResult flyArc(const Exercise& exercise, bool holdsTheArc, float shortDegrees = 0)
    {
        SimulationState& s = start(exercise);
        const std::unique_ptr<Grader> grader = makeGrader(exercise, s);
        s.obsCourse = static_cast<float>(exercise.askedCourse);
        enum class Leg { In, Arc, Inbound } leg = Leg::In;
        bool established = false;
        std::optional<float> straightHeading;
        int arcTicks = 0;
        const float way = exercise.clockwise ? 1.0f : -1.0f;
        const float lead = 0.65f; // miles: a rate-one turn's radius at 120 knots
        for (int tick = 0; tick < 20 * 60 * 12 && !grader->ended(); ++tick) {
            const StationPosition& station = s.station(exercise.station);
            const float east = -(s.aircraftX - station.x) / s.speedScale;
            const float north = (s.aircraftY - station.y) / s.speedScale;
            const float miles = std::hypot(east, north);
            const float radial = std::atan2(east, north) * 180 / std::numbers::pi_v<float>;
            const float turned = way * signedDegrees(radial - static_cast<float>(exercise.fromRadial));
            const float span = std::fabs(signedDegrees(static_cast<float>(exercise.toRadial - exercise.fromRadial)));
            if (leg == Leg::In && miles <= exercise.arcMiles + lead)
                leg = Leg::Arc;
            if (leg == Leg::Arc && turned >= span - lead / exercise.arcMiles * 57.3f)
                leg = Leg::Inbound;
            float wanted = static_cast<float>(exercise.fromRadial + 180);
            if (leg == Leg::Arc) {
                const float tangent = radial + way * 90;
                wanted = tangent + way * std::clamp(30 * (miles - exercise.arcMiles), -40.0f, 40.0f);
                // The straight pilot holds the heading it has once the turn onto the arc is done.
                if (!holdsTheArc && ++arcTicks > 20 * 20) {
                    if (!straightHeading)
                        straightHeading = s.heading;
                    wanted = *straightHeading;
                }
            } else if (leg == Leg::Inbound) {
                const float track = static_cast<float>(exercise.askedCourse) - way * shortDegrees;
                const float right = east * cosDeg(track) - north * sinDeg(track);
                established = established || std::fabs(right) < 0.15f;
                // Flown by the needle, which grows more sensitive toward the station.
                const float needle = std::atan2(right, std::max(miles, 0.5f)) * 180 / std::numbers::pi_v<float>;
                wanted
                    = established ? track - std::clamp(2 * needle, -30.0f, 30.0f) : track - std::copysign(45.0f, right);
            }
            if (s.windSpeed > 0) {
                const double crosswind = s.windSpeed * std::sin((s.windDirection - wanted) * std::numbers::pi / 180);
                wanted += static_cast<float>(std::asin(crosswind / s.airspeed) * 180 / std::numbers::pi);
            }
            const float error = signedDegrees(wanted - s.heading);
            setTurnRateNumber(s, error > 0.5f ? 1 : (error < -0.5f ? -1 : 0));
            simulation.step(50, StepInputs{});
            grader->observe(s, simulation.time().runTime);
        }
        EXPECT_TRUE(grader->ended());
        return grader->finish(grader->ended().value_or(ExerciseEnd::Abandoned));
    }

    // A hold: home to the fix, fly the entry (the sector's, or the one given), then the pattern:
    // outbound a minute from abeam, rate-one turns in the holding direction, the inbound course
    // tracked to the fix.
    ExerciseResult flyHold(const Exercise& exercise, HoldFlying how = {})
    {
        const std::optional<HoldEntry> flyInstead = how.entry;
        SimulationState& s = start(exercise);
        const std::unique_ptr<Grader> grader = makeGrader(exercise, s);
        const auto inbound = static_cast<float>(exercise.askedCourse);
        const float outbound = inbound + 180;
        const int hold = exercise.clockwise ? 1 : -1;
        enum class Leg { ToFix, EntryOut, Inbound, Outbound } leg = Leg::ToFix;
        float target = 0;
        int forcedTurn = 0; // turn this way until near the target
        double timerFrom = -1;
        float nearest = 1e9f;
        bool established = false;
        HoldEntry entry = HoldEntry::Direct;
        // A minute inbound: the outbound leg shortened into a headwind inbound, lengthened with a tailwind.
        const double headwind = s.windSpeed * std::cos((s.windDirection - inbound) * std::numbers::pi / 180);
        const double outboundSeconds = 60 * (s.airspeed - headwind) / (s.airspeed + headwind);
        for (int tick = 0; tick < 20 * 60 * 40 && !grader->ended(); ++tick) {
            const double t = simulation.time().runTime;
            if (t >= how.stopAfter)
                return grader->finish(ExerciseEnd::TimeLimit);
            const StationPosition& station = s.station(exercise.station);
            const float east = -(s.aircraftX - station.x) / s.speedScale;
            const float north = (s.aircraftY - station.y) / s.speedScale;
            const float miles = std::hypot(east, north);
            const float toGo = -(east * sinDeg(inbound) + north * cosDeg(inbound));
            float wanted = s.heading;
            switch (leg) {
            case Leg::ToFix:
                wanted = std::atan2(-east, -north) * 180 / std::numbers::pi_v<float>;
                if (miles < nearest) {
                    nearest = miles;
                } else if (nearest < 0.5f && miles > nearest + 0.02f) {
                    entry = flyInstead.value_or(
                        sectorEntry(s.heading, inbound, exercise.clockwise ? TurnSide::Right : TurnSide::Left));
                    if (entry == HoldEntry::Direct) {
                        leg = Leg::Outbound;
                        target = outbound;
                        forcedTurn = hold;
                        timerFrom = -1; // timed from abeam
                    } else {
                        leg = Leg::EntryOut;
                        target = entry == HoldEntry::Teardrop ? outbound - static_cast<float>(hold) * 30 : outbound;
                        forcedTurn = 0;
                        timerFrom = t; // timed from the fix
                    }
                }
                break;
            case Leg::EntryOut:
                wanted = target;
                // Out long enough for the turn back to roll out on the course.
                if (t - timerFrom >= (entry == HoldEntry::Teardrop ? 80 : 60)) {
                    leg = Leg::Inbound;
                    established = false;
                    // A teardrop turns the holding way onto the course; a parallel turns the other
                    // way, through more than half a turn, to intercept it.
                    forcedTurn = entry == HoldEntry::Teardrop ? hold : -hold;
                    target = entry == HoldEntry::Teardrop ? inbound : inbound + static_cast<float>(hold) * 45;
                }
                break;
            case Leg::Inbound:
                // The inbound leg is short and the needle sensitive near the fix: a firm correction.
                if (forcedTurn == 0) {
                    const float line = inbound + how.inboundOffDegrees;
                    const float offLine = east * cosDeg(line) - north * sinDeg(line);
                    established = established || std::fabs(offLine) < 0.05f;
                    const float needle = std::atan2(offLine, std::max(toGo, 0.5f)) * 180 / std::numbers::pi_v<float>;
                    wanted = established ? line - std::clamp(2 * needle, -30.0f, 30.0f)
                                         : line - std::copysign(45.0f, offLine);
                }
                if (toGo <= 0) {
                    leg = Leg::Outbound;
                    target = outbound;
                    forcedTurn = hold;
                    timerFrom = -1;
                }
                break;
            case Leg::Outbound:
                if (forcedTurn == 0)
                    wanted = outbound;
                if (timerFrom < 0 && forcedTurn == 0 && toGo >= 0)
                    timerFrom = t;
                if (timerFrom >= 0 && t - timerFrom >= outboundSeconds) {
                    leg = Leg::Inbound;
                    established = false;
                    target = inbound;
                    forcedTurn = hold;
                }
                break;
            }
            if (forcedTurn != 0) {
                wanted = target;
                if (std::fabs(signedDegrees(target - s.heading)) < 15)
                    forcedTurn = 0;
            }
            if (s.windSpeed > 0 && forcedTurn == 0) {
                // Outbound, three times the drift: the turns drift too, and the roll-out inbound is then on the course.
                const double crosswind = s.windSpeed * std::sin((s.windDirection - wanted) * std::numbers::pi / 180);
                const float drift = static_cast<float>(std::asin(crosswind / s.airspeed) * 180 / std::numbers::pi);
                wanted += leg == Leg::Outbound ? 3 * drift : drift;
            }
            const float error = signedDegrees(wanted - s.heading);
            setTurnRateNumber(s, forcedTurn != 0 ? forcedTurn : (error > 0.5f ? 1 : (error < -0.5f ? -1 : 0)));
            simulation.step(50, StepInputs{});
            grader->observe(s, simulation.time().runTime);
            if (how.watch)
                how.watch(*grader);
        }
        EXPECT_TRUE(grader->ended());
        return grader->finish(grader->ended().value_or(ExerciseEnd::Abandoned));
    }

    void steer(const Exercise& exercise, const Autopilot& pilot, bool& established)
    {
        SimulationState& s = simulation.state();
        const StationPosition& station = s.station(exercise.station);
        const auto track = static_cast<float>(exercise.askedCourse);
        // Miles right of the line through the station along the track; +x is west.
        const float east = -(s.aircraftX - station.x) / s.speedScale;
        const float north = (s.aircraftY - station.y) / s.speedScale;
        const float right = east * cosDeg(track) - north * sinDeg(track);
        // A 45-degree intercept, turned onto the track a rate-one turn's lead out, then a gentle correction.
        established = established || std::fabs(right) < 0.2f;
        float wanted
            = established ? track - std::clamp(10 * right, -45.0f, 45.0f) : track - std::copysign(45.0f, right);
        if (pilot.correctsForWind && s.windSpeed > 0) {
            const double crosswind = s.windSpeed * std::sin((s.windDirection - track) * std::numbers::pi / 180);
            wanted += static_cast<float>(std::asin(crosswind / s.airspeed) * 180 / std::numbers::pi);
        }
        const float error = signedDegrees(wanted - s.heading);
        setTurnRateNumber(s, error > 0.5f ? 1 : (error < -0.5f ? -1 : 0));
    }
};
