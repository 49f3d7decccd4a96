/*
 * Turns button presses and pointer positions into a new heading or heading bug value. DragState
 * remembers which button drags, pointerBearing gives the pointer's angle clockwise from the top,
 * and mouseAction combines them with the instrument kind without changing anything itself.
 */
#include "gauge/gyroMouse.h"

#include <cmath>
#include <cstdlib>

// Both flags are written, so pressing one button ends a drag by the other.
void DragState::press(GyroButton button)
{
    leftDragging = button == GyroButton::Left;
    rightDragging = button == GyroButton::Right;
}

void DragState::release(GyroButton button)
{
    if (button == GyroButton::Left)
        leftDragging = false;
    else if (button == GyroButton::Right)
        rightDragging = false;
}

float pointerBearing(int centreX, int centreY, int x, int y)
{
    const auto dy = static_cast<float>(std::abs(centreY - y));
    const auto dx = static_cast<float>(std::abs(centreX - x));
    // Straight above or below, the division would be by zero. The centre itself counts as 180.
    if (dx == 0)
        return y < centreY ? 0.0f : 180.0f;
    // t is the angle away from the horizontal. From centre (100,100), the point (150,50) gives 90
    // - 45 = 45, and (50,50) gives 270 + 45 = 315.
    const double t = std::fabs(std::atan(dy / dx) * 57.29577951308232);
    const bool above = y < centreY;
    if (x > centreX)
        return static_cast<float>(above ? 90 - t : 90 + t);
    return static_cast<float>(above ? 270 + t : 270 - t);
}

namespace {

int roundedMod360(double degrees)
{
    // Rounding comes first, so 359.7 becomes 360 and then 0.
    return static_cast<int>(std::nearbyint(degrees)) % 360;
}

MouseAction bugUnderPointer(int headingDeg, float p)
{
    // The pointer's angle is relative to the card: heading 350 with the pointer at 30 puts the bug
    // at 380, which is 20.
    return {MouseAction::Target::HeadingBug, roundedMod360(headingDeg + static_cast<double>(p))};
}

MouseAction cardNorthUnderPointer(float p)
{
    // Dragging north to 90, on the right, means heading 270.
    return {MouseAction::Target::Heading, roundedMod360(360 - static_cast<double>(p))};
}

} // namespace

MouseAction mouseAction(gyroType kind, MouseOptions options, DragState drag, int headingDeg, float p)
{
    if (options.mouseLmovesBug && drag.leftDragging) {
        switch (kind) {
        case gyroType::DI:
        case gyroType::ADF: return bugUnderPointer(headingDeg, p);
        case gyroType::VOR: return cardNorthUnderPointer(p);
        // The angle is passed unreversed, because SetHeading does the reversing for WIND.
        case gyroType::WIND: return {MouseAction::Target::Heading, roundedMod360(p)};
        case gyroType::TEST: return {};
        }
    }
    // VOR swaps the two buttons' roles compared with ADF, and DI has no right-button action.
    if (options.mouseRmovesHeading && drag.rightDragging) {
        switch (kind) {
        case gyroType::ADF: return cardNorthUnderPointer(p);
        case gyroType::VOR: return bugUnderPointer(headingDeg, p);
        case gyroType::DI:
        case gyroType::WIND:
        case gyroType::TEST: return {};
        }
    }
    return {};
}
