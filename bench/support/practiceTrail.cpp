#include "practiceTrail.h"

#include <random>

#include "angles.h"
#include "simulationState.h"
#include "trail.h"

namespace {

constexpr float sampleDistance = 5.33f; // world units flown in one second at 120 knots

} // namespace

void recordPracticeTrail(SegmentLists& lists, int64_t segments)
{
    std::minstd_rand random(7);
    SimulationState start;
    float x = start.aircraftX;
    float z = start.aircraftY;
    float heading = start.heading;
    float turn = 0;
    startTrail(lists, start);
    for (int64_t recorded = 1; recorded < segments;) {
        if (random() % 30 == 0)
            turn = static_cast<float>(static_cast<int>(random() % 3) - 1) * 3;
        heading += turn;
        const float nextX = x - sinDeg(heading) * sampleDistance;
        const float nextZ = z + cosDeg(heading) * sampleDistance;
        if (nextX < -500 || nextX > 1000 || nextZ < -500 || nextZ > 1000) {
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
