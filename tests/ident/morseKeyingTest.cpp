/*
 * Checks the path from letters to timed tones: the code of a letter, the label that shows an ident
 * with its codes, the tones keyed from an ident, and the lookup of the tone sounding at a given
 * moment. Tone times are in milliseconds and are whole multiples of dotMs, so the keying cases are
 * written in dots and scaled before comparing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "identKeying.h"
#include "morseCode.h"

namespace {

TEST(MorseCode, EveryLetterHasItsCodeAndNothingElseHasOne)
{
    const char* const codes[]
        = {".-", "-...", "-.-.", "-..",  ".",   "..-.", "--.", "....", "..",   ".---", "-.-",  ".-..", "--",
           "-.", "---",  ".--.", "--.-", ".-.", "...",  "-",   "..-",  "...-", ".--",  "-..-", "-.--", "--.."};
    // The table is indexed by distance from 'A', so its order must stay alphabetical.
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        EXPECT_EQ(morseCode(letter), codes[letter - 'A']) << letter;
    // '@' and '[' are the neighbours of 'A' and 'Z' in ASCII and catch a range check that is off
    // by one.
    for (char other : {'a', 'z', '0', ' ', '@', '[', '\0'})
        EXPECT_TRUE(morseCode(other).empty()) << static_cast<int>(other);
}

TEST(MorseCode, TheLabelIsTheIdentTwoSpacesAndItsLettersCodes)
{
    EXPECT_EQ(identLabel("QRV"), "QRV  --.- .-. ...-");
    EXPECT_EQ(identLabel("VAN"), "VAN  ...- .- -.");
    EXPECT_EQ(identLabel("E"), "E  .");
}

// Tones as (start, length) in dots.
struct KeyingCase {
    const char* name;
    const char* ident;
    std::vector<std::pair<int, int>> dots;
};

TEST(MorseKeying, DotsDashesAndGapsAtSevenWordsAMinute)
{
    // In "A" the dot fills 0 to 1, one dot is silent, and the dash runs from 2 to 5. In "TE" the
    // dash ends at 3 and three silent dots put the E at 6. Characters without a code add no gap of
    // their own: in "Q1r R" the Q ends at 13 and the R starts at 16, as if they were adjacent.
    const KeyingCase cases[] = {
        {"a dot", "E", {{0, 1}}},
        {"a dash is three dots", "T", {{0, 3}}},
        {"one dot between the elements of a letter", "A", {{0, 1}, {2, 3}}},
        {"three dots between letters", "EE", {{0, 1}, {4, 1}}},
        {"three dots after a dash", "TE", {{0, 3}, {6, 1}}},
        {"the map's example",
         "QRV",
         {{0, 3}, {4, 3}, {8, 1}, {10, 3}, {16, 1}, {18, 3}, {22, 1}, {26, 1}, {28, 1}, {30, 1}, {32, 3}}},
        {"characters without a code left out", "Q1r R", {{0, 3}, {4, 3}, {8, 1}, {10, 3}, {16, 1}, {18, 3}, {22, 1}}},
        {"nothing to key", "", {}},
    };
    for (const KeyingCase& c : cases) {
        std::vector<Tone> expected;
        for (auto [start, length] : c.dots)
            expected.push_back({start * dotMs, length * dotMs});
        EXPECT_EQ(keyedTones(c.ident), expected) << c.name;
    }
    EXPECT_EQ(dotMs, 171);
}

TEST(MorseKeying, ParisIsFiftyDotsWithTheWordGapSevenToTheMinute)
{
    const std::vector<Tone> paris = keyedTones("PARIS");
    ASSERT_EQ(paris.size(), 14u);
    constexpr int wordGapDots = 7;
    // The tones end at 43 dots, and the gap of 7 that would follow a word makes 50.
    EXPECT_EQ(paris.back().endMs() + wordGapDots * dotMs, 50 * dotMs);
    constexpr int oneMinuteMs = 60000;
    // 7 x 50 x 171 = 59850 ms, 150 short of a minute and within the 300 allowed; dotMs is a whole
    // number of milliseconds, so it cannot be exact.
    EXPECT_NEAR(7 * 50 * dotMs, oneMinuteMs, 0.005 * oneMinuteMs);
}

TEST(MorseKeying, TheToneSoundingAtAMoment)
{
    const std::vector<Tone> tones = keyedTones("A"); // 0..171 and 342..855
    const struct {
        // A tone includes its first moment but not its end: at 171 the dot is already silent, and
        // at 342 the dash already sounds.
        double ms;
        int tone; // index, or -1 for silence
    } cases[] = {{-1, -1}, {0, 0}, {170.9, 0}, {171, -1}, {341.9, -1}, {342, 1}, {854.9, 1}, {855, -1}};
    for (const auto& c : cases) {
        const Tone* tone = toneAt(tones, c.ms);
        // The result points into the vector passed in, so subtracting its start gives the index.
        EXPECT_EQ(tone == nullptr ? -1 : static_cast<int>(tone - tones.data()), c.tone) << c.ms << " ms";
    }
}

} // namespace
