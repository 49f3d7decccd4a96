#include "imageView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "bitmap.h"

ImageView::ImageView(const Bitmap& bitmap, QSize size, QWidget* parent)
    : QWidget(parent)
    , bitmap_(bitmap)
{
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
