/*
 * Checks a new list's node count and that its tail ends the chain.
 */
#include <gtest/gtest.h>

#include "world/segmentLists.h"

TEST(SegmentLists, CreateLinksNodesInOrder)
{
    SegmentLists lists;
    lists.createList(gridList, 32);
    EXPECT_EQ(lists.nodeCount(gridList), 32);
    EXPECT_EQ(lists[gridList].tail->next, nullptr);
}
