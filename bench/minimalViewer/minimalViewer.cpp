// The yardstick for the trainer's whole-program figures: the least a Qt program does to show an
// 854 × 460 image that is refilled and repainted every 50 ms.
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class ImageWindow : public QWidget {
public:
    ImageWindow()
    {
        setWindowTitle("minimal viewer");
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(image_.size());
        timer_.setInterval(50);
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] {
            image_.fill(Qt::black);
            update();
        });
        image_.fill(Qt::black);
        timer_.start();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.drawImage(event->rect(), image_, event->rect());
    }

private:
    QImage image_{854, 460, QImage::Format_RGB32};
    QTimer timer_;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    ImageWindow window;
    window.show();
    return QApplication::exec();
}
