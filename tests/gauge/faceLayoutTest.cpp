#include <gtest/gtest.h>

#include <vector>

#include "faceLayout.h"
#include "fixedSurface.h"
#include "recordingCanvas.h"

namespace {

struct Radii {
    int tickBase;
    int shortTick;
    int longTick;
    int label;
};

void expectRadii(const FaceLayout& layout, Radii expected, const char* name)
{
    EXPECT_EQ(layout.tickBaseRadius, expected.tickBase) << name;
    EXPECT_EQ(layout.shortTickRadius, expected.shortTick) << name;
    EXPECT_EQ(layout.longTickRadius, expected.longTick) << name;
    EXPECT_EQ(layout.labelRadius, expected.label) << name;
}

// The card k of a gauge, recorded.
RecordingCanvas recordCard(const GaugeAt& gauge, int k)
{
    RecordingCanvas canvas;
    drawCard(canvas, k, gauge.core.layout(), gauge.core.tables(), gauge.core.properties(), gauge.surface.width,
             gauge.surface.height);
    return canvas;
}

TEST(FaceLayout, HeadingIndicatorAt175)
{
    const GaugeAt gauge(InstrumentKind::HeadingIndicator, 175, 175);
    const FaceLayout& layout = gauge.core.layout();
    EXPECT_EQ(layout.faceSize, 175);
    EXPECT_EQ(layout.centre(), (CanvasPoint{87, 87}));
    expectRadii(layout, {71, 63, 58, 51}, "DI");

    const std::vector<CanvasPoint> outline{{87, 44},   {92, 76},   {120, 83}, {120, 97}, {95, 97},  {94, 107},
                                           {111, 114}, {111, 126}, {63, 126}, {63, 114}, {80, 107}, {79, 97},
                                           {54, 97},   {54, 83},   {82, 76},  {87, 44}};
    EXPECT_EQ(std::vector<CanvasPoint>(layout.outlinePoints.begin(), layout.outlinePoints.end()), outline);
    const std::array<CanvasPoint, 3> topLeft{{{0, 0}, {17, 0}, {0, 17}}};
    EXPECT_EQ(layout.cornerTriangles[0], topLeft);
}

TEST(FaceLayout, CardRadiiByKind)
{
    for (const InstrumentKind kind : {InstrumentKind::Adf, InstrumentKind::Vor}) {
        const GaugeAt gauge(kind, 175, 175);
        expectRadii(gauge.core.layout(), {58, 62, 67, 74}, kind == InstrumentKind::Adf ? "ADF" : "VOR");
    }
    // A TEST gauge keeps the radii and the cards of the kind it was before.
    GaugeAt gauge(InstrumentKind::Vor, 175, 175);
    const QImage vorCard = gauge.core.card(0).image();
    gauge.core.setInstrument(InstrumentKind::Test);
    expectRadii(gauge.core.layout(), {58, 62, 67, 74}, "TEST after VOR");
    EXPECT_EQ(gauge.core.card(0).image(), vorCard);
}

TEST(FaceLayout, FaceFontByKind)
{
    struct Case {
        InstrumentKind kind;
        int faceSize;
        std::vector<int> sizes; // the font sizes set; TEST keeps the previous one
    };
    const Case cases[] = {{InstrumentKind::HeadingIndicator, 175, {8}},
                          {InstrumentKind::Adf, 175, {8}},
                          {InstrumentKind::Vor, 175, {8}},
                          {InstrumentKind::Wind, 55, {9}},
                          {InstrumentKind::Test, 175, {}}};
    const TrigTables tables;
    for (const Case& c : cases) {
        FaceLayout layout;
        layout.faceSize = static_cast<int16_t>(c.faceSize);
        RecordingCanvas face;
        prepareLayout(layout, tables, c.kind, c.faceSize, c.faceSize, face);
        std::vector<int> sizes;
        for (const CanvasCall& call : face.callsOf(CanvasOp::SetFontSize))
            sizes.push_back(call.ints[0]);
        EXPECT_EQ(sizes, c.sizes) << static_cast<int>(c.kind);
        EXPECT_TRUE(face.state().font.bold) << static_cast<int>(c.kind);
    }
}

TEST(FaceLayout, WideControlCentresTheFaceAndKeepsTheCornersInItsCorners)
{
    const GaugeAt gauge(InstrumentKind::Adf, 200, 100);
    const FaceLayout& layout = gauge.core.layout();
    EXPECT_EQ(layout.faceSize, 100);
    EXPECT_EQ(layout.centre(), (CanvasPoint{100, 50}));
    const std::array<CanvasPoint, 3> topRight{{{200, 0}, {190, 0}, {200, 10}}};
    const std::array<CanvasPoint, 3> bottomRight{{{200, 100}, {190, 100}, {200, 90}}};
    const std::array<CanvasPoint, 3> bottomLeft{{{0, 100}, {10, 100}, {0, 90}}};
    EXPECT_EQ(layout.cornerTriangles[1], topRight);
    EXPECT_EQ(layout.cornerTriangles[2], bottomRight);
    EXPECT_EQ(layout.cornerTriangles[3], bottomLeft);
    EXPECT_EQ(gauge.core.card(9).image().size(), QSize(200, 100));
}

TEST(FaceLayout, LargeGaugesKeepTheirShape)
{
    // 58 × 600 no longer fits 16 bits; the outline's nose must still point up.
    const GaugeAt gauge(InstrumentKind::HeadingIndicator, 600, 600);
    EXPECT_EQ(gauge.core.layout().outlinePoints[0], (CanvasPoint{300, 300 + 20 - 217}));
}

TEST(FaceLayout, WindGaugeBuildsNoCards)
{
    const GaugeAt gauge(InstrumentKind::Wind, 100, 55);
    EXPECT_EQ(gauge.core.layout().faceSize, 55);
    EXPECT_EQ(gauge.core.layout().centre(), (CanvasPoint{50, 27}));
    EXPECT_EQ(gauge.core.card(0).height(), 100);
}

TEST(FaceLayout, HeadingIndicatorCardMarks)
{
    const GaugeAt gauge(InstrumentKind::HeadingIndicator, 175, 175);
    const RecordingCanvas card = recordCard(gauge, 0);

    const auto polygons = card.callsOf(CanvasOp::Polygon);
    ASSERT_EQ(polygons.size(), 4u + 8u); // the corners, then the index triangles
    const std::vector<CanvasPoint> north{{87, 15}, {85, 9}, {89, 9}};
    EXPECT_EQ(polygons[4].points, north);
    EXPECT_EQ(polygons[4].before.brush.color, clRed);
    EXPECT_EQ(polygons[0].before.brush.color, panelColor);
    EXPECT_EQ(polygons[0].before.pen.color, panelColor);

    const auto outline = card.callsOf(CanvasOp::Polyline);
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(outline[0].points.front(), (CanvasPoint{87, 44}));
    EXPECT_EQ(outline[0].before.pen.width, 2);

    // 36 long and 36 short ticks; on the DI they point inward from the tick base.
    const auto lines = card.lines();
    ASSERT_EQ(lines.size(), 72u);
    EXPECT_EQ(lines[0], (RecordedLine{{87, 16}, {87, 29}, {clWhite, 1}}));
    EXPECT_EQ(lines[1].to, (PenPosition{82, 25})); // the short tick 5 degrees left of the top
}

TEST(FaceLayout, CardKIsTurnedByKDegrees)
{
    const GaugeAt gauge(InstrumentKind::Adf, 175, 175);
    const auto turned = recordCard(gauge, 3).lines();
    const CanvasPoint from = polarPoint(gauge.core.tables(), {87, 87}, 3, 58);
    const CanvasPoint to = polarPoint(gauge.core.tables(), {87, 87}, 3, 67);
    EXPECT_EQ(turned[0].from, (PenPosition{from.x, from.y}));
    EXPECT_EQ(turned[0].to, (PenPosition{to.x, to.y}));
    EXPECT_TRUE(recordCard(gauge, 3).callsOf(CanvasOp::Ellipse).empty());
}

TEST(FaceLayout, VorCardCentreCircleAndDots)
{
    const GaugeAt gauge(InstrumentKind::Vor, 175, 175);
    const auto ellipses = recordCard(gauge, 0).callsOf(CanvasOp::Ellipse);
    ASSERT_EQ(ellipses.size(), 11u);
    EXPECT_EQ(ellipses[0].ints, (std::vector<int>{84, 83, 92, 91}));
    EXPECT_EQ(ellipses[0].before.brush.style, BrushStyle::Clear);
    EXPECT_EQ(ellipses[0].before.pen.width, 2);
    EXPECT_EQ(ellipses[1].ints, (std::vector<int>{88 - 45 - 2, 85, 88 - 45 + 2, 89}));
    EXPECT_EQ(ellipses[6].ints, (std::vector<int>{95, 85, 99, 89}));
    EXPECT_EQ(ellipses[6].before.brush.style, BrushStyle::Solid);
}

} // namespace
