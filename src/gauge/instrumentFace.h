#pragma once

#include "faceElements.h"

// Composes the face of the gauge's instrument: the cached card, then the moving elements in their
// fixed order, then the fixed symbols.
void redrawFace(const FaceDrawing& f);

using FaceElement = void (*)(const FaceDrawing&);
// The marks of the kind fixed on the face and drawn over all else (the heading indicator's lubber
// line, the ADF's aircraft and index marks), in the aircraft colour alone; null for none.
FaceElement fixedOverlayOf(InstrumentKind kind);

// The ADF's face as two layers, which redrawFace draws in turn: what a change of the bearing
// alone leaves as it is, and the needles with the marks over them.
void drawAdfUnderNeedle(const FaceDrawing& f);
void drawAdfNeedleAndOver(const FaceDrawing& f);

// The face canvas's pen and font before the first layout.
void prepareFaceCanvas(Canvas& face);
