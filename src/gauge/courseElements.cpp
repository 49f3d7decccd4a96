#include "courseElements.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "angles.h"

namespace {

// Sizes in pixels for a face s pixels across.
struct CourseSizes {
    int dotSpacing; // as the VOR's dots
    int dotRadius;
    int headTip; // radii along the course line
    int headBase;
    int shaftInner; // the head's and the tail's shafts end here, short of the bar
    int tailEnd;
    int barHalf;   // half the deviation bar's length
    int halfWidth; // of the arrow head and the TO/FROM triangle
    int triangleTip;
    int triangleBase;

    explicit CourseSizes(int s)
        : dotSpacing(s / 19)
        , dotRadius(s / 80)
        , headTip(s * 32 / 100)
        , headBase(s * 25 / 100)
        , shaftInner(s * 19 / 100)
        , tailEnd(s * 31 / 100)
        , barHalf(s * 17 / 100)
        , halfWidth(s / 28)
        , triangleTip(s * 15 / 100)
        , triangleBase(s * 9 / 100)
    {
    }
};

// The point `across` pixels to the left of the course line (right if negative) from `from`.
CanvasPoint leftOf(const FaceDrawing& f, CanvasPoint from, int courseAngle, int across)
{
    if (across >= 0)
        return polarPoint(f.tables, from, (courseAngle + 90) % 360, across);
    return polarPoint(f.tables, from, (courseAngle + 270) % 360, -across);
}

// A filled triangle with its tip `tip` pixels along the course line and its base at `base`.
void courseTriangle(const FaceDrawing& f, CanvasPoint around, int courseAngle, int tip, int base, int halfWidth)
{
    const CanvasPoint baseMiddle = polarPoint(f.tables, around, courseAngle, base);
    const std::array<CanvasPoint, 3> corners{polarPoint(f.tables, around, courseAngle, tip),
                                             leftOf(f, baseMiddle, courseAngle, halfWidth),
                                             leftOf(f, baseMiddle, courseAngle, -halfWidth)};
    f.face.polygon(corners);
}

// A round dot filled row by row: many small ones on every redraw cost less so than as ellipses.
void fillDot(Canvas& canvas, CanvasPoint centre, int radius)
{
    for (int dy = -radius; dy <= radius; ++dy) {
        const auto half = static_cast<int>(std::lround(std::sqrt(radius * radius - dy * dy + 0.5)));
        canvas.fillRect(centre.x - half, centre.y + dy, centre.x + half + 1, centre.y + dy + 1);
    }
}

// Three one-pixel lines side by side across the line's steeper axis: as thick as a three-pixel
// pen, at the thin pen's cost, which matters on a face redrawn at every degree of a turn.
void threePixelLine(Canvas& canvas, CanvasPoint from, CanvasPoint to)
{
    const bool steep = std::abs(to.y - from.y) >= std::abs(to.x - from.x);
    for (int side = -1; side <= 1; ++side) {
        const int dx = steep ? side : 0;
        const int dy = steep ? 0 : side;
        canvas.moveTo(from.x + dx, from.y + dy);
        canvas.lineTo(to.x + dx, to.y + dy);
    }
}

} // namespace

int deviationOffset(float vorDelta, int dotSpacing)
{
    if (std::isnan(vorDelta))
        return 0;
    const double fullScale = 5.0 * dotSpacing;
    return static_cast<int>(std::lround(std::clamp(double{vorDelta}, -10.0, 10.0) / 10.0 * fullScale));
}

std::string timeToStationText(int seconds)
{
    if (seconds < 0 || seconds >= 100 * 60)
        return "--:--";
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "%02d:%02d", seconds / 60, seconds % 60);
    return text.data();
}

