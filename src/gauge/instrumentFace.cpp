/*
 * Draws a gauge face by painting elements one over another, so the order of calls in redrawFace
 * decides what covers what. The ADF's sequence is split into two functions so that InstrumentCore
 * can save the pixels between them and, for a new bearing, repaint only the upper layer.
 */
#include "instrumentFace.h"

#include "courseElements.h"
#include "keptPixels.h"

namespace {

void copyCard(const FaceDrawing& f) { f.face.draw(0, 0, f.card); }

void drawFixedOverlay(const FaceDrawing& f)
{
    // Kept pixels take the current colour; without them, as in composeFace, the element itself is
    // drawn.
    if (f.fixedOverlay != nullptr)
        f.fixedOverlay->drawOn(f.face, f.properties.aircraftColor);
    else if (const FaceElement draw = fixedOverlayOf(f.properties.instrument))
        draw(f);
}

} // namespace

// A kind given an element here also needs a drawFixedOverlay call in its drawing sequence; only
// those of the heading indicator and the ADF have one.
FaceElement fixedOverlayOf(InstrumentKind kind)
{
    switch (kind) {
    case InstrumentKind::HeadingIndicator:
        return drawLubberLine;
    case InstrumentKind::Adf:
        return drawAircraftCross;
    case InstrumentKind::Vor:
    case InstrumentKind::Wind:
    case InstrumentKind::Test:
    case InstrumentKind::Hsi:
    case InstrumentKind::Rmi:
        break;
    }
    return nullptr;
}

// Nothing drawn here may depend on the bearing, because a change of bearing restores these pixels
// from a copy without calling this again.
void drawAdfUnderNeedle(const FaceDrawing& f)
{
    // As every face starts, so that the layer can be drawn alone.
    f.face.setBrushColor(clBlack);
    copyCard(f);
    drawFlag(f);
    drawCardLabels(f);
    drawBugTriangle(f);
}

void drawAdfNeedleAndOver(const FaceDrawing& f)
{
    drawAdfNeedle(f);
    drawVorNeedle(f);
    drawFixedOverlay(f);
}

void redrawFace(const FaceDrawing& f)
{
    f.face.setBrushColor(clBlack);
    switch (f.properties.instrument) {
    case InstrumentKind::HeadingIndicator:
        copyCard(f);
        drawCardLabels(f);
        drawAdfNeedle(f);
        drawHeadingDigits(f);
        drawBugTriangle(f);
        drawVorNeedle(f);
        drawFixedOverlay(f);
        break;
    case InstrumentKind::Adf:
        drawAdfUnderNeedle(f);
        drawAdfNeedleAndOver(f);
        break;
    case InstrumentKind::Vor:
        copyCard(f);
        drawCardLabels(f);
        drawFlag(f);
        drawBugTriangle(f);
        drawAdfNeedle(f);
        drawVorNeedle(f);
        drawDmeReadout(f);
        break;
    case InstrumentKind::Wind:
        // No card is copied over the old face here, so this fill, in the black set above, is what
        // removes the last arrow.
        f.face.fillRect(0, 0, f.width, f.height);
        drawWindArrow(f);
        break;
    case InstrumentKind::Test:
        copyCard(f);
        drawFlag(f);
        drawCardLabels(f);
        drawBugOutline(f);
        drawAdfNeedle(f);
        drawVorNeedle(f);
        break;
    case InstrumentKind::Hsi:
        copyCard(f);
        drawCardLabels(f);
        drawBugTriangle(f);
        drawCoursePointer(f);
        drawCentreAircraft(f);
        drawFlag(f);
        drawCourseReadout(f);
        drawDmePanel(f);
        drawStationIdent(f);
        break;
    case InstrumentKind::Rmi:
        copyCard(f);
        drawCardLabels(f);
        drawBugTriangle(f);
        drawFlag(f);
        drawRmiNeedle(f);
        break;
    }
}

void prepareFaceCanvas(Canvas& face)
{
    face.setPenColor(clWhite);
    face.setFontColor(clWhite);
    face.setFontName("arial");
    face.setFontSize(8);
}
