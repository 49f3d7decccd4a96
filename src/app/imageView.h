#pragma once

#include <QWidget>

class Bitmap;

// Shows a bitmap of fixed size at its place; the parent clips what does not fit.
class ImageView : public QWidget {
public:
    ImageView(const Bitmap& bitmap, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Bitmap& bitmap_;
};
