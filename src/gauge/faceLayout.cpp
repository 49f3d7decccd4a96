/*
 * Turns a control's size and an instrument kind into the pixel geometry of a face, and draws the
 * card images from it. The faceSize field must be set first, because prepareLayout and
 * setCardRadii both scale from it. drawCard only reads the finished layout, so both must have run
 * for the same kind and size before it. Lengths are cut to whole pixels, so small faces lose some
 * proportion.
 */
#include "faceLayout.h"

#include "faceShapes.h"

namespace {

// Radii of the aircraft outline are in units of faceSize / divisor; TEST has no outline of its own.
int outlineDivisor(InstrumentKind kind)
{
    switch (kind) {
    case InstrumentKind::HeadingIndicator:
        return 160;
    case InstrumentKind::Adf:
        return 350;
    case InstrumentKind::Vor:
        return 400;
    case InstrumentKind::Wind:
        return 1;
    case InstrumentKind::Test:
    case InstrumentKind::Hsi:
    case InstrumentKind::Rmi:
        break;
    }
    // Zero tells prepareLayout to skip the outline, which leaves outlinePoints as they were.
    return 0;
}

// The font size is faceSize over this divisor: a 400 pixel face gets 20 for ADF, 19 for VOR and 66
// for WIND. Zero leaves the canvas's font size alone.
int fontDivisor(InstrumentKind kind)
{
    switch (kind) {
    case InstrumentKind::HeadingIndicator:
    case InstrumentKind::Adf:
    case InstrumentKind::Rmi:
        return 20;
    case InstrumentKind::Vor:
    case InstrumentKind::Hsi:
        return 21;
    case InstrumentKind::Wind:
        return 6;
    case InstrumentKind::Test:
        break;
    }
    return 0;
}

// Long ticks fall on the tens and short ones on the fives, all shifted by k. The ring repeats
// every 10 degrees, so k from 0 to 9 covers every whole heading. The remainder keeps angles below
// 360: with k = 7 the last short tick is at 350 + 5 + 7 = 362, drawn at 2.
void drawTicks(Canvas& canvas, int k, const FaceLayout& layout, const TrigTables& tables)
{
    const auto tick = [&](int angle, int outer) {
        const CanvasPoint from = polarPoint(tables, layout.centre(), angle, layout.tickBaseRadius);
        const CanvasPoint to = polarPoint(tables, layout.centre(), angle, outer);
        canvas.moveTo(from.x, from.y);
        canvas.lineTo(to.x, to.y);
    };
    for (int j = 0; j < 360; j += 10) {
        tick((j + k) % 360, layout.longTickRadius);
        tick((j + 5 + k) % 360, layout.shortTickRadius);
    }
}

// Fixed marks at every 45 degrees, pointing at the card, which turns beneath them.
void drawIndexTriangles(Canvas& canvas, const FaceLayout& layout, const TrigTables& tables)
{
    for (int j = 0; j < 360; j += 45) {
        // The first vertex has radius 0, so the tip is the anchor itself, one pixel beyond the
        // tick base. The other two lie 7 pixels further out, 20 degrees to either side of
        // direction j.
        const CanvasPoint anchor = polarPoint(tables, layout.centre(), j, layout.tickBaseRadius + 1);
        std::array<CanvasPoint, IndexTriangleShape.size()> vertices{};
        for (size_t i = 0; i < vertices.size(); ++i)
            vertices[i]
                = polarPoint(tables, anchor, (j + IndexTriangleShape[i].angle) % 360, IndexTriangleShape[i].radius);
        canvas.polygon(vertices);
    }
}

// The centre mark and the deviation dots sit one pixel right of the centre.
void drawDeviationDots(Canvas& canvas, const FaceLayout& layout)
{
    const int s = layout.faceSize;
    const int x0 = layout.centreX + 1;
    const int y0 = layout.centreY;
    const int t = s / 40;
    // A clear brush keeps the centre ring hollow. Solid must be restored before the dots, which
    // are filled with the brush colour the caller chose.
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.setPenWidth(2);
    canvas.ellipse(x0 - t, y0 - t, x0 + t, y0 + t);
    canvas.setBrushStyle(BrushStyle::Solid);
    canvas.setPenWidth(1);
    const int d = s / 80;
    const int e = s / 19;
    // Five dots on each side at equal steps; m = 0 is skipped because the ring is there. A 400
    // pixel face has a ring of radius 10 and dots of radius 5, spaced 21 apart.
    for (int m = -5; m <= 5; ++m) {
        if (m != 0)
            canvas.ellipse(x0 + m * e - d, y0 - d, x0 + m * e + d, y0 + d);
    }
}

// The fixed mark above the card at the heading (HSI, RMI).
void drawLubberMark(Canvas& canvas, const FaceLayout& layout, const TrigTables& tables)
{
    const int s = layout.faceSize;
    // The tip points down at the card from a base at the face's edge: for size 400 the radii are
    // 184 and 200, and the base reaches 11 pixels to each side. Shifting only x works because the
    // mark stands straight above the centre.
    const CanvasPoint tip = polarPoint(tables, layout.centre(), 0, s * 46 / 100);
    const CanvasPoint base = polarPoint(tables, layout.centre(), 0, s / 2);
    const int half = s / 35;
    const std::array<CanvasPoint, 3> corners{tip, CanvasPoint{static_cast<int16_t>(base.x - half), base.y},
                                             CanvasPoint{static_cast<int16_t>(base.x + half), base.y}};
    canvas.polygon(corners);
}

} // namespace

