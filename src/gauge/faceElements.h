#pragma once

#include <string>

#include "bitmap.h"
#include "faceLayout.h"
#include "instrumentProperties.h"
#include "trigTables.h"

class KeptPixels;

// What composing one face reads and where it draws. Texts are placed by sizes measured on the
// control's canvas, whose font the gauge never sets, not on the face canvas.
struct FaceDrawing {
    const InstrumentProperties& properties;
    const FaceLayout& layout;
    const TrigTables& tables;
    const Bitmap& card; // the cached card for headingDeg
    Canvas& face;
    Canvas& control;
    int width = 0; // of the control
    int height = 0;
    // The fixed marks drawn over all else as kept pixels, where the gauge keeps them.
    const KeptPixels* fixedOverlay = nullptr;
};

// Pixels left..right - 1 by top..bottom - 1 of the face.
struct FaceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The moving and fixed elements a face is built from. Each leaves the canvas as its callers
// expect: the font colour back to white except after a flag, the wind arrow's pen at width 2.
void drawCardLabels(const FaceDrawing& f);
void drawBugTriangle(const FaceDrawing& f);
void drawBugOutline(const FaceDrawing& f);
void drawAdfNeedle(const FaceDrawing& f);
// Holds every pixel drawAdfNeedle sets.
FaceRect adfNeedleBounds(const FaceDrawing& f);
// The ADF needle to the station on a card turning with the heading; parked at 90 when off.
void drawRmiNeedle(const FaceDrawing& f);
void drawVorNeedle(const FaceDrawing& f);
void drawDmeReadout(const FaceDrawing& f);
void drawWindArrow(const FaceDrawing& f);
void drawAircraftCross(const FaceDrawing& f);
void drawLubberLine(const FaceDrawing& f);
void drawHeadingDigits(const FaceDrawing& f);
void drawFlag(const FaceDrawing& f);

inline void drawLine(Canvas& canvas, CanvasPoint from, CanvasPoint to)
{
    canvas.moveTo(from.x, from.y);
    canvas.lineTo(to.x, to.y);
}

// One decimal, at least three characters: 5 gives "5.0", 12.34 gives "12.3".
std::string distanceText(float nauticalMiles);
