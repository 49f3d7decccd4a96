/*
 * Paints a bitmap that someone else owns and draws, and passes mouse events on to whichever
 * handlers are set. The view keeps only a reference, so the bitmap must outlive it.
 */
#include "imageView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "bitmap.h"

ImageView::ImageView(const Bitmap& bitmap, QSize size, QWidget* parent)
    : QWidget(parent)
    , bitmap_(bitmap)
{
    // Qt then does not erase the ground before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(size);
}

void ImageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QImage& image = bitmap_.image();
    // At equal sizes only the damaged part is copied. Otherwise the whole image is drawn, its size
    // divided by the pixel ratio: 300 pixels at a ratio of 1.5 cover 200 units.
    if (image.size() == size()) {
        painter.drawImage(event->rect(), image, event->rect());
        return;
    }
    // Device pixel for device pixel: the image was drawn at the display's resolution.
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(image.size()) / devicePixelRatioF()), image);
}

namespace {

void forward(const std::function<void(int, int)>& handler, const QMouseEvent* event)
{
    // Calling an empty std::function throws, so an unset handler is passed over.
    if (handler)
        handler(event->position().toPoint().x(), event->position().toPoint().y());
}

} // namespace

void ImageView::mousePressEvent(QMouseEvent* event) { forward(onMouseDown, event); }

void ImageView::mouseMoveEvent(QMouseEvent* event) { forward(onMouseMove, event); }

void ImageView::mouseReleaseEvent(QMouseEvent* event) { forward(onMouseUp, event); }
