/*
 * Draws the movable parts and readouts of the gauge faces on f.face, from the properties and
 * layout that f carries. Pointers and bugs are polar shapes which placeShape turns into canvas
 * points; lines and polygons then join them. Canvas angles start at the top and grow
 * counter-clockwise, so clockwise compass directions are subtracted from 360. Pen, brush and font
 * settings outlast a call, so what one function leaves set can affect the next.
 */
#include "faceElements.h"

#include <algorithm>
#include <cmath>

#include "angles.h"
#include "decimalText.h"
#include "faceShapes.h"

namespace {

// Each vertex adds the turn to the shape's own angle and scales its radius to the face. In C++ %
// keeps the sign, so the sum must not be negative if the angle is to stay within 0 to 359.
template <size_t N>
std::array<CanvasPoint, N> placeShape(const FaceDrawing& f, CanvasPoint around, int angle, const ScaledShape<N>& shape)
{
    std::array<CanvasPoint, N> vertices{};
    for (size_t i = 0; i < N; ++i)
        vertices[i] = polarPoint(f.tables, around, (shape.points[i].angle + angle) % 360,
                                 shape.pixelRadius(i, f.layout.faceSize));
    return vertices;
}

// The bug stands on the card at the bug's direction, its shape turned to point at the centre.
template <size_t N>
std::array<CanvasPoint, N> placeBug(const FaceDrawing& f, int anchorRadius, const ScaledShape<N>& shape)
{
    // Heading 30 with the bug at 90 gives 300, which is 60 degrees clockwise of the top. The added
    // 360 keeps the sum from going negative for bugs up to 360.
    const int b = (360 - f.properties.headingBug + f.properties.headingDeg) % 360;
    const CanvasPoint anchor = polarPoint(f.tables, f.layout.centre(), b, anchorRadius);
    return placeShape(f, anchor, b, shape);
}

// The needle stops at 70 degrees of swing; clamping before the conversion keeps any finite
// deviation defined and gives the same needle for every deviation that fits 16 bits.
int needleSwing(float vorDelta)
{
    // Six degrees of swing for each unit of deviation: 5 gives 30, and the stop is reached just
    // under 11.7.
    const double swing = 6.0 * vorDelta;
    // NaN would pass through the clamp, and converting it to int is undefined.
    if (std::isnan(swing))
        return 0;
    return static_cast<int>(std::nearbyint(std::clamp(swing, -70.0, 70.0)));
}

void textUnder(const FaceDrawing& f, int x, std::string_view label, const std::string& value)
{
    f.face.setFontColor(clLime);
    f.face.setBrushStyle(BrushStyle::Clear);
    f.face.textOut(x, 0, label);
    // The row offset is measured on f.control although the text goes to f.face; taking off 5
    // pixels draws the two rows together.
    f.face.textOut(x, f.control.textHeight(value) - 5, value);
    f.face.setFontColor(clWhite);
}

std::array<CanvasPoint, AdfNeedleShape.points.size()> needleAt(const FaceDrawing& f, int bearingDeg)
{
    // Bearing 90 becomes 270, which points right; bearing 0 becomes 360, which placeShape folds
    // back to 0.
    return placeShape(f, f.layout.centre(), 360 - bearingDeg, AdfNeedleShape);
}

void drawNeedleAt(const FaceDrawing& f, int bearingDeg)
{
    const auto v = needleAt(f, bearingDeg);
    f.face.setPenColor(clYellow);
    f.face.setBrushColor(clYellow);
    f.face.setPenWidth(2);
    drawLine(f.face, v[0], v[1]);
    // Back to one pixel before the head is drawn, as the margin in adfNeedleBounds assumes.
    f.face.setPenWidth(1);
    // Vertices 0 and 1 are the shaft, 2 to 4 the head; v[4] is repeated to close it.
    const std::array<CanvasPoint, 4> head{v[4], v[2], v[3], v[4]};
    f.face.polygon(head);
}

} // namespace

std::string distanceText(float nauticalMiles) { return fixedDecimals(nauticalMiles, 1); }

void drawCardLabels(const FaceDrawing& f)
{
    f.face.setFontColor(clWhite);
    f.face.setPenColor(clWhite);
    f.face.setBrushStyle(BrushStyle::Clear);
    for (size_t n = 0; n < CardLabels.size(); ++n) {
        // The labels run counter-clockwise from label 0, which stands at the top on heading 0 and
        // at the left on heading 90.
        const int a = (30 * static_cast<int>(n) + f.properties.headingDeg) % 360;
        // The half sizes come ready from the layout, so no label is measured on a redraw.
        const CanvasPoint half = f.layout.labelHalfSizes[n];
        const CanvasPoint p = polarPoint(f.tables, f.layout.centre(), a, f.layout.labelRadius);
        f.face.textOut(p.x - half.x + 2, p.y - half.y + 2, CardLabels[n]);
    }
}

