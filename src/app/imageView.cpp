#include "app/imageView.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/bitmap.h"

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
    painter.drawImage(event->rect(), bitmap_.image(), event->rect());
}
