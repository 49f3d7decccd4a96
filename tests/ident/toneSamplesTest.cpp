/*
 * Turns keyed idents into 16-bit samples and checks them in two ways. One decodes the samples back
 * into tones and an ident and compares them with the keying; the other measures loudness, silence
 * and frequency directly on the samples. Sample time runs half an edge ahead of keyed time,
 * because a tone's rise is centred on its keyed start, and both ways have to allow for that shift.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "identKeying.h"
#include "toneDecoding.h"
#include "toneSamples.h"

namespace {

constexpr double timingToleranceMs = 1;
// At 22050 and 44100 a millisecond is not a whole number of samples, so a rounding error that
// added up from tone to tone would show there.
constexpr int sampleRates[] = {8000, 22050, 44100, 48000, 96000};
constexpr const char* idents[] = {"QRV", "VAN", "EHT"};

TEST(ToneSamples, EachToneStartsAndLastsAsKeyedWithinAMillisecondAtAnyRate)
{
    for (int rate : sampleRates)
        for (const char* ident : idents) {
            const std::vector<Tone> keyed = keyedTones(ident);
            const std::vector<int16_t> samples = toneSamples(keyed, rate);
            const std::vector<HeardTone> heard = heardTones(samples, rate);
            const std::string where = std::string(ident) + " at " + std::to_string(rate) + " a second";
            ASSERT_EQ(heard.size(), keyed.size()) << where;
            for (size_t i = 0; i < keyed.size(); ++i) {
                // The first rise begins with the samples, half an edge before keyed time 0, so a
                // heard start is late by that half.
                EXPECT_NEAR(heard[i].startMs - toneEdgeMs / 2.0, keyed[i].startMs, timingToleranceMs)
                    << where << ", tone " << i;
                EXPECT_NEAR(heard[i].lengthMs, keyed[i].lengthMs, timingToleranceMs) << where << ", tone " << i;
            }
            // Half an edge before the first tone and half an edge after the last make one whole
            // edge more than the keying.
            EXPECT_NEAR(samples.size() * 1000.0 / rate, keyed.back().endMs() + toneEdgeMs, timingToleranceMs) << where;
            EXPECT_EQ(heardIdent(heard), ident) << where;
        }
}

// Silent between the edges, rising and falling without a step, never over the amplitude, and at
// 1020 Hz.
TEST(ToneSamples, SilenceBetweenTonesSoftEdgesAndTheToneItself)
{
    for (int rate : sampleRates) {
        const std::vector<Tone> keyed = keyedTones("QRV");
        const std::vector<int16_t> samples = toneSamples(keyed, rate);
        const double samplesPerMs = rate / 1000.0;
        // Converts keyed time to a sample index, cutting off the fraction, so the index may lie
        // just before the moment asked for.
        const auto at = [&](double keyedMs) { return static_cast<long>((keyedMs + toneEdgeMs / 2.0) * samplesPerMs); };
        // Looks from the first index up to but not including the second, kept within the samples;
        // an empty range counts as silence. Widening to int first lets even -32768 have a
        // magnitude.
        const auto loudest = [&](long from, long to) {
            int most = 0;
            for (long i = std::max(0L, from); i < std::min(to, static_cast<long>(samples.size())); ++i)
                most = std::max(most, std::abs(static_cast<int>(samples[static_cast<size_t>(i)])));
            return most;
        };
        const std::string where = std::to_string(rate) + " a second";
        const double quarterEdge = toneEdgeMs / 4.0;
        for (size_t i = 0; i < keyed.size(); ++i) {
            const Tone& tone = keyed[i];
            const double edgeStart = tone.startMs - toneEdgeMs / 2.0;
            const double edgeEnd = tone.endMs() + toneEdgeMs / 2.0;
            // A raised cosine is at 15 % a quarter of the way up.
            EXPECT_LE(loudest(at(edgeStart), at(edgeStart + quarterEdge)), 0.15 * toneAmplitude)
                << where << ", tone " << i;
            // The index is cut downwards and could fall where the fall is still louder than 15 %,
            // so the range starts one sample later.
            EXPECT_LE(loudest(at(edgeEnd - quarterEdge) + 1, at(edgeEnd)), 0.15 * toneAmplitude)
                << where << ", tone " << i;
            // Begins and ends half an edge inside the full-volume part. 95 % is enough because
            // samples seldom land on the very peak of the wave.
            EXPECT_GE(loudest(at(tone.startMs + toneEdgeMs), at(tone.endMs() - toneEdgeMs)), 0.95 * toneAmplitude)
                << where << ", tone " << i;
            EXPECT_LE(loudest(at(edgeStart), at(edgeEnd)), toneAmplitude) << where << ", tone " << i;
            if (i + 1 < keyed.size()) {
                // Leaves out the border sample on either side, where a cut index may still touch
                // an edge, and demands exact zero in between.
                EXPECT_EQ(loudest(at(edgeEnd) + 1, at(keyed[i + 1].startMs - toneEdgeMs / 2.0) - 1), 0)
                    << where << ", after tone " << i;
            }
        }
        // The first dash (tone 0, 513 ms) crosses zero twice a period.
        int crossings = 0;
        // Starts one sample in, so that the sample before it also lies in the steady part of the
        // tone.
        for (long i = at(toneEdgeMs) + 1; i < at(keyed[0].endMs() - toneEdgeMs); ++i)
            crossings += (samples[static_cast<size_t>(i - 1)] < 0) != (samples[static_cast<size_t>(i)] < 0);
        // The same stretch as the loop: the dash less one edge at either end. Two crossings make a
        // period, so half the crossings per second is the frequency.
        const double seconds = (keyed[0].lengthMs - 2.0 * toneEdgeMs) / 1000;
        EXPECT_NEAR(crossings / 2.0 / seconds, toneHz, 0.01 * toneHz) << where;
    }
}

TEST(ToneSamples, NothingKeyedNothingSounds)
{
    EXPECT_TRUE(toneSamples({}, 48000).empty());
    // Digits have no code here, so "123" gives no tones, no samples and nothing to decode.
    EXPECT_TRUE(heardTones(toneSamples(keyedTones("123"), 48000), 48000).empty());
}

} // namespace
