/*
 * Turns a pointer position and the dragging button into the property write that the drag stands
 * for. pointerBearing gives the pointer's angle on the screen, and mouseAction converts it, by
 * kind and button, into a bug, course or heading in whole degrees, or into no action.
 */
#include "instrumentMouse.h"

#include <cmath>
#include <cstdlib>

void DragState::press(GaugeButton button)
{
    leftDragging = button == GaugeButton::Left;
    rightDragging = button == GaugeButton::Right;
}

void DragState::release(GaugeButton button)
{
    if (button == GaugeButton::Left)
        leftDragging = false;
    else if (button == GaugeButton::Right)
        rightDragging = false;
}

float pointerBearing(int centreX, int centreY, int x, int y)
{
    const auto dy = static_cast<float>(std::abs(centreY - y));
    const auto dx = static_cast<float>(std::abs(centreX - x));
    // Straight above or below the centre the division further down would be by zero.
    if (dx == 0)
        return y < centreY ? 0.0f : 180.0f;
    // The angle from the horizontal, from 0 to below 90, which the quadrant then places: around
    // centre (50,50), pointer (80,20) gives 90 - 45 = 45 and (20,80) gives 270 - 45 = 225.
    const double t = std::fabs(std::atan(dy / dx) * 57.29577951308232);
    const bool above = y < centreY;
    if (x > centreX)
        return static_cast<float>(above ? 90 - t : 90 + t);
    return static_cast<float>(above ? 270 + t : 270 - t);
}

namespace {

int roundedMod360(double degrees) { return static_cast<int>(std::nearbyint(degrees)) % 360; }

// Heading plus screen angle is the card's degree under the pointer: heading 350 and pointer 30
// give 380, folded to 20.
MouseAction bugUnderPointer(int headingDeg, float p)
{
    return {MouseAction::Target::HeadingBug, roundedMod360(headingDeg + static_cast<double>(p))};
}

MouseAction courseUnderPointer(int headingDeg, float p)
{
    return {MouseAction::Target::Course, roundedMod360(headingDeg + static_cast<double>(p))};
}

// North sits at p when the heading is 360 - p: 90 gives 270, and 0 gives 360, folded to 0.
MouseAction cardNorthUnderPointer(float p)
{
    return {MouseAction::Target::Heading, roundedMod360(360 - static_cast<double>(p))};
}

} // namespace

MouseAction mouseAction(InstrumentKind kind, MouseOptions options, DragState drag, int headingDeg, float p)
{
    if (options.mouseLeftMovesBug && drag.leftDragging) {
        switch (kind) {
        case InstrumentKind::HeadingIndicator:
        case InstrumentKind::Adf:
        case InstrumentKind::Rmi:
            return bugUnderPointer(headingDeg, p);
        case InstrumentKind::Vor:
            return cardNorthUnderPointer(p);
        case InstrumentKind::Hsi:
            return courseUnderPointer(headingDeg, p);
        case InstrumentKind::Wind:
            // The bearing is passed on as it is, since setHeading does the reversal for this kind.
            return {MouseAction::Target::Heading, roundedMod360(p)};
        case InstrumentKind::Test:
            return {};
        }
    }
    if (options.mouseRightMovesHeading && drag.rightDragging) {
        switch (kind) {
        case InstrumentKind::Adf:
            return cardNorthUnderPointer(p);
        case InstrumentKind::Vor:
        case InstrumentKind::Hsi:
            return bugUnderPointer(headingDeg, p);
        case InstrumentKind::HeadingIndicator:
        case InstrumentKind::Wind:
        case InstrumentKind::Test:
        case InstrumentKind::Rmi:
            return {};
        }
    }
    return {};
}
