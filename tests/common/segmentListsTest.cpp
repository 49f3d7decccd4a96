/*
 * Exercises the linked segment lists and the trail, which shares their list index but keeps blocks
 * of points instead of nodes. The tests build a list, fill its nodes with marks where leftovers
 * must show, run an operation, and then look at links, counts, colour and visibility.
 */
#include <gtest/gtest.h>

#include "segmentLists.h"

namespace {

// The colour is passed in because a zeroed segment still carries the one its list was given.
void expectZeroed(const Segment& s, Color colour)
{
    EXPECT_EQ(s.worldX1, 0);
    EXPECT_EQ(s.worldY1, 0);
    EXPECT_EQ(s.worldZ1, 0);
    EXPECT_EQ(s.worldX2, 0);
    EXPECT_EQ(s.worldY2, 0);
    EXPECT_EQ(s.worldZ2, 0);
    EXPECT_FALSE(s.onScreen);
    EXPECT_EQ(s.screenX1, 0);
    EXPECT_EQ(s.screenY1, 0);
    EXPECT_EQ(s.screenX2, 0);
    EXPECT_EQ(s.screenY2, 0);
    EXPECT_EQ(s.colour, colour);
}

// Gives each field that expectZeroed reads a value it would reject, so a field missed by a clear
// or reset shows up. The link to the next node is left alone, which keeps the chain whole.
void scribble(Segment& s)
{
    s.worldX1 = s.worldY1 = s.worldZ1 = s.worldX2 = s.worldY2 = s.worldZ2 = 5;
    s.onScreen = true;
    s.screenX1 = s.screenY1 = s.screenX2 = s.screenY2 = 9;
    s.colour = clLime;
}

TEST(SegmentLists, CreateLinksNodesInOrder)
{
    SegmentLists lists;
    lists.createList(gridList, 32);
    lists.createList(omniDisplayList, 1);
    EXPECT_EQ(lists.nodeCount(gridList), 32);
    EXPECT_EQ(lists[gridList].tail->next, nullptr);
    const Segment* node = lists[gridList].head;
    // 31 steps from the first node must land on the 32nd, the tail.
    for (int i = 1; i < 32; ++i)
        node = node->next;
    EXPECT_EQ(node, lists[gridList].tail);
    EXPECT_EQ(lists[omniDisplayList].head, lists[omniDisplayList].tail);
    EXPECT_FALSE(lists[gridList].visible);
}

TEST(SegmentLists, AppendAddsAZeroedTail)
{
    SegmentLists lists;
    lists.resetList(omniDisplayList, clRed);
    Segment* head = lists[omniDisplayList].head;
    // Marks the old node, so the last check can tell whether appending overwrote it.
    scribble(*head);
    lists.appendSegment(omniDisplayList, clRed);
    EXPECT_EQ(lists.nodeCount(omniDisplayList), 2);
    EXPECT_EQ(lists[omniDisplayList].head, head);
    EXPECT_EQ(head->next, lists[omniDisplayList].tail);
    EXPECT_EQ(lists[omniDisplayList].tail->next, nullptr);
    expectZeroed(*lists[omniDisplayList].tail, clRed);
    EXPECT_EQ(head->worldX1, 5);
}

TEST(SegmentLists, FreeAndResetLeaveTheListHidden)
{
    SegmentLists lists;
    // The trail was never started: freeing it must work on an empty one too.
    lists.freeList(trailList);
    EXPECT_TRUE(lists.trail().empty());
    EXPECT_EQ(lists[trailList].head, nullptr);
    EXPECT_FALSE(lists[trailList].visible);

    lists.createList(omniDisplayList, 4);
    lists[omniDisplayList].visible = true;
    lists[omniDisplayList].lineStyle = LineStyle::Dotted;
    // The four nodes give way to a single zeroed one and the list is hidden, yet its line style
    // outlives both this reset and the later free.
    lists.resetList(omniDisplayList, clRed);
    EXPECT_EQ(lists.nodeCount(omniDisplayList), 1);
    EXPECT_EQ(lists[omniDisplayList].head, lists[omniDisplayList].tail);
    expectZeroed(*lists[omniDisplayList].head, clRed);
    EXPECT_FALSE(lists[omniDisplayList].visible);
    EXPECT_EQ(lists[omniDisplayList].lineStyle, LineStyle::Dotted);

    // Shown again because the reset hid the list; otherwise the check after the free would pass by
    // itself.
    lists[omniDisplayList].visible = true;
    lists.freeList(omniDisplayList);
    EXPECT_EQ(lists.nodeCount(omniDisplayList), 0);
    EXPECT_FALSE(lists[omniDisplayList].visible);
    EXPECT_EQ(lists[omniDisplayList].lineStyle, LineStyle::Dotted);
}

TEST(SegmentLists, ClearTouchesOnlyAVisibleList)
{
    SegmentLists lists;
    lists.createList(compassRoseList, 3);
    for (Segment* s = lists[compassRoseList].head; s != nullptr; s = s->next)
        scribble(*s);
    // The list is still hidden, so the marks must survive this call.
    lists.clearSegments(compassRoseList, clBlue);
    EXPECT_EQ(lists[compassRoseList].head->colour, clLime);
    EXPECT_EQ(lists[compassRoseList].tail->worldX2, 5);

    lists[compassRoseList].visible = true;
    lists.clearSegments(compassRoseList, clBlue);
    for (const Segment* s = lists[compassRoseList].head; s != nullptr; s = s->next)
        expectZeroed(*s, clBlue);
    // Clearing zeroes the nodes in place and removes none.
    EXPECT_EQ(lists.nodeCount(compassRoseList), 3);
}

// A long trail spans many blocks of points: every point stays where it was put, the counts take
// the trail in, and freeing gives every block back and leaves the other lists alone.
TEST(SegmentLists, MillionSegmentTrailAppendsAndFrees)
{
    SegmentLists lists;
    // Later counts are taken relative to this one, so nothing is assumed about what fresh lists
    // hold.
    const int64_t before = lists.liveSegmentCount();
    lists.createList(gridList, 32);
    lists[gridList].head->worldX1 = 3;
    TrailPoints& trail = lists.trail();
    trail.start(-1, 0);
    for (int i = 0; i < 1'000'000; ++i)
        trail.extendTo(static_cast<float>(i), static_cast<float>(-i));
    // The start counts as a segment too: 1 + 1,000,000 extensions.
    EXPECT_EQ(lists.nodeCount(trailList), 1'000'001);
    EXPECT_EQ(lists.liveSegmentCount(), before + 32 + 1'000'001);
    // Follows x from the start at -1 up to 999,999 and ends one past it, so the final 1,000,000
    // also shows that no point was skipped or repeated.
    float expected = -1;
    bool inOrder = true;
    trail.forEachPoint(0, [&](TrailPoint point) {
        inOrder = inOrder && point.x == expected && point.z == (expected < 0 ? 0 : -expected);
        ++expected;
    });
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(expected, 1'000'000);
    lists.freeList(trailList);
    EXPECT_TRUE(trail.empty());
    EXPECT_EQ(trail.bytesHeld(), 0u);
    EXPECT_EQ(lists.liveSegmentCount(), before + 32);
    EXPECT_EQ(lists[gridList].head->worldX1, 3);
    EXPECT_EQ(lists.nodeCount(gridList), 32);
    // A freed trail can be started again.
    trail.start(0, 0);
    for (int i = 0; i < 1'000'000; ++i)
        trail.extendTo(1, 1);
    // The destructor frees this one.
}

} // namespace
