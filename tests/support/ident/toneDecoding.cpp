/*
 * Turns sound samples back into letters in two stages. heardTones measures the tone's strength
 * around each sample and cuts it at half the loudest sample into tones with a start and a length;
 * heardIdent then sorts lengths and gaps into dots, dashes and letters.
 */
#include "toneDecoding.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <numbers>

#include "identKeying.h"
#include "morseCode.h"
#include "toneSamples.h"

namespace {

// The tone's amplitude about each sample: its 1020 Hz component over two periods centred there,
// a window symmetric about the sample, so a rising or falling edge is found where it is.
std::vector<double> envelope(std::span<const int16_t> samples, int sampleRate)
{
    const double radiansPerSample = 2 * std::numbers::pi * toneHz / sampleRate;
    // sums[i] holds the total of the first i samples, each turned back by the tone's phase, so any
    // window's total is a single subtraction.
    std::vector<std::complex<double>> sums(samples.size() + 1);
    for (size_t i = 0; i < samples.size(); ++i)
        sums[i + 1] = sums[i] + std::polar(static_cast<double>(samples[i]), -radiansPerSample * static_cast<double>(i));
    // One tone period on each side: at 44100 samples a second that is 43, making a window of 87
    // samples.
    const auto half = static_cast<long>(std::lround(sampleRate / toneHz));
    const auto count = static_cast<long>(samples.size());
    std::vector<double> amplitude(samples.size());
    for (long i = 0; i < count; ++i) {
        // Windows are cut short at both ends of the samples; dividing by to - from keeps the
        // average right there.
        const long from = std::max(0L, i - half);
        const long to = std::min(count, i + half + 1);
        // Doubled because a real sine of amplitude A has only A / 2 in its component at the
        // positive frequency.
        amplitude[static_cast<size_t>(i)] = 2
            * std::abs(sums[static_cast<size_t>(to)] - sums[static_cast<size_t>(from)])
            / static_cast<double>(to - from);
    }
    return amplitude;
}

} // namespace

std::vector<HeardTone> heardTones(std::span<const int16_t> samples, int sampleRate)
{
    std::vector<HeardTone> tones;
    // With no samples, max_element would return the end iterator, which must not be dereferenced.
    if (samples.empty())
        return tones;
    const int loudest = std::abs(static_cast<int>(*std::max_element(
        samples.begin(), samples.end(), [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); })));
    const std::vector<double> amplitude = envelope(samples, sampleRate);
    const double msPerSample = 1000.0 / sampleRate;
    bool on = false;
    for (size_t i = 0; i < amplitude.size(); ++i) {
        const bool loud = amplitude[i] >= loudest / 2.0;
        if (loud && !on)
            tones.push_back({static_cast<double>(i) * msPerSample, 0});
        else if (!loud && on)
            tones.back().lengthMs = static_cast<double>(i) * msPerSample - tones.back().startMs;
        on = loud;
    }
    // A tone still sounding at the last sample has no falling edge, so it ends where the samples
    // do.
    if (on)
        tones.back().lengthMs = static_cast<double>(amplitude.size()) * msPerSample - tones.back().startMs;
    return tones;
}

std::string heardIdent(const std::vector<HeardTone>& tones)
{
    std::string ident;
    std::string code;
    const auto endLetter = [&] {
        char letter = '?';
        for (char candidate = 'A'; candidate <= 'Z'; ++candidate)
            if (morseCode(candidate) == code)
                letter = candidate;
        ident += letter;
        code.clear();
    };
    for (size_t i = 0; i < tones.size(); ++i) {
        // Morse gaps last one dot inside a letter and three between letters, so two dots separates
        // them with a margin on both sides; dots and dashes are told apart the same way.
        if (i > 0 && tones[i].startMs - (tones[i - 1].startMs + tones[i - 1].lengthMs) >= 2 * dotMs)
            endLetter();
        code += tones[i].lengthMs >= 2 * dotMs ? '-' : '.';
    }
    // No gap follows the last letter, so it is closed here; without tones the result stays empty.
    if (!code.empty())
        endLetter();
    return ident;
}
