#include "flownFlight.h"

#include <memory>

#include "pilotControls.h"
#include "segmentLists.h"
#include "simulation.h"

FlownFlight flyFlight(ExerciseKind kind, uint32_t startNumber, double minutes)
{
    const uint32_t now = 1000; // the counter the simulation starts from; each step is given its time
    SegmentLists lists;
    Simulation simulation(lists, {[&] { return now; }, [] { return uint64_t{1} << 30; }}, TimeOfDay{12, 0, 0, 0});
    SimulationState& state = simulation.state();
    const Exercise exercise = makeExercise(kind, startNumber, state);
    applyExerciseStart(state, exercise);
    const std::unique_ptr<Grader> grader = makeGrader(exercise, state);
    const InstrumentSwitches switches;
    FlightRecorder recorder;
    const auto ticks = static_cast<int>(minutes * 60 * 20);
    for (int tick = 0; tick < ticks; ++tick) {
        // A minute's pattern: straight, a left turn, straight, a right turn.
        const int second = tick / 20 % 60;
        setTurnRateNumber(state, second < 15 ? 0 : (second < 30 ? -1 : (second < 45 ? 0 : 1)));
        if (tick == 20 * 60 * 2)
            state.obsCourse = static_cast<float>((exercise.askedCourse + 10) % 360);
        if (tick == 20 * 60 * 5)
            setAirspeed(state, 180);
        simulation.step(50, StepInputs{});
        const double seconds = simulation.time().runTime;
        grader->observe(state, seconds);
        recorder.add(state, switches, seconds);
    }
    return {grader->finish(grader->ended().value_or(ExerciseEnd::Abandoned), "the test's flight ended"),
            recorder.record()};
}
