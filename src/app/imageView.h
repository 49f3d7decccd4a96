#pragma once

#include <QWidget>
#include <functional>

class Bitmap;

// Shows a bitmap of fixed size at its place; the parent clips what does not fit. Mouse events
// carry the pointer in image pixels; while a button is held, moves keep coming outside the view.
class ImageView : public QWidget {
    Q_OBJECT

public:
    ImageView(const Bitmap& bitmap, QWidget* parent);

    std::function<void(int x, int y)> onMouseDown;
    std::function<void(int x, int y)> onMouseMove;
    std::function<void(int x, int y)> onMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const Bitmap& bitmap_;
};
