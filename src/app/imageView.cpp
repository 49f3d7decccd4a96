#include "imageView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "bitmap.h"
#include "scaledPainting.h"

ImageView::ImageView(const Bitmap& bitmap, QWidget* parent)
    : QWidget(parent)
    , bitmap_(bitmap)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(bitmap.width(), bitmap.height());
}

void ImageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    smoothWhenScaled(painter, *this);
    painter.drawImage(event->rect(), bitmap_.image(), event->rect());
}

namespace {

void forward(const std::function<void(int, int)>& handler, const QMouseEvent* event)
{
    if (handler)
        handler(event->position().toPoint().x(), event->position().toPoint().y());
}

} // namespace

void ImageView::mousePressEvent(QMouseEvent* event) { forward(onMouseDown, event); }

void ImageView::mouseMoveEvent(QMouseEvent* event) { forward(onMouseMove, event); }

void ImageView::mouseReleaseEvent(QMouseEvent* event) { forward(onMouseUp, event); }
