/*
 * Extends the trail by a seeded random walk, checking each step against the bounds before
 * recording it.
 */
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
    TrailPoints& trail = lists.trail();
    if (trail.empty())
        startTrail(lists, start);
    float x = trail.last().x;
    float z = trail.last().z;
    float turn = 0;
    // Segments already in the trail count towards the total.
    for (int64_t recorded = trail.segmentCount(); recorded < segments;) {
        // A draw of 0, 1 or 2 gives -3, 0 or 3 degrees a sample, held until the next draw.
        if (random() % flight.turnEvery == 0)
            turn = static_cast<float>(static_cast<int>(random() % 3) - 1) * 3;
        heading += turn;
        const float nextX = x - sinDeg(heading) * flight.sampleDistance;
        const float nextZ = z + cosDeg(heading) * flight.sampleDistance;
        if (nextX < flight.low || nextX > flight.high || nextZ < flight.low || nextZ > flight.high) {
            // Position and count stay unchanged, so the rejected step is retried facing back.
            heading += 180;
            continue;
        }
        trail.extendTo(nextX, nextZ);
        x = nextX;
        z = nextZ;
        ++recorded;
    }
}
