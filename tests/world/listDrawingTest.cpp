/*
 * Checks how a segment list becomes pen and line calls, using a canvas that records them. drawList
 * draws only from a visible list, takes the pen from the list's style through its segments' stored
 * screen fields, and leaves the pen solid for whatever is drawn next.
 */
#include <gtest/gtest.h>

#include "listDrawing.h"
#include "recordingCanvas.h"

namespace {

TEST(ListDrawing, DrawListDrawsVisibleOnScreenSegmentsInItsStyleAndEndsSolid)
{
    SegmentLists lists;
    lists.createList(omniDisplayList, 3);
    Segment* s = lists[omniDisplayList].head;
    s->onScreen = true;
    s->screenX1 = 10;
    s->screenY1 = 20;
    s->screenX2 = 30;
    s->screenY2 = 40;
    s->colour = clRed;
    s->next->screenX1 = 99; // not on the screen: skipped whatever it holds
    s->next->next->onScreen = true;
    s->next->next->colour = clBlue;
    lists[omniDisplayList].lineStyle = LineStyle::Dotted;

    // The list is still hidden here, as createList left it; even so the pen is reset, which is the
    // single call expected.
    RecordingCanvas hidden;
    drawList(hidden, lists[omniDisplayList]);
    ASSERT_EQ(hidden.calls().size(), 1u);
    EXPECT_EQ(hidden.calls()[0].op, CanvasOp::SetPenStyle);
    EXPECT_EQ(hidden.state().pen.style, PenStyle::Solid);

    lists[omniDisplayList].visible = true;
    RecordingCanvas canvas;
    drawList(canvas, lists[omniDisplayList]);
    // The third segment's screen fields were never set, so it draws from (0, 0) to (0, 0).
    const std::vector<RecordedLine> expected{
        {{10, 20}, {30, 40}, {clRed, 1, PenStyle::Dot}},
        {{0, 0}, {0, 0}, {clBlue, 1, PenStyle::Dot}},
    };
    EXPECT_EQ(canvas.lines(), expected);
    EXPECT_EQ(canvas.state().pen.style, PenStyle::Solid);
}

TEST(ListDrawing, LineStyleOneIsSolidTwoDottedOthersNothing)
{
    RecordingCanvas canvas;
    for (int style : {0, 3, 255})
        setLineStyle(canvas, static_cast<LineStyle>(style));
    EXPECT_TRUE(canvas.calls().empty());
    setLineStyle(canvas, LineStyle::Dotted);
    EXPECT_EQ(canvas.state().pen.style, PenStyle::Dot);
    // Must follow the dotted call, so that solid is seen to replace another style.
    setLineStyle(canvas, LineStyle::Solid);
    EXPECT_EQ(canvas.state().pen.style, PenStyle::Solid);
}

} // namespace
