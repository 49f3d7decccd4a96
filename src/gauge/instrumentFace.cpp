#include "instrumentFace.h"

#include "courseElements.h"

namespace {

void copyCard(const FaceDrawing& f) { f.face.draw(0, 0, f.card); }

} // namespace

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
        drawLubberLine(f);
        break;
    case InstrumentKind::Adf:
        copyCard(f);
        drawFlag(f);
        drawCardLabels(f);
        drawBugTriangle(f);
        drawAdfNeedle(f);
        drawVorNeedle(f);
        drawAircraftCross(f);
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
