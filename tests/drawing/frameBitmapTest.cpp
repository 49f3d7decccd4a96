// Frames drawn through the frame bitmap must leave exactly the pixels that the same calls leave on
// a plain bitmap, and report every pixel they change.
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bitmap.h"
#include "frameBitmap.h"

namespace {

// The grid's lines run from -5 to 70 down and from -10 to 100 across, beyond both sizes, so its
// frames have clipping to do.
constexpr int width = 96;
constexpr int height = 64;

using Frame = std::function<void(Canvas&)>;

// Covers the whole bitmap, right and bottom being outside the fill, so nothing of the frame before
// shows through. Setting the colour also makes the brush solid again after a frame that left it
// clear.
void fillBlack(Canvas& canvas)
{
    canvas.setBrushColor(clBlack);
    canvas.fillRect(0, 0, width, height);
}

// A grid shifted `by` pixels, a dotted run between two solid ones, with lines that leave the image.
std::vector<CanvasLine> grid(int by)
{
    std::vector<CanvasLine> lines;
    for (int i = 0; i < 8; ++i) {
        // With by = 3 and i = 6 this is 75: the green line starts above the image at x 75 and
        // crosses it, while the yellow one, at y 75 to 78, lies wholly below it.
        const auto at = static_cast<int16_t>(by + i * 12);
        lines.push_back({at, -5, static_cast<int16_t>(at + 7), 70, clGreen});
        lines.push_back({-10, at, 100, static_cast<int16_t>(at + by), clYellow});
    }
    return lines;
}

void drawScene(Canvas& canvas, int by)
{
    // The 16 lines are split into runs of 6, 6 and 4. The spans only point into this vector, so it
    // has to live until the last call.
    const std::vector<CanvasLine> lines = grid(by);
    const std::span<const CanvasLine> all(lines);
    canvas.drawLines(all.first(6));
    canvas.setPenStyle(PenStyle::Dot);
    canvas.drawLines(all.subspan(6, 6));
    canvas.setPenStyle(PenStyle::Solid);
    canvas.drawLines(all.subspan(12));
}

// The shift is captured by value because the frame is stored and run long after this call has
// returned.
Frame sceneFrame(int by)
{
    return [by](Canvas& canvas) {
        fillBlack(canvas);
        drawScene(canvas, by);
    };
}

const Frame fillOnly = fillBlack;

// More lines than a frame keeps, each a short step.
const Frame longTrail = [](Canvas& canvas) {
    fillBlack(canvas);
    std::vector<CanvasLine> steps;
    // The `<=` gives one line more than keptLines. Starts walk along a row of 90 and then down,
    // wrapping after 60 rows: step 91 starts at (1, 1). Ends reach at most (91, 60), inside the
    // image.
    for (size_t i = 0; i <= FrameBitmap::keptLines; ++i) {
        const auto x = static_cast<int16_t>(i % 90);
        const auto y = static_cast<int16_t>(i / 90 % 60);
        steps.push_back({x, y, static_cast<int16_t>(x + 2), static_cast<int16_t>(y + 1), clRed});
    }
    canvas.drawLines(steps);
};

// A line in the buttons' colour, with the palette's buttons in `colour`.
Frame panelColourLine(Qt::GlobalColor colour)
{
    // The palette is set when the frame runs, not when it is built. Two such frames in a row make
    // the same canvas calls and differ only in what panelColor stands for.
    return [colour](Canvas& canvas) {
        QPalette palette = QGuiApplication::palette();
        palette.setColor(QPalette::Button, colour);
        QGuiApplication::setPalette(palette);
        fillBlack(canvas);
        canvas.drawLines(std::vector<CanvasLine>{{3, 3, 80, 40, panelColor}});
    };
}

// The frames run in order on the same bitmaps, so pixels, pen and brush carry over from one to the
// next.
struct Sequence {
    std::string name;
    std::vector<Frame> frames;
};

const std::vector<Sequence> sequences = {
    {"the scene moving, standing, thinning out and gone",
     {sceneFrame(0), sceneFrame(3), sceneFrame(3), sceneFrame(4), fillOnly, fillOnly, sceneFrame(1)}},
    {"a frame in another fill colour",
     {sceneFrame(0),
      [](Canvas& canvas) {
          canvas.setBrushColor(clBlue);
          canvas.fillRect(-3, -3, width + 3, height + 3);
          drawScene(canvas, 2);
      },
      sceneFrame(2)}},
    {"other drawing in a frame, with the pen and brush set while its lines were kept",
     {sceneFrame(0),
      [](Canvas& canvas) {
          fillBlack(canvas);
          drawScene(canvas, 1);
          // Nothing in this frame sets the dash or the clear brush back. The next frame draws with
          // both, and the first six lines of the sceneFrame(1) after it are still dashed, since
          // drawScene first sets a style at its seventh line.
          canvas.setPenColor(clRed);
          canvas.setPenStyle(PenStyle::Dash);
          canvas.setBrushStyle(BrushStyle::Clear);
          canvas.setFontColor(clWhite);
          canvas.moveTo(5, 60);
          canvas.lineTo(90, 2);
          canvas.rectangle(20, 20, 60, 50);
          canvas.textOut(30, 4, "N 12");
          canvas.setPenWidth(3);
          canvas.drawLines(grid(5));
          canvas.setPenWidth(1);
      },
      // The clear brush is still in force: set before the frame, it must survive the fill's.
      [](Canvas& canvas) {
          canvas.fillRect(0, 0, width, height);
          canvas.drawLines(grid(2));
          canvas.rectangle(10, 10, 50, 40);
      },
      sceneFrame(1), sceneFrame(2)}},
    {"lines without a fill first, and a fill of part of the image",
     {sceneFrame(0), [](Canvas& canvas) { drawScene(canvas, 6); }, sceneFrame(0),
      [](Canvas& canvas) {
          canvas.setBrushColor(clBlack);
          // Column 95 stays unfilled, so what the frame before left there must still show.
          canvas.fillRect(0, 0, width - 1, height);
          drawScene(canvas, 2);
      },
      sceneFrame(3)}},
    {"a frame of more lines than are kept", {sceneFrame(0), longTrail, longTrail, sceneFrame(0), sceneFrame(1)}},
    {"wide lines, and a system colour across a change of palette",
     {sceneFrame(0),
      [](Canvas& canvas) {
          fillBlack(canvas);
          canvas.setPenWidth(2);
          drawScene(canvas, 1);
          canvas.setPenWidth(1);
      },
      sceneFrame(2), panelColourLine(Qt::darkCyan), panelColourLine(Qt::darkMagenta), sceneFrame(2)}},
};

// Whether every pixel that differs between the two lies in `rect`.
bool changesWithin(const QImage& before, const QImage& after, const QRect& rect)
{
    // Images of different sizes have no pixels to pair up, so the rectangle must cover the whole
    // new image.
    if (before.size() != after.size())
        return rect.contains(QRect(QPoint(0, 0), after.size()));
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y) && !rect.contains(x, y))
                return false;
    return true;
}

