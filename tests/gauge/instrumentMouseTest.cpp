/*
 * Checks the mouse rules on their own, without a gauge or a surface. The pointer position becomes
 * a bearing around the centre, the drag state tells which button is in charge, and the action
 * function combines both with the instrument kind, the enabled options and the heading. The result
 * names what to move and the whole degree to move it to. The tables fix these rules kind by kind,
 * and the last test fixes how presses and releases of several buttons interact.
 */
#include <gtest/gtest.h>

#include "instrumentMouse.h"

namespace {

TEST(InstrumentMouse, PointerBearingAroundTheCentre)
{
    struct Case {
        int x;
        int y;
        float bearing;
    };
    // Centre (87, 87), as on a 175 × 175 gauge.
    const Case cases[] = {
        {87, 20, 0},   {87, 87, 180},   {87, 150, 180}, {150, 87, 90}, {20, 87, 270},
        {150, 24, 45}, {150, 150, 135}, {24, 150, 225}, {24, 24, 315},
    };
    // Bearings run clockwise from straight up while y grows downward, so (150, 87) is 90 and (87,
    // 150) is 180. The centre itself has no direction and is fixed at 180. The tolerance allows
    // for floating point error in the angle.
    for (const Case& c : cases)
        EXPECT_NEAR(pointerBearing(87, 87, c.x, c.y), c.bearing, 1e-4) << c.x << ", " << c.y;
}

TEST(InstrumentMouse, ActionsByKindAndButton)
{
    using Target = MouseAction::Target;
    struct Case {
        const char* name;
        InstrumentKind kind;
        MouseOptions options;
        GaugeButton button;
        int headingDeg;
        float p;
        Target target;
        int value;
    };
    // The first option enables the left button, the second the right one.
    const MouseOptions left{true, false};
    const MouseOptions right{false, true};
    const MouseOptions both{true, true};
    // Bugs and the HSI course take heading plus bearing, wrapped: 300 + 90 = 390 becomes 30.
    // Turning a card takes the negated bearing: 90 gives 270, and 359.6 gives 0.4, which rounds to
    // 0. The wind direction is the bearing itself, where 359.6 rounds to 360 and must wrap to 0.
    const Case cases[] = {
        {"DI bug under the pointer", InstrumentKind::HeadingIndicator, left, GaugeButton::Left, 30, 90,
         Target::HeadingBug, 120},
        {"DI bug wraps", InstrumentKind::HeadingIndicator, left, GaugeButton::Left, 300, 90, Target::HeadingBug, 30},
        {"ADF bug", InstrumentKind::Adf, both, GaugeButton::Left, 0, 44.6f, Target::HeadingBug, 45},
        {"VOR card north under the pointer", InstrumentKind::Vor, left, GaugeButton::Left, 0, 90, Target::Heading, 270},
        {"VOR card just left of north", InstrumentKind::Vor, left, GaugeButton::Left, 0, 359.6f, Target::Heading, 0},
        {"WIND source under the pointer", InstrumentKind::Wind, left, GaugeButton::Left, 0, 270, Target::Heading, 270},
        {"WIND just left of north", InstrumentKind::Wind, left, GaugeButton::Left, 0, 359.6f, Target::Heading, 0},
        {"TEST ignores the left button", InstrumentKind::Test, both, GaugeButton::Left, 0, 90, Target::None, 0},
        {"left button switched off", InstrumentKind::HeadingIndicator, right, GaugeButton::Left, 0, 90, Target::None,
         0},
        {"ADF card by the right button", InstrumentKind::Adf, both, GaugeButton::Right, 0, 90, Target::Heading, 270},
        {"VOR bug by the right button", InstrumentKind::Vor, right, GaugeButton::Right, 10, 90, Target::HeadingBug,
         100},
        {"DI ignores the right button", InstrumentKind::HeadingIndicator, both, GaugeButton::Right, 0, 90, Target::None,
         0},
        {"right button switched off", InstrumentKind::Adf, left, GaugeButton::Right, 0, 90, Target::None, 0},
        {"middle button moves nothing", InstrumentKind::HeadingIndicator, both, GaugeButton::Middle, 0, 90,
         Target::None, 0},
        {"HSI course under the pointer, heading 0", InstrumentKind::Hsi, both, GaugeButton::Left, 0, 90, Target::Course,
         90},
        {"HSI course under the pointer, heading 90", InstrumentKind::Hsi, both, GaugeButton::Left, 90, 0,
         Target::Course, 90},
        {"HSI bug by the right button", InstrumentKind::Hsi, both, GaugeButton::Right, 90, 270, Target::HeadingBug, 0},
        {"RMI bug by the left button", InstrumentKind::Rmi, both, GaugeButton::Left, 30, 90, Target::HeadingBug, 120},
        {"RMI ignores the right button", InstrumentKind::Rmi, both, GaugeButton::Right, 0, 90, Target::None, 0},
    };
    for (const Case& c : cases) {
        // A new state for each row keeps the button of the row before from counting.
        DragState drag;
        drag.press(c.button);
        const MouseAction action = mouseAction(c.kind, c.options, drag, c.headingDeg, c.p);
        EXPECT_EQ(action.target, c.target) << c.name;
        // With no target the value means nothing, so it is left unchecked.
        if (c.target != Target::None) {
            EXPECT_EQ(action.value, c.value) << c.name;
        }
    }
}

TEST(InstrumentMouse, APressTakesOverFromTheOtherButton)
{
    DragState drag;
    drag.press(GaugeButton::Left);
    drag.press(GaugeButton::Right);
    EXPECT_FALSE(drag.leftDragging);
    EXPECT_TRUE(drag.rightDragging);
    // The left button lost the drag when the right one was pressed, so its late release must not
    // end the right button's drag.
    drag.release(GaugeButton::Left);
    EXPECT_TRUE(drag.rightDragging);
    // The middle button ends a running drag without starting one of its own.
    drag.press(GaugeButton::Middle);
    EXPECT_FALSE(drag.dragging());
    drag.press(GaugeButton::Left);
    drag.release(GaugeButton::Left);
    EXPECT_FALSE(drag.dragging());
}

} // namespace
