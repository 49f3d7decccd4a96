#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A tone found in samples, in milliseconds from the first sample.
struct HeardTone {
    double startMs = 0;
    double lengthMs = 0;
};

// The 1020 Hz tones in mono samples, each from where its envelope rises through half the loudest
// sample's to where it falls through it again.
std::vector<HeardTone> heardTones(std::span<const int16_t> samples, int sampleRate);

// The letters that tones key, read as Morse at the trainer's dot length: a tone of two dots or
// more is a dash, a gap of two dots or more ends a letter; '?' for a code that is no letter.
std::string heardIdent(const std::vector<HeardTone>& tones);
