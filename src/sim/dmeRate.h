#pragma once

#include <array>
#include <cstddef>

// The rate the DME distance changes at, from samples over the last few seconds of simulated time,
// and the time to the station at that rate: what a DME shows as groundspeed, which with wind or
// off the station's radial differs from the airspeed.
class DmeRate {
public:
    // The distance in nautical miles at this moment of simulated time (seconds). Another station,
    // or a change no aircraft could fly (the aircraft carried or placed), starts afresh.
    void sample(double seconds, float distance, int station);
    // Knots the distance closes at, negative while it opens; 0 until a second of samples is held.
    float closingKnots() const;
    // Seconds to the station at that rate; -1 unless closing.
    float secondsToStation() const;

private:
    struct Sample {
        double seconds = 0;
        float distance = 0;
    };
    static constexpr double spacing = 0.25;      // seconds between the samples kept
    static constexpr size_t kept = 13;           // spanning three seconds
    static constexpr double fastestKnots = 2000; // beyond any airspeed and wind the trainer has

    void restart(Sample sample, int station);
    const Sample& oldest() const;

    std::array<Sample, kept> samples_{};
    size_t newestIndex_ = 0;
    size_t held_ = 0;
    Sample latest_{};
    int station_ = 0;
};
