#pragma once

#include <memory>
#include <span>

#include "flightRecord.h"
#include "grader.h"

// The state a recorded tick stands for: its values, and what a tick works out from them (the
// turn's number, the speeds per second, the station's bearing and distance, the ADF needle, and
// the VOR's deviation and flag while it is on) worked out again as the simulation does. Whatever
// a record does not keep is as a fresh state has it.
SimulationState recordedState(const RecordedTick& tick);

// The exercise's grader made on a record's first tick, the state the exercise started from.
std::unique_ptr<Grader> gradeFirstTick(const Exercise& exercise, const RecordedTick& first);
// Later ticks of a record observed in order, each at its time, as the flight's grader observed them.
void gradeLaterTicks(Grader& grader, std::span<const RecordedTick> ticks);

// The flight graded again from its record: the exercise's grader made on the first tick, then
// every later tick observed at its time, so that it ends as the grader of the flight did. None
// for a record without ticks.
std::unique_ptr<Grader> regradeFlight(const Exercise& exercise, const FlightRecord& record);