void drawCoursePointer(const FaceDrawing& f)
{
    const CourseSizes size(f.layout.faceSize);
    const CanvasPoint centre = f.layout.centre();
    const int a = (f.properties.headingDeg - f.properties.courseDeg + 360) % 360;

    f.face.setBrushColor(clWhite);
    f.face.setBrushStyle(BrushStyle::Solid);
    for (int m = -5; m <= 5; ++m) {
        if (m != 0)
            fillDot(f.face, leftOf(f, centre, a, m * size.dotSpacing), size.dotRadius);
    }

    f.face.setPenColor(clLime);
    f.face.setBrushColor(clLime);
    courseTriangle(f, centre, a, size.headTip, size.headBase, 2 * size.halfWidth);
    threePixelLine(f.face, polarPoint(f.tables, centre, a, size.headBase),
                   polarPoint(f.tables, centre, a, size.shaftInner));
    threePixelLine(f.face, polarPoint(f.tables, centre, a, -size.shaftInner),
                   polarPoint(f.tables, centre, a, -size.tailEnd));
    if (f.properties.instrumentFlag != NavFlag::Off) {
        const CanvasPoint bar = leftOf(f, centre, a, deviationOffset(f.properties.vorDeviation, size.dotSpacing));
        threePixelLine(f.face, polarPoint(f.tables, bar, a, size.barHalf), polarPoint(f.tables, bar, a, -size.barHalf));
    }

    f.face.setPenColor(clWhite);
    f.face.setBrushColor(clWhite);
    if (f.properties.instrumentFlag == NavFlag::To)
        courseTriangle(f, centre, a, size.triangleTip, size.triangleBase, size.halfWidth);
    else if (f.properties.instrumentFlag == NavFlag::From)
        courseTriangle(f, centre, a, -size.triangleTip, -size.triangleBase, size.halfWidth);
}

void drawCentreAircraft(const FaceDrawing& f)
{
    // Upright bars two pixels thick, filled rather than stroked: cheap on every redraw.
    const int u = f.layout.faceSize / 22;
    const int cx = f.layout.centreX;
    const int cy = f.layout.centreY;
    f.face.setBrushColor(f.properties.aircraftColor);
    f.face.setBrushStyle(BrushStyle::Solid);
    f.face.fillRect(cx - 1, cy - u, cx + 1, cy + 2 * u);             // fuselage
    f.face.fillRect(cx - 2 * u, cy - 1, cx + 2 * u, cy + 1);         // wings
    f.face.fillRect(cx - u, cy + 2 * u - 1, cx + u, cy + 2 * u + 1); // tailplane
}

void drawCourseReadout(const FaceDrawing& f)
{
    const std::string text = "CRS " + threeDigits(f.properties.courseDeg);
    f.face.setFontColor(clLime);
    f.face.setBrushStyle(BrushStyle::Clear);
    // Right-aligned to the tip of the top right corner, which would cut the last digit.
    const int right = f.layout.cornerTriangles[1][1].x;
    f.face.textOut(right - f.face.textWidth(text), 0, text);
    f.face.setFontColor(clWhite);
}

void drawStationIdent(const FaceDrawing& f)
{
    const std::string& ident = f.properties.stationIdent;
    if (ident.empty())
        return;
    f.face.setFontColor(clLime);
    f.face.setBrushStyle(BrushStyle::Clear);
    f.face.textOut(1, f.height - f.face.textHeight(ident), ident);
    f.face.setFontColor(clWhite);
}

void drawDmePanel(const FaceDrawing& f)
{
    if (!f.properties.dmeOverlay)
        return;
    const std::string distance = "DME " + distanceText(f.properties.dmeDistance);
    // Three lines close under one another, in the corner outside the card.
    const int lineHeight = f.face.textHeight(distance) - 3;
    f.face.setFontColor(clLime);
    f.face.setBrushStyle(BrushStyle::Clear);
    f.face.textOut(1, 0, distance);
    // The groundspeed the DME gives whichever way the distance runs; the time only when closing.
    f.face.textOut(1, lineHeight, "GS " + std::to_string(std::abs(f.properties.dmeKnots)));
    f.face.textOut(1, 2 * lineHeight, timeToStationText(f.properties.dmeSeconds));
    f.face.setFontColor(clWhite);
}
