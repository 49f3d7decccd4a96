#include "instrumentFace.h"

#include "courseElements.h"

namespace {

void copyCard(const FaceDrawing& f)
{
    f.face.setCopyMode(CopyMode::SrcCopy);
    f.face.Draw(0, 0, f.card);
}

} // namespace

void RedrawFace(const FaceDrawing& f)
{
    f.face.setBrushColor(clBlack);
    switch (f.properties.Instrument) {
    case InstrumentKind::HeadingIndicator:
        copyCard(f);
        DrawCardLabels(f);
        DrawADFNeedle(f);
        DrawHeadingDigits(f);
        DrawBugTriangle(f);
        DrawVORNeedle(f);
        DrawLubberLine(f);
        break;
    case InstrumentKind::Adf:
        copyCard(f);
        DrawFlag(f);
        DrawCardLabels(f);
        DrawBugTriangle(f);
        DrawADFNeedle(f);
        DrawVORNeedle(f);
        DrawAircraftCross(f);
        break;
    case InstrumentKind::Vor:
        copyCard(f);
        DrawCardLabels(f);
        DrawFlag(f);
        DrawBugTriangle(f);
        DrawADFNeedle(f);
        DrawVORNeedle(f);
        DrawDMEReadout(f);
        break;
    case InstrumentKind::Wind:
        f.face.FillRect(0, 0, f.width, f.height);
        DrawWindArrow(f);
        break;
    case InstrumentKind::Test:
        copyCard(f);
        DrawFlag(f);
        DrawCardLabels(f);
        DrawBugOutline(f);
        DrawADFNeedle(f);
        DrawVORNeedle(f);
        break;
    case InstrumentKind::Hsi:
        copyCard(f);
        DrawCardLabels(f);
        DrawBugTriangle(f);
        DrawCoursePointer(f);
        DrawCentreAircraft(f);
        DrawFlag(f);
        DrawCourseReadout(f);
        DrawDMEPanel(f);
        break;
    case InstrumentKind::Rmi:
        copyCard(f);
        DrawCardLabels(f);
        DrawBugTriangle(f);
        DrawFlag(f);
        DrawRmiNeedle(f);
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
