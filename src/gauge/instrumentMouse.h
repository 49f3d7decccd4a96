#pragma once

#include <cstdint>

#include "instrumentKind.h"

enum class GaugeButton : uint8_t { Left, Right, Middle };

// Which button drags, set by a press and cleared by the release of that button.
struct DragState {
    bool leftDragging = false;
    bool rightDragging = false;

    bool dragging() const { return leftDragging || rightDragging; }
    // A press always clears the other button's flag; the middle button clears both.
    void press(GaugeButton button);
    void release(GaugeButton button);
};

// Degrees clockwise from straight up, [0, 360), of the pointer (x, y) around the centre; on the
// vertical through the centre 0 above it and 180 otherwise, the centre itself included.
float pointerBearing(int centreX, int centreY, int x, int y);

// What a drag writes, through the ordinary setters.
struct MouseAction {
    enum class Target : uint8_t { None, HeadingBug, Heading, Course };
    Target target = Target::None;
    int value = 0; // whole degrees 0..359
};

struct MouseOptions {
    bool mouseLeftMovesBug = false;
    bool mouseRightMovesHeading = false;
};

// The left-button rule is tried before the right-button one; p is the pointer bearing.
MouseAction mouseAction(InstrumentKind kind, MouseOptions options, DragState drag, int headingDeg, float p);
