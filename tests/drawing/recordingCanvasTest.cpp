#include <QImage>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bitmap.h"
#include "imageCanvas.h"
#include "recordingCanvas.h"

namespace {

TEST(RecordingCanvas, RecordsEveryCallInOrderWithItsValues)
{
    RecordingCanvas canvas;
    const Bitmap card(3, 3);
    const CanvasPoint triangle[] = {{87, 15}, {85, 9}, {89, 9}};
    canvas.setPenColor(clYellow);
    canvas.setPenWidth(2);
    canvas.setPenStyle(PenStyle::Dot);
    canvas.setBrushColor(clRed);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.setFontName("arial");
    canvas.setFontSize(9);
    canvas.setFontBold(true);
    canvas.setFontColor(clLime);
    canvas.moveTo(87, 44);
    canvas.lineTo(87, 30);
    canvas.polygon(triangle);
    canvas.polyline(triangle);
    canvas.ellipse(84, 83, 92, 91);
    canvas.rectangle(0, 0, 175, 175);
    canvas.fillRect(-1, -2, 854, 460);
    canvas.textOut(132, 0, "OBS");
    canvas.textWidth("005");
    canvas.textHeight("005");
    canvas.draw(5, 6, card);

    const std::vector<CanvasPoint> points(std::begin(triangle), std::end(triangle));
    const struct {
        CanvasOp op;
        std::vector<int> ints;
        std::vector<CanvasPoint> points;
        std::string text;
    } expected[] = {
        {CanvasOp::SetPenColor, {clYellow}, {}, ""},
        {CanvasOp::SetPenWidth, {2}, {}, ""},
        {CanvasOp::SetPenStyle, {int(PenStyle::Dot)}, {}, ""},
        {CanvasOp::SetBrushColor, {clRed}, {}, ""},
        {CanvasOp::SetBrushStyle, {int(BrushStyle::Clear)}, {}, ""},
        {CanvasOp::SetFontName, {}, {}, "arial"},
        {CanvasOp::SetFontSize, {9}, {}, ""},
        {CanvasOp::SetFontBold, {1}, {}, ""},
        {CanvasOp::SetFontColor, {clLime}, {}, ""},
        {CanvasOp::MoveTo, {87, 44}, {}, ""},
        {CanvasOp::LineTo, {87, 30}, {}, ""},
        {CanvasOp::Polygon, {}, points, ""},
        {CanvasOp::Polyline, {}, points, ""},
        {CanvasOp::Ellipse, {84, 83, 92, 91}, {}, ""},
        {CanvasOp::Rectangle, {0, 0, 175, 175}, {}, ""},
        {CanvasOp::FillRect, {-1, -2, 854, 460}, {}, ""},
        {CanvasOp::TextOut, {132, 0}, {}, "OBS"},
        {CanvasOp::TextWidth, {}, {}, "005"},
        {CanvasOp::TextHeight, {}, {}, "005"},
        {CanvasOp::Draw, {5, 6}, {}, ""},
    };
    ASSERT_EQ(canvas.calls().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const CanvasCall& call = canvas.calls()[i];
        EXPECT_EQ(call.op, expected[i].op);
        EXPECT_EQ(call.ints, expected[i].ints);
        EXPECT_EQ(call.points, expected[i].points);
        EXPECT_EQ(call.text, expected[i].text);
        EXPECT_EQ(call.bitmap, expected[i].op == CanvasOp::Draw ? &card : nullptr);
    }
}

TEST(RecordingCanvas, EachCallCarriesTheStateItWasMadeIn)
{
    RecordingCanvas canvas;
    EXPECT_EQ(canvas.state().font, (FontSettings{"MS Sans Serif", 8, false, clBlack}));
    canvas.setPenColor(clRed);
    canvas.moveTo(1, 2);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.setFontName("arial");
    canvas.setFontColor(clWhite);
    canvas.textOut(3, 4, "N");
    canvas.setBrushColor(clYellow); // makes the brush solid again, as on any canvas
    canvas.polygon({});

    const CanvasCall text = canvas.callsOf(CanvasOp::TextOut).at(0);
    EXPECT_EQ(text.before.pen.color, clRed);
    EXPECT_EQ(text.before.penPosition, (PenPosition{1, 2}));
    EXPECT_EQ(text.before.brush.style, BrushStyle::Clear);
    EXPECT_EQ(text.before.font.name, "arial");
    EXPECT_EQ(text.before.font.color, clWhite);
    const CanvasCall polygon = canvas.callsOf(CanvasOp::Polygon).at(0);
    EXPECT_EQ(polygon.before.brush, (BrushSettings{clYellow, BrushStyle::Solid}));
    EXPECT_EQ(canvas.state().brush, polygon.before.brush);
}

TEST(RecordingCanvas, LinesJoinEachLineToWithItsStartAndPen)
{
    RecordingCanvas canvas;
    canvas.moveTo(10, 20);
    canvas.lineTo(30, 40);
    canvas.lineTo(50, 60); // continues from the previous end
    canvas.setPenStyle(PenStyle::Dot);
    canvas.setPenColor(clRed);
    canvas.moveTo(-5, -6);
    canvas.lineTo(7, 8);
    const PenSettings solid{};
    const PenSettings dottedRed{clRed, 1, PenStyle::Dot};
    const std::vector<RecordedLine> expected = {
        {{10, 20}, {30, 40}, solid},
        {{30, 40}, {50, 60}, solid},
        {{-5, -6}, {7, 8}, dottedRed},
    };
    EXPECT_EQ(canvas.lines(), expected);

    canvas.clear();
    EXPECT_TRUE(canvas.calls().empty());
    EXPECT_EQ(canvas.state().pen, dottedRed) << "clearing keeps the state";
    EXPECT_EQ(canvas.state().penPosition, (PenPosition{7, 8}));
}

TEST(RecordingCanvas, MeasuresTextExactlyAsTheImageCanvas)
{
    const struct {
        const char* name;
        int points;
        bool bold;
    } fonts[] = {
        {"MS Sans Serif", 8, false}, {"arial", 8, true}, {"arial", 9, true}, {"Arial", 29, true}, {"arial", 0, false},
    };
    const char* texts[] = {"N", "33", "360", "OBS", "12.3", "270 / 15", ""};
    QImage image(1, 1, QImage::Format_RGB32);
    ImageCanvas drawing(image);
    RecordingCanvas recording;
    for (const auto& font : fonts) {
        SCOPED_TRACE(std::string(font.name) + " " + std::to_string(font.points));
        for (Canvas* canvas : {static_cast<Canvas*>(&drawing), static_cast<Canvas*>(&recording)}) {
            canvas->setFontName(font.name);
            canvas->setFontSize(font.points);
            canvas->setFontBold(font.bold);
        }
        for (const char* text : texts) {
            EXPECT_EQ(recording.textWidth(text), drawing.textWidth(text)) << text;
            EXPECT_EQ(recording.textHeight(text), drawing.textHeight(text)) << text;
        }
    }
}

} // namespace
