#include <gtest/gtest.h>

#include "segmentLists.h"

namespace {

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
    for (int i = 1; i < 32; ++i)
        node = node->next;
    EXPECT_EQ(node, lists[gridList].tail);
    EXPECT_EQ(lists[omniDisplayList].head, lists[omniDisplayList].tail);
    EXPECT_FALSE(lists[gridList].visible);
}

TEST(SegmentLists, AppendAddsAZeroedTail)
{
    SegmentLists lists;
    lists.resetList(trailList, clYellow);
    Segment* head = lists[trailList].head;
    scribble(*head);
    lists.appendSegment(trailList, clYellow);
    EXPECT_EQ(lists.nodeCount(trailList), 2);
    EXPECT_EQ(lists[trailList].head, head);
    EXPECT_EQ(head->next, lists[trailList].tail);
    EXPECT_EQ(lists[trailList].tail->next, nullptr);
    expectZeroed(*lists[trailList].tail, clYellow);
    EXPECT_EQ(head->worldX1, 5);
}

TEST(SegmentLists, FreeAndResetLeaveTheListHidden)
{
    SegmentLists lists;
    lists.freeList(trailList);
    EXPECT_EQ(lists[trailList].head, nullptr);
    EXPECT_EQ(lists[trailList].tail, nullptr);
    EXPECT_FALSE(lists[trailList].visible);

    lists.createList(omniDisplayList, 4);
    lists[omniDisplayList].visible = true;
    lists[omniDisplayList].lineStyle = LineStyle::Dotted;
    lists.resetList(omniDisplayList, clRed);
    EXPECT_EQ(lists.nodeCount(omniDisplayList), 1);
    EXPECT_EQ(lists[omniDisplayList].head, lists[omniDisplayList].tail);
    expectZeroed(*lists[omniDisplayList].head, clRed);
    EXPECT_FALSE(lists[omniDisplayList].visible);
    EXPECT_EQ(lists[omniDisplayList].lineStyle, LineStyle::Dotted);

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
    lists.clearSegments(compassRoseList, clBlue);
    EXPECT_EQ(lists[compassRoseList].head->colour, clLime);
    EXPECT_EQ(lists[compassRoseList].tail->worldX2, 5);

    lists[compassRoseList].visible = true;
    lists.clearSegments(compassRoseList, clBlue);
    for (const Segment* s = lists[compassRoseList].head; s != nullptr; s = s->next)
        expectZeroed(*s, clBlue);
    EXPECT_EQ(lists.nodeCount(compassRoseList), 3);
}

// A long trail spans many blocks of nodes: appending stays constant-time, freeing gives every node
// back, and another list's nodes are left alone.
TEST(SegmentLists, MillionSegmentTrailAppendsAndFrees)
{
    SegmentLists lists;
    const int64_t before = lists.liveSegmentCount();
    lists.createList(gridList, 32);
    lists[gridList].head->worldX1 = 3;
    lists.resetList(trailList, clYellow);
    for (int i = 0; i < 1'000'000; ++i) {
        lists.appendSegment(trailList, clYellow);
        lists[trailList].tail->worldX1 = static_cast<float>(i);
    }
    EXPECT_EQ(lists.nodeCount(trailList), 1'000'001);
    EXPECT_EQ(lists.liveSegmentCount(), before + 32 + 1'000'001);
    float expected = 0;
    bool inOrder = true;
    for (const Segment* s = lists[trailList].head->next; s != nullptr; s = s->next, ++expected)
        inOrder = inOrder && s->worldX1 == expected && s->colour == clYellow;
    EXPECT_TRUE(inOrder);
    lists.freeList(trailList);
    EXPECT_EQ(lists[trailList].head, nullptr);
    EXPECT_EQ(lists.liveSegmentCount(), before + 32);
    EXPECT_EQ(lists[gridList].head->worldX1, 3);
    EXPECT_EQ(lists.nodeCount(gridList), 32);
    lists.resetList(trailList, clYellow);
    for (int i = 0; i < 1'000'000; ++i)
        lists.appendSegment(trailList, clYellow);
    // The destructor frees this one.
}

} // namespace
