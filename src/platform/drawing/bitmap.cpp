/*
 * Holds an image and the canvas painting on it, with every size change going through resize. The
 * canvas is built on image_ itself, so replacing the image's contents leaves the canvas object in
 * place.
 */
#include "bitmap.h"

#include <algorithm>

#include "imageCanvas.h"

Bitmap::Bitmap(int width, int height)
    : canvas_(std::make_unique<ImageCanvas>(image_))
{
    resize(width, height);
}

Bitmap::~Bitmap() = default;

int Bitmap::width() const { return width_; }
int Bitmap::height() const { return height_; }
void Bitmap::setWidth(int width) { resize(width, height_); }
void Bitmap::setHeight(int height) { resize(width_, height); }
Canvas& Bitmap::canvas() { return *canvas_; }
const QImage& Bitmap::image() const { return image_; }

void Bitmap::drawPart(const Bitmap& source, int left, int top, int right, int bottom)
{
    canvas_->drawPart(source, left, top, right, bottom);
}

void Bitmap::resize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    // An unchanged size returns here and keeps what is drawn.
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    // Painting ends before the image is replaced, as a QPainter must not outlast its device.
    canvas_->endPainting();
    image_ = QImage();
    if (width > 0 && height > 0) {
        // A new QImage has uninitialised pixels, hence the fill.
        image_ = QImage(width, height, QImage::Format_RGB32);
        image_.fill(Qt::white);
    }
}