void drawBugTriangle(const FaceDrawing& f)
{
    if (!f.properties.headingBugVisible)
        return;
    const auto vertices = placeBug(f, f.layout.shortTickRadius, BugTriangleShape);
    f.face.setPenColor(clYellow);
    f.face.setBrushColor(clYellow);
    f.face.polygon(vertices);
}

void drawBugOutline(const FaceDrawing& f)
{
    if (!f.properties.headingBugVisible)
        return;
    const int s = f.layout.faceSize;
    // The anchor radius for a face of 240 is 120 - 40 + 10 = 90; each division truncates on its
    // own.
    const auto vertices = placeBug(f, (s / 2 - s / 6) + (s / 12) / 2, BugOutlineShape);
    f.face.setPenColor(clYellow);
    f.face.moveTo(vertices[0].x, vertices[0].y);
    // No closing stroke is drawn: the path ends at the shape's last vertex.
    for (size_t i = 1; i < vertices.size(); ++i)
        f.face.lineTo(vertices[i].x, vertices[i].y);
}

void drawAdfNeedle(const FaceDrawing& f)
{
    if (f.properties.adfOverlay)
        drawNeedleAt(f, f.properties.adfDeg);
}

FaceRect adfNeedleBounds(const FaceDrawing& f)
{
    // The shaft's pen is 2 wide and the head's outline 1; the margin leaves room to spare.
    constexpr int margin = 3;
    // These are the same vertices drawNeedleAt uses, so the bounds follow the needle. They are
    // worked out whether or not the overlay is on.
    const auto v = needleAt(f, f.properties.adfDeg);
    const auto [left, right] = std::ranges::minmax(v, {}, &CanvasPoint::x);
    const auto [top, bottom] = std::ranges::minmax(v, {}, &CanvasPoint::y);
    // The + 1 counts the outermost pixel itself: vertices from x 40 to 60 give 37 and 64.
    return {left.x - margin, top.y - margin, right.x + 1 + margin, bottom.y + 1 + margin};
}

void drawRmiNeedle(const FaceDrawing& f)
{
    // With the receiver off the needle parks pointing right.
    if (f.properties.adfOverlay)
        drawNeedleAt(f, f.properties.instrumentFlag == NavFlag::Off ? 90 : f.properties.adfDeg);
}

void drawVorNeedle(const FaceDrawing& f)
{
    if (!f.properties.vorOverlay)
        return;
    const int s = f.layout.faceSize;
    const int length = s / 2 - s / 5;
    const int d = needleSwing(f.properties.vorDeviation);
    // A negative radius mirrors the point through the centre: the needle hangs from a pivot
    // below the face and slides sideways as it swings.
    const CanvasPoint lower = polarPoint(f.tables, f.layout.centre(), (360 - d) % 360, -length);
    // Both ends shift to the same side by the same amount, so the needle stays upright. On a face
    // of 200 the length is 60, and d = 30 puts both ends 30 pixels left of centre, 52 above and
    // below it. A negative d shifts them right.
    const CanvasPoint upper = polarPoint(f.tables, f.layout.centre(), (d + 180) % 360, -length);
    f.face.setPenColor(clLime);
    f.face.setPenWidth(3);
    drawLine(f.face, lower, upper);
    f.face.setPenWidth(1);
    // On this face headingDeg is the value shown as the OBS setting, padded to three digits.
    textUnder(f, f.width - s / 4, "OBS", threeDigits(f.properties.headingDeg));
}

void drawDmeReadout(const FaceDrawing& f)
{
    if (!f.properties.dmeOverlay)
        return;
    textUnder(f, f.layout.faceSize / 8, "DME", distanceText(f.properties.dmeDistance));
}

void drawWindArrow(const FaceDrawing& f)
{
    if (!f.properties.windOverlay)
        return;
    const int headingDeg = f.properties.headingDeg;
    // The arrow turns counter-clockwise by headingDeg, while the readout gives the same direction
    // clockwise: 90 turns it to the left and reads 270. North reads 0, not 360.
    const auto v = placeShape(f, f.layout.centre(), headingDeg, WindArrowShape);
    const CanvasPoint centre = f.layout.centre();
    f.face.setPenColor(clWhite);
    f.face.setPenWidth(2);
    drawLine(f.face, centre, v[0]);
    drawLine(f.face, centre, v[1]);
    drawLine(f.face, v[4], v[2]);
    drawLine(f.face, v[4], v[3]);
    drawLine(f.face, v[2], v[3]);
    drawLine(f.face, v[4], v[5]);

    // Over the arrow, each digit ringed in black one pixel wide: the arrow pointing up runs
    // through the readout, and would otherwise join its strokes into other digits.
    const std::string readout
        = std::to_string((360 - headingDeg) % 360) + " / " + std::to_string(f.properties.windSpeed);
    f.face.setBrushStyle(BrushStyle::Clear);
    f.face.setFontColor(clBlack);
    // Eight black copies, each one pixel off, form the ring; the lime text must come after them to
    // stay on top.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0)
                f.face.textOut(5 + dx, 5 + dy, readout);
    f.face.setFontColor(clLime);
    f.face.textOut(5, 5, readout);
    f.face.setFontColor(clWhite);
    f.face.setBrushStyle(BrushStyle::Solid);
}

