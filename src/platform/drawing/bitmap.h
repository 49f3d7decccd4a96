#pragma once

#include <QImage>
#include <memory>

#include "canvas.h"

class ImageCanvas;

// An off-screen image with its own canvas: setting the width keeps the height
// and the reverse; a 0 × 0 bitmap is valid and draws nothing. A new size starts white; the canvas
// keeps its pen, brush and font across a resize.
class Bitmap {
public:
    explicit Bitmap(int width = 0, int height = 0);
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    int width() const;
    int height() const;
    void setWidth(int width);
    void setHeight(int height);

    Canvas& canvas();
    const QImage& image() const;
    // The part (left, top)-(right, bottom) of the source copied to the same place here, with
    // nothing else of the canvas changed.
    void drawPart(const Bitmap& source, int left, int top, int right, int bottom);

private:
    void resize(int width, int height);

    // Kept apart from the image, which is null while either is 0.
    int width_ = 0;
    int height_ = 0;
    QImage image_; // Format_RGB32; declared before the canvas that paints on it
    std::unique_ptr<ImageCanvas> canvas_;
};
