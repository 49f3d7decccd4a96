#pragma once

#include "faceElements.h"

// Composes the face of the gauge's instrument: the cached card, then the moving elements in their
// fixed order, then the fixed symbols.
void redrawFace(const FaceDrawing& f);

// The face canvas's pen and font before the first layout.
void prepareFaceCanvas(Canvas& face);
