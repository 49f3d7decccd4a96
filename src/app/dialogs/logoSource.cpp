// logo-source FILE: draws the logo and writes its pixels to FILE as the C++ definition of
// logoPixels, without a display. The trainer shows those pixels; the logo-pixels target runs this
// to draw them again into src/app/dialogs/logoPixels.cpp after a change to the drawing.
#include <QGuiApplication>
#include <cstdio>
#include <fstream>

#include "logoDrawing.h"
#include "logoPicture.h"
#include "pixelSource.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: logo-source FILE\n");
        return 2;
    }
    int qtArgc = 3;
    char platformOption[] = "-platform";
    char offscreen[] = "offscreen";
    char* qtArgv[] = {argv[0], platformOption, offscreen, nullptr};
    QGuiApplication application(qtArgc, qtArgv);

    const QImage logo = drawLogo().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::ofstream out(argv[1]);
    out << "// Drawn by logo-source from drawLogo(); build the logo-pixels target to draw it again.\n"
           "#include \"logoPicture.h\"\n\n"
           "// clang-format off\n"
           "const std::array<uint32_t, logoWidth * logoHeight> logoPixels = {\n";
    writePixelWords(out, logo);
    out << "};\n// clang-format on\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "logo-source: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
