#pragma once

#include <string>
#include <string_view>

// The international Morse code of a letter A to Z, in dots and dashes ("--.-" for Q); empty for
// anything else.
std::string_view morseCode(char letter);

// An identifier and its code, as the map labels a station: "QRV  --.- .-. ...-".
std::string identLabel(std::string_view ident);
