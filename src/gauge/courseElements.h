#pragma once

#include <string>

#include "faceElements.h"

// The elements of the horizontal situation indicator's face, which the other kinds do not draw.

// The course pointer at the course on the card, the deviation dots across it, the deviation bar
// between the pointer's head and tail and the TO or FROM triangle.
void drawCoursePointer(const FaceDrawing& f);
// The small fixed aircraft in the middle of the face.
void drawCentreAircraft(const FaceDrawing& f);
// "CRS 270" at the top right, left of the corner.
void drawCourseReadout(const FaceDrawing& f);
// The DME distance, the speed it closes at and the time to the station, in the top left corner.
void drawDmePanel(const FaceDrawing& f);
// The tuned station's identifier in the bottom left corner.
void drawStationIdent(const FaceDrawing& f);

// Pixels the deviation bar stands off the course line, left positive: five dots at ±10 degrees,
// no further beyond.
int deviationOffset(float vorDelta, int dotSpacing);
// Minutes and seconds, "--:--" for none (negative) and past 99 minutes.
std::string timeToStationText(int seconds);
