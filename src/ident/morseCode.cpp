/*
 * Looks letters up in a fixed table and builds map labels from the codes.
 */
#include "morseCode.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 26> letterCodes = {
    ".-", "-...", "-.-.", "-..",  ".",   "..-.", "--.", "....", "..",   ".---", "-.-",  ".-..", "--",
    "-.", "---",  ".--.", "--.-", ".-.", "...",  "-",   "..-",  "...-", ".--",  "-..-", "-.--", "--..",
};

} // namespace

std::string_view morseCode(char letter)
{
    // Lower-case letters also get an empty code; the check keeps the index within 0..25.
    if (letter < 'A' || letter > 'Z')
        return {};
    return letterCodes[static_cast<size_t>(letter - 'A')];
}

std::string identLabel(std::string_view ident)
{
    std::string label(ident);
    label += ' ';
    for (char letter : ident) {
        label += ' ';
        // A character without a code still leaves its space.
        label += morseCode(letter);
    }
    return label;
}
