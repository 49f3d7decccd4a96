#pragma once

#include <QImage>
#include <memory>

#include "platform/canvas.h"

class ImageCanvas;

// An off-screen image with its own canvas, like the old bitmap: setting the width keeps the height
// and the reverse; a 0 × 0 bitmap is valid and draws nothing.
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

private:
    QImage image_;
    std::unique_ptr<ImageCanvas> canvas_;
};
