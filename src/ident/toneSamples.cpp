/*
 * Renders keyed tones as one sine wave shaped by an envelope. The buffer starts silent and is
 * sized from the last tone's end, so the tones must come in order of time.
 */
#include "toneSamples.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double halfEdgeMs = toneEdgeMs / 2.0;

// 0 until half an edge before the keyed moment, 1 from half an edge after, a raised cosine between.
double rise(double msAfterEdge)
{
    const double x = std::clamp((msAfterEdge + halfEdgeMs) / toneEdgeMs, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

} // namespace

std::vector<int16_t> toneSamples(const std::vector<Tone>& tones, int sampleRate)
{
    if (tones.empty() || sampleRate <= 0)
        return {};
    const double samplesPerMs = sampleRate / 1000.0;
    // Keying time 0 lies 2 ms into the buffer, which is sample 16 at 8000 samples a second.
    const auto sampleAt = [&](double keyedMs) { return std::lround((keyedMs + halfEdgeMs) * samplesPerMs); };
    std::vector<int16_t> samples(static_cast<size_t>(sampleAt(tones.back().endMs() + halfEdgeMs)), 0);
    const double radiansPerSample = 2 * std::numbers::pi * toneHz / sampleRate;
    for (const Tone& tone : tones) {
        const long first = sampleAt(tone.startMs - halfEdgeMs);
        const long last = std::min(sampleAt(tone.endMs() + halfEdgeMs), static_cast<long>(samples.size()));
        for (long i = first; i < last; ++i) {
            const double ms = i / samplesPerMs - halfEdgeMs;
            const double envelope = rise(ms - tone.startMs) * rise(tone.endMs() - ms);
            // The phase counts from sample 0, not from the tone's start, so all tones are cut from
            // the same continuous wave.
            samples[static_cast<size_t>(i)]
                = static_cast<int16_t>(std::lround(toneAmplitude * envelope * std::sin(radiansPerSample * i)));
        }
    }
    return samples;
}
