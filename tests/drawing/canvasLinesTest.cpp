// A run of lines or a path in one call must do exactly what the pen colour, moveTo and lineTo
// calls it stands for do, on both canvases.
#include <QImage>
#include <gtest/gtest.h>

#include <vector>

#include "bitmap.h"
#include "imageCanvas.h"
#include "recordingCanvas.h"

namespace {

// Colours that repeat and change, a line that leaves the image, a point and a long diagonal.
const std::vector<CanvasLine> run = {
    {10, 10, 40, 12, clYellow}, {40, 12, 45, 30, clYellow}, {45, 30, 2, 50, clRed},
    {-20, 5, 70, 66, clRed},    {30, 30, 30, 30, clWhite},  {0, 63, 63, 0, clYellow},
};

void drawOneByOne(Canvas& canvas, const std::vector<CanvasLine>& lines)
{
    for (const CanvasLine& line : lines) {
        canvas.setPenColor(line.color);
        canvas.moveTo(line.x1, line.y1);
        canvas.lineTo(line.x2, line.y2);
    }
}

TEST(CanvasLines, RecordedAsTheCallsTheyStandFor)
{
    RecordingCanvas one;
    RecordingCanvas batched;
    drawOneByOne(one, run);
    batched.drawLines(run);
    ASSERT_EQ(batched.calls().size(), one.calls().size());
    for (size_t i = 0; i < one.calls().size(); ++i) {
        EXPECT_EQ(batched.calls()[i].op, one.calls()[i].op) << "call " << i;
        EXPECT_EQ(batched.calls()[i].ints, one.calls()[i].ints) << "call " << i;
    }
    EXPECT_EQ(batched.lines(), one.lines());
}

TEST(CanvasLines, SamePixelsAndPenAsTheCallsInEveryStyle)
{
    for (const PenStyle style : {PenStyle::Solid, PenStyle::Dot, PenStyle::Dash}) {
        for (const int width : {1, 3}) {
            SCOPED_TRACE(testing::Message() << "style " << static_cast<int>(style) << ", width " << width);
            Bitmap one(64, 64);
            Bitmap batched(64, 64);
            for (Bitmap* bitmap : {&one, &batched}) {
                bitmap->canvas().setPenStyle(style);
                bitmap->canvas().setPenWidth(width);
                // A colour already in force before the run must not be skipped wrongly.
                bitmap->canvas().setPenColor(clBlue);
            }
            drawOneByOne(one.canvas(), run);
            batched.canvas().drawLines(run);
            auto& oneCanvas = static_cast<ImageCanvas&>(one.canvas());
            auto& batchedCanvas = static_cast<ImageCanvas&>(batched.canvas());
            oneCanvas.endPainting();
            batchedCanvas.endPainting();
            EXPECT_EQ(batched.image(), one.image());
            EXPECT_EQ(batchedCanvas.state().pen, oneCanvas.state().pen);
            EXPECT_EQ(batchedCanvas.state().penPosition, oneCanvas.state().penPosition);
        }
    }
}

// Short lines take a table of their pixels: each step of up to five pixels each way, alone on the
// image, from inside it and from its edges, as a run of lines and as a path.
TEST(CanvasLines, EveryShortLineAloneGivesThePixelsOfLineTo)
{
    constexpr int size = 16;
    for (const CanvasPoint from : {CanvasPoint{8, 8}, CanvasPoint{0, 0}, CanvasPoint{15, 2}, CanvasPoint{3, 15}}) {
        for (int dx = -5; dx <= 5; ++dx) {
            for (int dy = -5; dy <= 5; ++dy) {
                const CanvasLine line{from.x, from.y, static_cast<int16_t>(from.x + dx),
                                      static_cast<int16_t>(from.y + dy), clRed};
                SCOPED_TRACE(testing::Message()
                             << "(" << line.x1 << "," << line.y1 << ")-(" << line.x2 << "," << line.y2 << ")");
                Bitmap one(size, size);
                Bitmap batched(size, size);
                Bitmap path(size, size);
                drawOneByOne(one.canvas(), {line});
                batched.canvas().drawLines(std::vector<CanvasLine>{line});
                path.canvas().setPenColor(clRed);
                path.canvas().drawPath(std::vector<PathPoint>{{line.x1, line.y1}, {line.x2, line.y2}});
                for (Bitmap* bitmap : {&one, &batched, &path})
                    static_cast<ImageCanvas&>(bitmap->canvas()).endPainting();
                ASSERT_EQ(batched.image(), one.image());
                ASSERT_EQ(path.image(), one.image());
            }
        }
    }
}

TEST(CanvasLines, NullImageStillKeepsThePen)
{
    QImage none;
    ImageCanvas canvas(none);
    canvas.drawLines(run);
    EXPECT_EQ(canvas.state().pen.color, clYellow);
    EXPECT_EQ(canvas.state().penPosition, (PenPosition{63, 0}));
}

// A path that turns, stays on a pixel, runs far beyond the image and back across it, then takes
// every step of up to two pixels out from a centre and back, and steps across the edges.
const std::vector<PathPoint> path = [] {
    std::vector<PathPoint> points
        = {{5, 5}, {40, 9}, {40, 9}, {50, 60}, {-90000, 30}, {70000, -200000}, {10, 2000000}, {32, 32}};
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            points.push_back({32 + dx, 32 + dy});
            points.push_back({32, 32});
        }
    }
    points.insert(points.end(), {{62, 62}, {64, 63}, {63, 65}, {62, 63}, {1, 1}, {-1, 0}, {0, -2}, {1, 0}, {60, 20}});
    return points;
}();

TEST(CanvasPath, SamePixelsAndPenPositionAsMoveToAndLineTo)
{
    for (const PenStyle style : {PenStyle::Solid, PenStyle::Dot, PenStyle::Dash}) {
        SCOPED_TRACE(testing::Message() << "style " << static_cast<int>(style));
        Bitmap one(64, 64);
        Bitmap whole(64, 64);
        for (Bitmap* bitmap : {&one, &whole}) {
            bitmap->canvas().setPenStyle(style);
            bitmap->canvas().setPenColor(clRed);
        }
        one.canvas().moveTo(path.front().x, path.front().y);
        for (const PathPoint& point : path)
            one.canvas().lineTo(point.x, point.y);
        whole.canvas().drawPath(path);
        auto& oneCanvas = static_cast<ImageCanvas&>(one.canvas());
        auto& wholeCanvas = static_cast<ImageCanvas&>(whole.canvas());
        oneCanvas.endPainting();
        wholeCanvas.endPainting();
        EXPECT_EQ(whole.image(), one.image());
        EXPECT_EQ(wholeCanvas.state().penPosition, oneCanvas.state().penPosition);
    }
    RecordingCanvas recorded;
    recorded.drawPath(path);
    ASSERT_EQ(recorded.lines().size(), path.size() - 1);
    EXPECT_EQ(recorded.lines().back().to, (PenPosition{60, 20}));
}

} // namespace
