#pragma once

// The world view writes and repaints only what changed between frames: after every tick, the
// view's image must be the tick's frame drawn afresh and the window must show what a repaint of
// the whole view shows; a frame like the last repaints nothing. The cases run at each display
// ratio by the test files that include this.
#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWindow>
#include <cmath>
#include <functional>

#include "bitmap.h"
#include "simulationView.h"
#include "trainerFixture.h"

namespace worldViewRepaint {

class PaintCount : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

inline testing::AssertionResult samePixels(const QImage& shown, const QImage& expected)
{
    if (shown.size() != expected.size())
        return testing::AssertionFailure() << "sizes " << shown.width() << " × " << shown.height() << " and "
                                           << expected.width() << " × " << expected.height();
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != expected.pixel(x, y))
                return testing::AssertionFailure() << "first differs at " << x << ", " << y;
    return testing::AssertionSuccess();
}

struct Fixture : TrainerFixture {
    ImageView* image() const { return control<ImageView>("worldImage"); }

    // The tick's frame drawn on a new bitmap. The camera is built anew from the situation every
    // frame, so drawing the window's own world again changes nothing.
    QImage freshFrame() const
    {
        Bitmap bitmap(deviceImageWidth(world()), deviceImageHeight(world()));
        drawFrame(world(), bitmap.canvas(), frameSituation(state()));
        return bitmap.image().copy();
    }

    // The view's image as the view paints it, at the display's device pixels.
    QImage viewImage() const
    {
        const qreal ratio = image()->devicePixelRatioF();
        QImage rendered(QSize(static_cast<int>(std::lround(image()->width() * ratio)),
                              static_cast<int>(std::lround(image()->height() * ratio))),
                        QImage::Format_RGB32);
        rendered.setDevicePixelRatio(ratio);
        image()->render(&rendered);
        rendered.setDevicePixelRatio(1);
        return rendered;
    }

    // The window as its backing store holds it.
    QImage onScreen() const
    {
        QWindow* shown = window->windowHandle();
        return shown->screen()->grabWindow(shown->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    void tickAndShow(uint32_t milliseconds = 50)
    {
        tick(milliseconds);
        QApplication::processEvents();
    }

    // What the window shows, and what it shows once the whole view is repainted.
    void expectShownAsRepaintedWhole()
    {
        const QImage shown = onScreen();
        image()->repaint();
        EXPECT_TRUE(samePixels(shown, onScreen()));
    }
};

struct Step {
    const char* name;
    std::function<void(Fixture&)> act;
};

inline const Step steps[] = {
    {"standing", [](Fixture&) {}},
    {"turning", [](Fixture& t) { t.control<QToolButton>("turnRightButton")->click(); }},
    {"turning on", [](Fixture&) {}},
    {"moved far", [](Fixture& t) { t.state().aircraftX += 400; }},
    {"zoomed out", [](Fixture& t) { t.control<QScrollBar>("zoomBar")->setValue(3000); }},
    {"the rose and the omni display shown",
     [](Fixture& t) {
         t.control<QCheckBox>("roseCheck")->setChecked(true);
         t.control<QCheckBox>("omniCheck")->setChecked(true);
     }},
    {"None", [](Fixture& t) { t.control<QTabBar>("viewTabs")->setCurrentIndex(3); }},
    {"Spot again", [](Fixture& t) { t.control<QTabBar>("viewTabs")->setCurrentIndex(0); }},
    {"the track flown",
     [](Fixture& t) {
         t.control<QScrollBar>("zoomBar")->setValue(350);
         t.control<QScrollBar>("speedBar")->setValue(-300);
         t.control<QCheckBox>("trackCheck")->setChecked(true);
         for (int i = 0; i < 40; ++i)
             t.tickAndShow(334);
     }},
    {"the track cleared", [](Fixture& t) { t.control<QPushButton>("clearTrackButton")->click(); }},
    {"Cockpit", [](Fixture& t) { t.control<QTabBar>("viewTabs")->setCurrentIndex(1); }},
};

inline void showsEachTicksFrameAsDrawnAfresh(Fixture& t)
{
    t.tickAndShow();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(t);
        t.tickAndShow(334);
        ASSERT_TRUE(samePixels(t.viewImage(), t.freshFrame()));
        t.expectShownAsRepaintedWhole();
    }
}

inline void showsNoneBlackBeforeTheNextTick(Fixture& t)
{
    t.tickAndShow();
    t.control<QTabBar>("viewTabs")->setCurrentIndex(3);
    QApplication::processEvents();
    QImage black(t.viewImage().size(), QImage::Format_RGB32);
    black.fill(Qt::black);
    EXPECT_TRUE(samePixels(t.viewImage(), black));
    t.expectShownAsRepaintedWhole();
}

inline void repaintsNothingForAFrameLikeTheLast(Fixture& t)
{
    PaintCount paints;
    t.image()->installEventFilter(&paints);
    t.tickAndShow();
    t.tickAndShow();
    paints.count = 0;
    for (int i = 0; i < 3; ++i)
        t.tickAndShow();
    EXPECT_EQ(paints.count, 0);
    t.control<QToolButton>("turnRightButton")->click();
    t.tickAndShow(334);
    EXPECT_EQ(paints.count, 1);
}

// A view of its own, a pixel at a time changed and reported: every changed device pixel reaches the
// window, wherever it falls between window pixels.
inline void changedPixelsReachTheWindow()
{
    QWidget window;
    window.resize(200, 150);
    window.show();
    QApplication::processEvents();
    const qreal ratio = window.devicePixelRatioF();
    const QSize size(100, 60);
    const int width = static_cast<int>(std::lround(size.width() * ratio));
    const int height = static_cast<int>(std::lround(size.height() * ratio));
    Bitmap bitmap(width, height);
    bitmap.canvas().setBrushColor(clBlack);
    bitmap.canvas().fillRect(0, 0, width, height);
    ImageView view(bitmap, size, &window);
    view.move(5, 7);
    view.show();
    QApplication::processEvents();
    const auto grabbed = [&window] {
        return window.windowHandle()
            ->screen()
            ->grabWindow(window.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const Color colours[] = {clRed, clYellow, clLime, clBlue, clWhite};
    const QPoint changed[]
        = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {7, 5}, {width - 2, height - 2}, {width - 1, height - 1}, {40, 0}};
    for (size_t i = 0; i < std::size(changed); ++i) {
        const QPoint at = changed[i];
        SCOPED_TRACE(testing::Message() << "pixel " << at.x() << ", " << at.y());
        bitmap.canvas().setBrushColor(colours[i % std::size(colours)]);
        bitmap.canvas().fillRect(at.x(), at.y(), at.x() + 1, at.y() + 1);
        view.updatePixels(QRect(at, QSize(1, 1)));
        QApplication::processEvents();
        const QImage shown = grabbed();
        view.repaint();
        EXPECT_TRUE(samePixels(shown, grabbed()));
    }
}

} // namespace worldViewRepaint
