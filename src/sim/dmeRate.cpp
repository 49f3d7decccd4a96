/*
 * Works out the closing speed and the time to a station from distance samples kept in a ring.
 * latest_ follows every accepted sample, while the ring takes one only once spacing has passed, so
 * the speed spans the ring's oldest sample to latest_.
 */
#include "dmeRate.h"

#include <algorithm>
#include <cmath>

void DmeRate::sample(double seconds, float distance, int station)
{
    const Sample now{seconds, distance};
    if (held_ == 0 || station != station_) {
        restart(now, station);
        return;
    }
    const double elapsed = seconds - latest_.seconds;
    const double change = std::fabs(double{distance} - latest_.distance);
    // The floor of 0.05 seconds leaves room for small changes between samples almost at the same
    // time.
    if (elapsed < 0 || change > fastestKnots / 3600 * std::max(elapsed, 0.05)) {
        restart(now, station);
        return;
    }
    latest_ = now;
    if (seconds - samples_[newestIndex_].seconds < spacing)
        return;
    newestIndex_ = (newestIndex_ + 1) % kept;
    samples_[newestIndex_] = now;
    if (held_ < kept)
        ++held_;
}

float DmeRate::closingKnots() const
{
    if (held_ == 0)
        return 0;
    const Sample& from = oldest();
    const double span = latest_.seconds - from.seconds;
    if (span < 1)
        return 0;
    // From 10 to 9.5 miles in 10 seconds is 0.5 / 10 * 3600 = 180 knots; flying away gives a
    // negative speed.
    return static_cast<float>((double{from.distance} - latest_.distance) / span * 3600);
}

float DmeRate::secondsToStation() const
{
    const float knots = closingKnots();
    if (knots <= 0)
        return -1;
    return latest_.distance / knots * 3600;
}

void DmeRate::restart(Sample sample, int station)
{
    station_ = station;
    samples_[0] = sample;
    newestIndex_ = 0;
    held_ = 1;
    latest_ = sample;
}

// Once the ring is full this is the slot after the newest, the next to be overwritten.
const DmeRate::Sample& DmeRate::oldest() const { return samples_[(newestIndex_ + kept + 1 - held_) % kept]; }
