/*
 * Paints a bitmap it does not own, turns changed bitmap pixels into window areas to repaint, and
 * passes the mouse on as signals. The bitmap has to outlive the view, which reads its image afresh
 * at each paint.
 */
#include "imageView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "bitmap.h"

ImageView::ImageView(const Bitmap& bitmap, QSize size, QWidget* parent)
    : QWidget(parent)
    , bitmap_(bitmap)
{
    // Qt then does not clear the background first, so paintEvent() has to cover the area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(size);
}

void ImageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QImage& image = bitmap_.image();
    if (image.size() == size()) {
        painter.drawImage(event->rect(), image, event->rect());
        return;
    }
    // Device pixel for device pixel: the image was drawn at the display's resolution.
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(image.size()) / devicePixelRatioF()), image);
}

void ImageView::updatePixels(const QRect& pixels)
{
    if (pixels.isEmpty())
        return;
    if (bitmap_.image().size() == size()) {
        update(pixels);
        return;
    }
    // Outwards to whole window pixels.
    const double ratio = devicePixelRatioF();
    // Rounding inwards would leave stale edges. At a ratio of 1.5, pixels 10 to 19 span 6.67 to
    // 13.33, so window pixels 6 to 13 are repainted, a width of 8.
    const auto before = [ratio](int edge) { return static_cast<int>(std::floor(edge / ratio)); };
    const auto after = [ratio](int edge) { return static_cast<int>(std::ceil(edge / ratio)); };
    const int left = before(pixels.left());
    const int top = before(pixels.top());
    update(left, top, after(pixels.left() + pixels.width()) - left, after(pixels.top() + pixels.height()) - top);
}

void ImageView::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit pressed(at.x(), at.y());
}

void ImageView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit moved(at.x(), at.y());
}

void ImageView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit released(at.x(), at.y());
}
