/*
 * Flies a scripted flight without a window and returns its grade, its record and its final state.
 * Each pass of the loop sets the controls and injects the events due at that tick, steps the
 * simulation, then shows the resulting state to the grader and the recorder. Events are placed by
 * tick number, so the script does not depend on real time.
 */
#include "flownFlight.h"

#include "dragPositioning.h"
#include "pilotControls.h"
#include "randomPositions.h"
#include "segmentLists.h"
#include "simulation.h"

namespace {

constexpr int ticksPerSecond = 20;

// The pause and the drag, before the tick's step as the trainer's handlers come before it; the
// drag starts from `carriedFrom`.
void interrupt(Simulation& simulation, int tick, TrackPoint& carriedFrom)
{
    SimulationState& state = simulation.state();
    const int oneMinute = 60 * ticksPerSecond;
    // At 20 ticks a second the pause runs from tick 1200 to 1220, the carry out comes at 1240, the
    // way back at 1260 and the drag's end at 1261.
    if (tick == oneMinute)
        simulation.setPaused(true);
    if (tick == oneMinute + ticksPerSecond)
        simulation.setPaused(false);
    if (tick == oneMinute + 2 * ticksPerSecond) {
        // Kept by the caller, because the way back needs it 20 calls later.
        carriedFrom = {state.aircraftX, state.aircraftY};
        carryAircraftTo(state, -10000, -10000);
    }
    if (tick == oneMinute + 3 * ticksPerSecond)
        carryAircraftTo(state, carriedFrom.x, carriedFrom.y);
    if (tick == oneMinute + 3 * ticksPerSecond + 1)
        endDrag(state);
}

} // namespace

FlownFlight flyFlight(ExerciseKind kind, uint32_t startNumber, double minutes, FlightEvents events)
{
    const uint32_t now = 1000; // the counter the simulation starts from; each step is given its time
    SegmentLists lists;
    Simulation simulation(lists, {[&] { return now; }, [] { return uint64_t{1} << 30; }}, TimeOfDay{12, 0, 0, 0});
    SimulationState& state = simulation.state();
    Exercise exercise = makeExercise(kind, startNumber, state);
    // Set before makeGrader, which is handed the exercise.
    exercise.standard = events.standard;
    applyExerciseStart(state, exercise);
    const std::shared_ptr<Grader> grader = makeGrader(exercise, state);
    const InstrumentSwitches switches;
    FlightRecorder recorder;
    // The start is added too, so half a minute gives 600 ticks but 601 calls to add.
    recorder.add(state, switches, simulation.time().runTime);
    TrackPoint carriedFrom;
    const auto ticks = static_cast<int>(minutes * 60 * ticksPerSecond);
    for (int tick = 0; tick < ticks; ++tick) {
        // A minute's pattern: straight, a left turn, straight, a right turn.
        const int second = tick / ticksPerSecond % 60;
        setTurnRateNumber(state, second < 15 ? 0 : (second < 30 ? -1 : (second < 45 ? 0 : 1)));
        if (tick == ticksPerSecond * 60 * 2)
            state.obsCourse = static_cast<float>((exercise.askedCourse + 10) % 360);
        if (tick == ticksPerSecond * 60 * 5)
            setAirspeed(state, 180);
        if (events.stationMoved && tick == ticksPerSecond * 30)
            randomStation(state, simulation.random());
        if (events.interrupted)
            interrupt(simulation, tick, carriedFrom);
        simulation.step(1000 / ticksPerSecond, StepInputs{});
        const double seconds = simulation.time().runTime;
        // An empty optional equals no tick, so without the event this stays false.
        const bool identHeard = tick == events.identHeardAtTick;
        if (identHeard)
            grader->hearIdent(state.stationIndex);
        grader->observe(state, seconds);
        recorder.add(state, switches, seconds, identHeard);
    }
    // The loop does not stop when the grader ends, so its own reason is taken if there is one.
    return {grader->finish(grader->ended().value_or(ExerciseEnd::Abandoned), "the test's flight ended"),
            recorder.record(), grader, state};
}
