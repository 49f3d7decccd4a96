/*
 * Keeps the drawing lists as chains of nodes taken from one pool per list, with head and tail
 * pointing into that pool. Lists are emptied whole, since a pool gives back all its nodes at once.
 * The trail lives in its own point store, so freeing and counting treat it separately.
 */
#include "segmentLists.h"

SegmentLists::~SegmentLists() { freeScene(); }

void SegmentLists::createList(int list, int count)
{
    if (count < 1)
        return;
    SegmentList& entry = (*this)[list];
    Segment* const nodes = poolOf(list).allocate(count);
    // The last node keeps the null next it was allocated with, which ends the chain.
    for (int i = 0; i + 1 < count; ++i)
        nodes[i].next = &nodes[i + 1];
    if (entry.tail == nullptr)
        entry.head = nodes;
    else
        entry.tail->next = nodes;
    entry.tail = &nodes[count - 1];
}

void SegmentLists::appendSegment(int list, Color colour)
{
    SegmentList& entry = (*this)[list];
    Segment* node = poolOf(list).allocate(1);
    node->colour = colour;
    entry.tail->next = node;
    entry.tail = node;
}

void SegmentLists::freeList(int list)
{
    if (list == trailList)
        trail_.clear();
    SegmentList& entry = (*this)[list];
    // The release leaves head and tail dangling, so both are nulled straight after.
    poolOf(list).release();
    entry.head = nullptr;
    entry.tail = nullptr;
    entry.visible = false;
}

void SegmentLists::resetList(int list, Color colour)
{
    freeList(list);
    SegmentList& entry = (*this)[list];
    Segment* node = poolOf(list).allocate(1);
    node->colour = colour;
    entry.head = node;
    entry.tail = node;
}

void SegmentLists::clearSegments(int list, Color colour)
{
    SegmentList& entry = (*this)[list];
    if (!entry.visible)
        return;
    // The links and the camera coordinates keep their values.
    for (Segment* node = entry.head; node != nullptr; node = node->next) {
        node->worldX1 = node->worldY1 = node->worldZ1 = 0;
        node->worldX2 = node->worldY2 = node->worldZ2 = 0;
        node->colour = colour;
        node->onScreen = false;
        node->screenX1 = node->screenX2 = node->screenY1 = node->screenY2 = 0;
    }
}

void SegmentLists::freeScene()
{
    for (int list = 1; list <= segmentListCount; ++list)
        freeList(list);
}

int64_t SegmentLists::nodeCount(int list) const
{
    if (list == trailList)
        return trail_.segmentCount();
    int64_t count = 0;
    for (const Segment* node = (*this)[list].head; node != nullptr; node = node->next)
        ++count;
    return count;
}

int64_t SegmentLists::liveSegmentCount() const
{
    int64_t count = trail_.segmentCount();
    // The pools keep running counts, so no list is walked here, unlike in nodeCount.
    for (const SegmentPool& pool : pools_)
        count += pool.handedOut();
    return count;
}