TEST(FrameBitmap, EachFrameLeavesThePixelsOfItsCallsOnAPlainBitmap)
{
    // panelColourLine changes the palette of the whole application; it is put back at the end for
    // the tests that follow.
    const QPalette palette = QGuiApplication::palette();
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        FrameBitmap frames(width, height);
        Bitmap plain(width, height);
        for (size_t i = 0; i < sequence.frames.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "frame " << i);
            // A deep copy, so drawing the frame cannot change it.
            const QImage before = frames.bitmap().image().copy();
            frames.beginFrame();
            sequence.frames[i](frames);
            const QRect written = frames.endFrame();
            sequence.frames[i](plain.canvas());
            // An assertion rather than an expectation, because later frames build on these pixels
            // and would only repeat the difference.
            ASSERT_EQ(frames.bitmap().image(), plain.image());
            EXPECT_TRUE(changesWithin(before, frames.bitmap().image(), written))
                << "reported " << written.x() << ", " << written.y() << " " << written.width() << " × "
                << written.height();
        }
    }
    QGuiApplication::setPalette(palette);
}

TEST(FrameBitmap, AFrameLikeTheLastWritesNothingAndOnlyTheChangeIsReported)
{
    FrameBitmap frames(width, height);
    const auto draw = [&frames](const Frame& frame) {
        frames.beginFrame();
        frame(frames);
        return frames.endFrame();
    };
    EXPECT_EQ(draw(sceneFrame(0)), QRect(0, 0, width, height)); // onto the white of a new bitmap
    EXPECT_TRUE(draw(sceneFrame(0)).isEmpty());
    const QImage kept = frames.bitmap().image().copy();
    EXPECT_TRUE(draw(sceneFrame(0)).isEmpty());
    EXPECT_EQ(frames.bitmap().image(), kept);

    const Frame oneLine = [](Canvas& canvas) {
        fillBlack(canvas);
        canvas.drawLines(std::vector<CanvasLine>{{10, 20, 30, 25, clRed}});
    };
    const Frame movedLine = [](Canvas& canvas) {
        fillBlack(canvas);
        canvas.drawLines(std::vector<CanvasLine>{{40, 5, 42, 9, clRed}});
    };
    draw(oneLine);
    // QRect's corners are both inclusive. The area joins the old line, (10, 20) to (30, 25), which
    // has to be erased, with the new one, (40, 5) to (42, 9).
    EXPECT_EQ(draw(movedLine), QRect(QPoint(10, 5), QPoint(42, 25)));
    // Only the last line is gone, so only its bounds are reported.
    EXPECT_EQ(draw(fillOnly), QRect(QPoint(40, 5), QPoint(42, 9)));
    EXPECT_TRUE(draw([](Canvas& canvas) { canvas.setPenColor(clRed); }).isEmpty()); // nothing drawn

    frames.setSize(width + 1, height);
    EXPECT_EQ(draw(fillOnly), QRect(0, 0, width + 1, height));
}

} // namespace
