#pragma once

#include <array>
#include <cstdint>

#include "canvas.h"
#include "instrumentProperties.h"
#include "trigTables.h"

// Everything about a face that depends on the control's size, in pixels of the control.
struct FaceLayout {
    int16_t faceSize = 0; // the smaller side as of the last resize seen by paint; 0 before that
    int16_t centreX = 0;  // Width div 2
    int16_t centreY = 0;  // Height div 2
    // Card radii: on DI the ticks point inward and the labels sit inside them, on ADF, VOR, HSI and
    // RMI the reverse; WIND and TEST keep whatever the last card kind left.
    int16_t tickBaseRadius = 0;
    int16_t shortTickRadius = 0;
    int16_t longTickRadius = 0;
    int16_t labelRadius = 0;
    std::array<CanvasPoint, 16> outlinePoints{}; // the DI aircraft, nose first and last
    // Top-left, top-right, bottom-right, bottom-left.
    std::array<std::array<CanvasPoint, 3>, 4> cornerTriangles{};
    // Half the width and height of each card label as the control's canvas measures it.
    std::array<CanvasPoint, 12> labelHalfSizes{};

    CanvasPoint centre() const { return {centreX, centreY}; }
};

// Centre, aircraft outline, corner triangles for the control's size and faceSize, and the face
// font for the kind.
void prepareLayout(FaceLayout& layout, const TrigTables& tables, InstrumentKind kind, int width, int height,
                   Canvas& face);

// Measures the card labels on the control's canvas, whose font the gauge never sets.
void measureCardLabels(FaceLayout& layout, Canvas& control);

// The smaller side.
int16_t faceSizeFor(int width, int height);

enum class CardKind : uint8_t { None, Card };

// The card radii for faceSize; WIND and TEST have no card of their own and change nothing.
CardKind setCardRadii(FaceLayout& layout, InstrumentKind kind);

// The fixed marks every 45 degrees just outside the ticks, in the pen colour (ADF, HSI, RMI).
void drawIndexMarks(Canvas& canvas, const FaceLayout& layout, const TrigTables& tables);

// Draws card image k: the tick ring turned by k degrees, the corners, and the fixed marks of the
// kind, on a canvas of the control's size.
void drawCard(Canvas& canvas, int k, const FaceLayout& layout, const TrigTables& tables,
              const InstrumentProperties& properties, int width, int height);
