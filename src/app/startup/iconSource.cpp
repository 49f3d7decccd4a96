// icon-source FILE: reads the shipped icon's pictures at the window's sizes and writes their
// pixels to FILE as the C++ definition of trainerIconPixels. The trainer's windows show those
// pixels; the icon-pixels target runs this to read them again into
// src/app/startup/trainerIconPixels.cpp after a change to data/icons.
#include <QImage>
#include <cstdio>
#include <fstream>

#include "pixelSource.h"
#include "trainerIcon.h"
#include "trainerVersion.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon-source ICON-FOLDER FILE\n");
        return 2;
    }
    std::ofstream out(argv[2]);
    out << "// Read by icon-source from data/icons; build the icon-pixels target to read them again.\n"
           "#include \"trainerIcon.h\"\n\n"
           "// clang-format off\n"
           "const std::array<uint32_t, trainerIconPixelCount> trainerIconPixels = {\n";
    for (const int size : trainerIconSizes) {
        const QString path = QString("%1/%2/%3.png").arg(argv[1]).arg(size).arg(applicationId);
        const QImage picture = QImage(path).convertToFormat(QImage::Format_ARGB32);
        if (picture.size() != QSize(size, size)) {
            std::fprintf(stderr, "icon-source: %s is not a %d × %d picture\n", qPrintable(path), size, size);
            return 1;
        }
        writePixelWords(out, picture);
    }
    out << "};\n// clang-format on\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "icon-source: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