void drawIndexMarks(Canvas& canvas, const FaceLayout& layout, const TrigTables& tables)
{
    for (int j = 0; j < 360; j += 45) {
        // Quarter marks are wider than the diagonal ones. The width goes back to 1 after the loop,
        // so later drawing doesn't inherit it.
        canvas.setPenWidth(j % 90 == 0 ? 3 : 2);
        const CanvasPoint from = polarPoint(tables, layout.centre(), j, layout.shortTickRadius + 8);
        const CanvasPoint to = polarPoint(tables, layout.centre(), j, layout.shortTickRadius + 2);
        canvas.moveTo(from.x, from.y);
        canvas.lineTo(to.x, to.y);
    }
    canvas.setPenWidth(1);
}

void prepareLayout(FaceLayout& layout, const TrigTables& tables, InstrumentKind kind, int width, int height,
                   Canvas& face)
{
    // The centre is set before the outline, whose reference point is taken from it.
    layout.centreY = static_cast<int16_t>(height / 2);
    layout.centreX = static_cast<int16_t>(width / 2);
    const int s = layout.faceSize;

    if (const int divisor = outlineDivisor(kind); divisor != 0) {
        // The outline's reference point lies 20 pixels below the centre, nose up.
        const CanvasPoint reference{layout.centreX, static_cast<int16_t>(layout.centreY + 20)};
        // Multiplying before dividing keeps the precision that a rounded s / divisor would lose.
        // The outline table may not hold more entries than outlinePoints has room for.
        for (size_t i = 0; i < aircraftOutline.size(); ++i)
            layout.outlinePoints[i]
                = polarPoint(tables, reference, aircraftOutline[i].angle, aircraftOutline[i].radius * s / divisor);
    }

    if (const int divisor = fontDivisor(kind); divisor != 0)
        face.setFontSize(s / divisor);
    face.setFontBold(true);

    // The corner legs scale with the smaller side but sit at the control's real corners: at 300 by
    // 200, c is 20 and the top-right triangle is (300,0), (280,0), (300,20).
    const auto c = static_cast<int16_t>(s / 10);
    const auto w = static_cast<int16_t>(width);
    const auto h = static_cast<int16_t>(height);
    layout.cornerTriangles = {{
        {{{0, 0}, {c, 0}, {0, c}}},
        {{{w, 0}, {static_cast<int16_t>(w - c), 0}, {w, c}}},
        {{{w, h}, {static_cast<int16_t>(w - c), h}, {w, static_cast<int16_t>(h - c)}}},
        {{{0, h}, {c, h}, {0, static_cast<int16_t>(h - c)}}},
    }};
}

