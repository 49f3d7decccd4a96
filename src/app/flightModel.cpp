/*
 * Moves the aircraft on by the time that has really passed, and records its path. flightModelStep
 * keeps the clocks in TimeKeeping and changes heading and position in SimulationState; sampleTrail
 * then reads that run time and position, so it belongs after the step.
 */
#include "app/flightModel.h"

#include "common/angles.h"
#include "common/simulationState.h"
#include "common/wholeNumbers.h"
#include "world/segmentLists.h"

uint32_t readTimerCount(TimeKeeping& time, const MillisecondCounter& counter)
{
    time.timerInfo.size = sizeof(TimerInfo);
    timerCount(time.timerInfo, counter);
    return time.timerInfo.msThisVm;
}

void flightModelStep(SimulationState& state, TimeKeeping& time, const MillisecondCounter& counter)
{
    const uint32_t now = readTimerCount(time, counter);
    // Read as signed so that a wrap of the counter still gives the small true difference.
    const auto elapsedMs = static_cast<int32_t>(now - time.lastTimerMs);
    time.stepSeconds = static_cast<float>(elapsedMs / 1000.0);
    // Stored before the dragging test, so that the time of a drag is dropped and not flown in one
    // leap at its end. The run time and the clock stand still during a drag too.
    time.lastTimerMs = now;
    if (state.dragging)
        return;

    const float step = time.stepSeconds;
    time.runTime += step;
    time.clockSeconds += step;
    // Turns before travelling, so the step flies along the new heading. The sum is not brought
    // back into 0 to 360 here.
    state.heading += state.turnRate * step;

    const float distance = state.airspeedNmPerSec * state.speedScale * step;
    // The direction is taken to a whole degree, and 90 turns a heading into an angle from the X
    // axis: heading 0 gives 90, which is all Y and no X.
    const auto travel = static_cast<float>(roundToInt32(state.heading) + 90);
    state.aircraftX += cosDeg(travel) * distance;
    state.aircraftY += sinDeg(travel) * distance;

    const float drift = state.windSpeedNmPerSec * state.speedScale * step;
    const auto downwind = static_cast<float>(roundToInt32(state.windDirection) + 90);
    // Subtracted because the wind direction tells where the wind comes from: wind from 0 carries
    // the aircraft towards smaller Y.
    state.aircraftX -= cosDeg(downwind) * drift;
    state.aircraftY -= sinDeg(downwind) * drift;
}

void sampleTrail(SimulationState& state, TimeKeeping& time, SegmentLists& lists, const FreeMemoryQuery& freeMemory)
{
    // A trail with no tail gets no samples, so its first segment must be there before this is
    // called.
    const SegmentList& trail = lists[trailList];
    if (!state.trailOn || trail.tail == nullptr || !trail.visible)
        return;
    const int32_t second = truncateToInt32(time.runTime);
    // The second is tested before the memory, which costs a system call; both only gate.
    if (second == time.lastTrailSecond || freeMemory() <= trailMemoryFloorBytes)
        return;
    // Set only once both gates are passed, so a second refused for want of memory is tried again
    // at the next call.
    time.lastTrailSecond = second;

    // The new segment becomes the tail, which the next lines fill with the stretch from the last
    // sample to the present position.
    lists.appendSegment(trailList, clYellow);
    Segment& segment = *lists[trailList].tail;
    segment.worldX1 = state.trailPrevX;
    segment.worldZ1 = state.trailPrevY;
    segment.worldX2 = state.aircraftX;
    segment.worldZ2 = state.aircraftY;
    state.trailPrevX = state.aircraftX;
    state.trailPrevY = state.aircraftY;
}
