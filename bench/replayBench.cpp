// A logged flight played back: scrubbed to any moment of a 20-minute flight, and one frame of
// playing at ×16, against a live tick of the simulation and its grader.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "flightReplay.h"
#include "flownFlight.h"
#include "pilotControls.h"
#include "segmentLists.h"
#include "simulation.h"

namespace {

constexpr double frameSeconds = 0.05;
constexpr uint32_t tickMs = 50;

// A hold is graded for 30 minutes, so every one of the 20 minutes' ticks is graded.
const FlownFlight& twentyMinuteHold()
{
    static const FlownFlight flight = flyFlight(ExerciseKind::Hold, 7, 20);
    return flight;
}

std::unique_ptr<FlightReplay> replayOfTheHold()
{
    const FlownFlight& flight = twentyMinuteHold();
    return FlightReplay::make(flight.grader->exercise(), flight.record);
}

// To a moment drawn at random, the same ones on every run: what the instruments and the
// exercise panel read there.
void BM_ScrubToAnyMoment(benchmark::State& run)
{
    const std::unique_ptr<FlightReplay> replay = replayOfTheHold();
    std::mt19937 generator(31);
    std::uniform_real_distribution<double> moments(0, replay->duration());
    for (auto _ : run) {
        replay->seek(moments(generator));
        benchmark::DoNotOptimize(replay->state());
        benchmark::DoNotOptimize(replay->grader().elapsedSeconds());
    }
}
BENCHMARK(BM_ScrubToAnyMoment)->Unit(benchmark::kMillisecond);

// The dearest scrub: from the start to the end, every tick graded again.
void BM_ScrubFromTheStartToTheEnd(benchmark::State& run)
{
    const std::unique_ptr<FlightReplay> replay = replayOfTheHold();
    for (auto _ : run) {
        run.PauseTiming();
        replay->seek(0);
        replay->grader();
        run.ResumeTiming();
        replay->seek(replay->duration());
        benchmark::DoNotOptimize(replay->state());
        benchmark::DoNotOptimize(replay->grader().elapsedSeconds());
    }
}
BENCHMARK(BM_ScrubFromTheStartToTheEnd)->Unit(benchmark::kMillisecond);

// One 50 ms frame at ×16: sixteen ticks graded, and the state of the last.
void BM_PlayFrameAtSixteenTimes(benchmark::State& run)
{
    const std::unique_ptr<FlightReplay> replay = replayOfTheHold();
    replay->setSpeed(16);
    replay->play();
    for (auto _ : run) {
        if (!replay->playing()) {
            run.PauseTiming();
            replay->play();
            replay->grader();
            run.ResumeTiming();
        }
        replay->advance(frameSeconds);
        benchmark::DoNotOptimize(replay->state());
        benchmark::DoNotOptimize(replay->grader().elapsedSeconds());
    }
}
BENCHMARK(BM_PlayFrameAtSixteenTimes)->Unit(benchmark::kMicrosecond);

// A live tick's share of the core, as the trainer flies the hold: the simulation's step and the
// grader's observation, turning both ways as the flights above do, its trail kept.
struct LiveHold {
    uint32_t now = 1000;
    SegmentLists lists;
    Simulation simulation{lists, {[this] { return now; }, [] { return uint64_t{1} << 30; }}, TimeOfDay{12, 0, 0, 0}};
    Exercise exercise = makeExercise(ExerciseKind::Hold, 7, simulation.state());
    std::unique_ptr<Grader> grader;
    int ticks = 0;

    LiveHold()
    {
        applyExerciseStart(simulation.state(), exercise);
        grader = makeGrader(exercise, simulation.state());
    }

    void tick()
    {
        const int second = ticks / 20 % 60;
        setTurnRateNumber(simulation.state(), second < 15 ? 0 : (second < 30 ? -1 : (second < 45 ? 0 : 1)));
        now += tickMs;
        simulation.step(tickMs, StepInputs{});
        grader->observe(simulation.state(), simulation.time().runTime);
        ++ticks;
    }
};

void BM_LiveTick(benchmark::State& run)
{
    auto flight = std::make_unique<LiveHold>();
    for (auto _ : run) {
        // A new flight after 20 minutes, so that the trail does not grow beyond a flight's.
        if (flight->ticks == 20 * 60 * 20) {
            run.PauseTiming();
            flight = std::make_unique<LiveHold>();
            run.ResumeTiming();
        }
        flight->tick();
    }
}
BENCHMARK(BM_LiveTick)->Unit(benchmark::kMicrosecond);

} // namespace