void measureCardLabels(FaceLayout& layout, Canvas& control)
{
    // Entry n follows the order of CardLabels, so it belongs to the label 30 * n degrees round the
    // card.
    for (size_t n = 0; n < CardLabels.size(); ++n)
        layout.labelHalfSizes[n] = {static_cast<int16_t>(control.textWidth(CardLabels[n]) / 2),
                                    static_cast<int16_t>(control.textHeight(CardLabels[n]) / 2)};
}

int16_t faceSizeFor(int width, int height) { return static_cast<int16_t>(width > height ? height : width); }

CardKind setCardRadii(FaceLayout& layout, InstrumentKind kind)
{
    const int s = layout.faceSize;
    switch (kind) {
    case InstrumentKind::Adf:
    case InstrumentKind::Vor:
    case InstrumentKind::Hsi:
    case InstrumentKind::Rmi:
        // The ticks run outward here: size 400 gives base 134, short 143, long 148 and labels at
        // 155. The last two derive from the short radius, so it is set first.
        layout.tickBaseRadius = static_cast<int16_t>(s / 2 - s / 6);
        layout.shortTickRadius = static_cast<int16_t>(s / 2 - s / 7);
        layout.longTickRadius = static_cast<int16_t>(layout.shortTickRadius + 5);
        layout.labelRadius = static_cast<int16_t>(layout.shortTickRadius + 12);
        return CardKind::Card;
    case InstrumentKind::HeadingIndicator:
        // The ticks run inward here: size 400 gives base 160, short 144, long 139 and labels at
        // 140. Dividing by 1.9 is done in floating point, and the result is cut to whole pixels
        // only after the subtraction.
        layout.tickBaseRadius = static_cast<int16_t>(s / 1.9 - s / 8);
        layout.shortTickRadius = static_cast<int16_t>(s / 1.9 - s / 6);
        layout.longTickRadius = static_cast<int16_t>(layout.shortTickRadius - 5);
        layout.labelRadius = static_cast<int16_t>(layout.tickBaseRadius - 20);
        return CardKind::Card;
    case InstrumentKind::Wind:
    case InstrumentKind::Test:
        break;
    }
    return CardKind::None;
}

void drawCard(Canvas& canvas, int k, const FaceLayout& layout, const TrigTables& tables,
              const InstrumentProperties& properties, int width, int height)
{
    // The black fill covers the whole bitmap, wiping any earlier image, so it has to come before
    // everything else.
    canvas.setBrushColor(clBlack);
    canvas.fillRect(0, 0, width, height);

    canvas.setBrushColor(properties.cornerColor);
    canvas.setPenColor(panelColor);
    for (const auto& triangle : layout.cornerTriangles)
        canvas.polygon(triangle);

    canvas.setBrushColor(clWhite);
    canvas.setPenColor(clWhite);
    canvas.setPenWidth(1);
    // Only the ticks take k. The marks drawn below stay put from one card image to the next, and
    // an ADF card gets none of them here.
    drawTicks(canvas, k, layout, tables);

    if (properties.instrument == InstrumentKind::HeadingIndicator) {
        canvas.setPenColor(properties.aircraftColor);
        canvas.setPenWidth(2);
        // The outline needs the wide pen, and the index triangles after it need width 1 again.
        canvas.polyline(layout.outlinePoints);
        canvas.setPenWidth(1);
        canvas.setBrushColor(properties.aircraftColor);
        drawIndexTriangles(canvas, layout, tables);
    } else if (properties.instrument == InstrumentKind::Vor) {
        drawDeviationDots(canvas, layout);
    } else if (properties.instrument == InstrumentKind::Hsi || properties.instrument == InstrumentKind::Rmi) {
        // Fixed on the face, so drawn once with the card rather than on every redraw.
        canvas.setPenColor(properties.aircraftColor);
        canvas.setBrushColor(properties.aircraftColor);
        drawIndexMarks(canvas, layout, tables);
        drawLubberMark(canvas, layout, tables);
    }
}
