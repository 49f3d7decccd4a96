/*
 * Scans a bitmap once for its non-black stretches and later repaints them as rectangles one pixel
 * high, so drawing costs one fill per run.
 */
#include "keptPixels.h"

#include <QColor>

KeptPixels KeptPixels::litOn(const Bitmap& drawn)
{
    KeptPixels kept;
    const QImage& image = drawn.image();
    const QRgb black = QColor(Qt::black).rgb();
    for (int y = 0; y < image.height(); ++y) {
        // The cast needs 32-bit pixels. The comparison below includes alpha, so only opaque black
        // counts as unset.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width();) {
            if (row[x] == black) {
                ++x;
                continue;
            }
            const int left = x;
            while (x < image.width() && row[x] != black)
                ++x;
            kept.runs_.push_back({static_cast<int16_t>(y), static_cast<int16_t>(left), static_cast<int16_t>(x)});
        }
    }
    return kept;
}

void KeptPixels::drawOn(Canvas& canvas, Color colour) const
{
    canvas.setBrushColor(colour);
    for (const Run& run : runs_)
        canvas.fillRect(run.left, run.y, run.right, run.y + 1);
}
