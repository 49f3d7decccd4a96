#pragma once

#include <cstdint>
#include <vector>

#include "identKeying.h"

inline constexpr double toneHz = 1020;
// Each tone rises and falls over this long, centred on its keyed start and end, so that it does not
// click and its half-amplitude points still fall on the keying.
inline constexpr int toneEdgeMs = 4;
// A quarter of full scale: an ident heard under the other sounds of a cockpit, not over them.
inline constexpr int16_t toneAmplitude = 8192;

// The keyed tones as signed 16-bit mono samples at sampleRate a second. Sample 0 sounds half an edge
// (toneEdgeMs / 2) before the keying starts, and the last half an edge after its last tone ends.
std::vector<int16_t> toneSamples(const std::vector<Tone>& tones, int sampleRate);
