#include "identKeying.h"

#include "morseCode.h"

std::vector<Tone> keyedTones(std::string_view ident)
{
    std::vector<Tone> tones;
    int dots = 0; // where the next tone may start
    for (char letter : ident) {
        const std::string_view code = morseCode(letter);
        if (code.empty())
            continue;
        if (!tones.empty())
            dots += letterGapDots - 1; // the gap after the last element is one dot already
        for (char element : code) {
            const int length = element == '-' ? dashDots : 1;
            tones.push_back({dots * dotMs, length * dotMs});
            dots += length + 1;
        }
    }
    return tones;
}

const Tone* toneAt(const std::vector<Tone>& tones, double ms)
{
    for (const Tone& tone : tones)
        if (ms >= tone.startMs && ms < tone.endMs())
            return &tone;
    return nullptr;
}
