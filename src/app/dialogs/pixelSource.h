#pragma once

#include <QImage>
#include <cstdint>
#include <cstdio>
#include <ostream>

// An image's pixels as the words of a C++ array's initialiser, eight to a line, for the tools that
// commit pictures beside the code. The image is in a 32-bit format.
inline void writePixelWords(std::ostream& out, const QImage& image)
{
    char word[16];
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            std::snprintf(word, sizeof word, "0x%08x,", row[x]);
            out << (x % 8 == 0 ? "    " : " ") << word << (x % 8 == 7 ? "\n" : "");
        }
    }
}
