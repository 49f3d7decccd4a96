#pragma once

#include <QWidget>

class Bitmap;

// Shows a bitmap at its place, `size` window pixels large: a bitmap of that size pixel for pixel,
// a larger one device pixel for device pixel. The parent clips what does not fit. Mouse events
// carry the pointer in window pixels; while a button is held, moves keep coming outside the view.
class ImageView : public QWidget {
    Q_OBJECT

public:
    ImageView(const Bitmap& bitmap, QSize size, QWidget* parent);

    // Repaints the part of the view that shows these of the bitmap's pixels.
    void updatePixels(const QRect& pixels);

signals:
    void pressed(int x, int y);
    void moved(int x, int y);
    void released(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const Bitmap& bitmap_;
};
