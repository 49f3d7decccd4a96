#include "practiceTrail.h"

#include <random>

#include "angles.h"
#include "simulationState.h"
#include "trail.h"

void recordPracticeTrail(SegmentLists& lists, int64_t segments, const PracticeFlight& flight)
{
    std::minstd_rand random(flight.seed);
    SimulationState start;
    float heading = start.heading;
    if (lists[trailList].tail == nullptr)
        startTrail(lists, start);
    float x = lists[trailList].tail->worldX2;
    float z = lists[trailList].tail->worldZ2;
    float turn = 0;
    for (int64_t recorded = lists.nodeCount(trailList); recorded < segments;) {
        if (random() % flight.turnEvery == 0)
            turn = static_cast<float>(static_cast<int>(random() % 3) - 1) * 3;
        heading += turn;
        const float nextX = x - sinDeg(heading) * flight.sampleDistance;
        const float nextZ = z + cosDeg(heading) * flight.sampleDistance;
        if (nextX < flight.low || nextX > flight.high || nextZ < flight.low || nextZ > flight.high) {
            heading += 180;
            continue;
        }
        lists.appendSegment(trailList, clYellow);
        Segment& tail = *lists[trailList].tail;
        tail.worldX1 = x;
        tail.worldZ1 = z;
        tail.worldX2 = x = nextX;
        tail.worldZ2 = z = nextZ;
        ++recorded;
    }
}
