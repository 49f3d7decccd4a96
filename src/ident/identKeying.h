#pragma once

#include <string_view>
#include <vector>

// Morse keyed at 7 words a minute: a dot is 1200 / 7 ms, kept whole; a dash is three dots; the gap
// within a letter is one dot and between letters three.
inline constexpr int dotMs = 171;
inline constexpr int dashDots = 3;
inline constexpr int letterGapDots = 3;

// One keyed tone, in milliseconds from the start of the identifier.
struct Tone {
    int startMs = 0;
    int lengthMs = 0;

    int endMs() const { return startMs + lengthMs; }
    bool operator==(const Tone&) const = default;
};

// The tones of an identifier's letters, in order; characters without a code are left out.
std::vector<Tone> keyedTones(std::string_view ident);

// The tone sounding at this moment of the keying (milliseconds from its start), or nullptr.
const Tone* toneAt(const std::vector<Tone>& tones, double ms);
