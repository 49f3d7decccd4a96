// The exercise grader's work on every tick, early in a flight and late in it: it keeps running
// sums and a track sampled once a second, so the cost does not grow with the flight.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "angles.h"
#include "grader.h"

namespace {

constexpr double tickSeconds = 0.05;

// An aircraft weaving about its start, a tick at a time: it never reaches the goal, so the
// exercise runs to its time limit.
struct WeavingFlight {
    SimulationState state;
    Exercise exercise = makeExercise(ExerciseKind::RadialOutbound, 7, state);
    std::unique_ptr<Grader> grader;
    double seconds = 0;

    WeavingFlight() { restart(); }

    void restart()
    {
        state.aircraftX = exercise.start.aircraftX;
        state.aircraftY = exercise.start.aircraftY;
        grader = makeGrader(exercise, state);
        seconds = 0;
    }

    void fly(double untilSeconds)
    {
        while (seconds < untilSeconds)
            tick();
    }

    void tick()
    {
        seconds += tickSeconds;
        const auto course = static_cast<float>(exercise.askedCourse);
        const auto angle = static_cast<float>(seconds) * 6;
        state.heading = course + 10 * sinDeg(angle);
        state.aircraftX = exercise.start.aircraftX + 16 * sinDeg(angle);
        state.aircraftY = exercise.start.aircraftY + 16 * cosDeg(angle);
        grader->observe(state, seconds);
    }
};

void BM_GraderTick(benchmark::State& run)
{
    WeavingFlight flight;
    const auto from = static_cast<double>(run.range(0));
    flight.fly(from);
    for (auto _ : run) {
        if (flight.grader->ended() || flight.seconds > from + 60) {
            run.PauseTiming();
            flight.restart();
            flight.fly(from);
            run.ResumeTiming();
        }
        flight.tick();
    }
}
// A minute in and nine minutes in.
BENCHMARK(BM_GraderTick)->Arg(60)->Arg(540);

} // namespace