void drawAircraftCross(const FaceDrawing& f)
{
    const int s = f.layout.faceSize;
    const int cx = f.layout.centreX;
    const int cy = f.layout.centreY;
    // For a face of 240 u is 16: the fuselage runs from 10 pixels above the centre to 30 below,
    // the wings reach 16 to each side and the tailplane lies 24 below. The tailplane's half width
    // stays 5 pixels at any face size.
    const int u = s / 15;
    f.face.setPenColor(f.properties.aircraftColor);
    f.face.setPenWidth(3);
    f.face.moveTo(cx, cy - static_cast<int>(u / 1.5));
    f.face.lineTo(cx, static_cast<int>(cy + 1.9 * u));
    f.face.moveTo(cx - u, cy);
    f.face.lineTo(cx + u, cy);
    const int tailY = cy + static_cast<int>(1.5 * u);
    f.face.moveTo(cx - 5, tailY);
    f.face.lineTo(cx + 5, tailY);
    // Called with the pen still three pixels wide and in the aircraft's colour.
    drawIndexMarks(f.face, f.layout, f.tables);
}

void drawLubberLine(const FaceDrawing& f)
{
    const int s = f.layout.faceSize;
    const CanvasPoint nose = f.layout.outlinePoints.back();
    f.face.setPenColor(f.properties.aircraftColor);
    f.face.setBrushColor(f.properties.aircraftColor);
    f.face.setPenWidth(2);
    f.face.moveTo(nose.x, nose.y);
    // The line ends s / 4 + 14 pixels above the centre, 64 for a face of 200.
    f.face.lineTo(f.layout.centreX, f.layout.centreY - (s / 4 + 6) - 8);
    f.face.setPenWidth(1);
}

void drawHeadingDigits(const FaceDrawing& f)
{
    const std::string text = std::to_string(f.properties.headingDeg);
    const int w = f.control.textWidth(text) / 2;
    const int h = f.control.textHeight(text);
    f.face.setBrushStyle(BrushStyle::Clear);
    // Half the width centres the digits, moved 2 pixels right; a text 16 high starts 8 pixels
    // above the centre. The size is taken from f.control, so both canvases need the same font for
    // this to hold.
    f.face.textOut(f.layout.centreX - w + 2, f.layout.centreY - 24 + h, text);
}

// Positions scale with the label radius r, so the flag keeps its place as the face grows. The font
// colour set here stays set afterwards, whereas textUnder puts white back.
void drawFlag(const FaceDrawing& f)
{
    const int cx = f.layout.centreX;
    const int cy = f.layout.centreY;
    const int r = f.layout.labelRadius;
    const NavFlag flag = f.properties.instrumentFlag;
    switch (f.properties.instrument) {
    case InstrumentKind::Adf:
    case InstrumentKind::Rmi:
        if (flag == NavFlag::Off) {
            // Only the RMI clears the brush here; the ADF's text is drawn with the brush style
            // already in force.
            if (f.properties.instrument == InstrumentKind::Rmi)
                f.face.setBrushStyle(BrushStyle::Clear);
            f.face.setFontColor(clRed);
            f.face.textOut(cx + r / 5, cy - r / 5, "OFF");
        }
        break;
    case InstrumentKind::Hsi:
        // TO and FROM show as the triangle on the course.
        if (flag == NavFlag::Off || flag == NavFlag::Nav) {
            f.face.setBrushStyle(BrushStyle::Clear);
            f.face.setFontColor(clRed);
            f.face.textOut(cx + r / 5, cy - r / 3, flag == NavFlag::Off ? "OFF" : "NAV");
        }
        break;
    case InstrumentKind::Test:
        if (flag == NavFlag::Off) {
            f.face.setFontColor(clRed);
            // Higher than on the other kinds: r = 80 puts it 20 right of the centre and 50 above.
            f.face.textOut(cx + r / 4, cy - r / 2 - r / 8, "OFF");
        }
        break;
    case InstrumentKind::Vor: {
        // navON shows nothing and leaves the font colour as it is.
        const auto show = [&](Color colour, std::string_view text) {
            f.face.setFontColor(colour);
            f.face.textOut(cx + r / 5, cy - r / 3, text);
        };
        // Every flag has its own case and there is no default, so compilers that check enum
        // switches can report a newly added one.
        switch (flag) {
        case NavFlag::Off:
            show(clRed, "OFF");
            break;
        case NavFlag::On:
            break;
        case NavFlag::To:
            show(clWhite, "TO");
            break;
        case NavFlag::From:
            show(clWhite, "FRM");
            break;
        case NavFlag::Nav:
            show(clRed, "NAV");
            break;
        }
        break;
    }
    // These kinds show no flag, whatever instrumentFlag holds.
    case InstrumentKind::HeadingIndicator:
    case InstrumentKind::Wind:
        break;
    }
}
