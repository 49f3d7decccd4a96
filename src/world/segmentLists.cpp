#include "world/segmentLists.h"

namespace {

int64_t liveSegments = 0;

Segment* newSegment(Color colour = clBlack)
{
    auto* node = new Segment{};
    node->colour = colour;
    ++liveSegments;
    return node;
}

} // namespace

int64_t liveSegmentCount()
{
    return liveSegments;
}

SegmentLists::~SegmentLists()
{
    freeScene();
}

void SegmentLists::createList(int list, int count)
{
    SegmentList& entry = (*this)[list];
    for (int i = 0; i < count; ++i) {
        Segment* node = newSegment();
        if (entry.tail == nullptr)
            entry.head = node;
        else
            entry.tail->next = node;
        entry.tail = node;
    }
}

void SegmentLists::appendSegment(int list, Color colour)
{
    SegmentList& entry = (*this)[list];
    Segment* node = newSegment(colour);
    entry.tail->next = node;
    entry.tail = node;
}

void SegmentLists::freeList(int list)
{
    SegmentList& entry = (*this)[list];
    Segment* node = entry.head;
    while (node != nullptr) {
        Segment* next = node->next;
        delete node;
        --liveSegments;
        node = next;
    }
    entry.head = nullptr;
    entry.tail = nullptr;
    entry.visible = false;
}

void SegmentLists::resetList(int list, Color colour)
{
    freeList(list);
    SegmentList& entry = (*this)[list];
    Segment* node = newSegment(colour);
    entry.head = node;
    entry.tail = node;
}

void SegmentLists::clearSegments(int list, Color colour)
{
    SegmentList& entry = (*this)[list];
    if (!entry.visible)
        return;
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
    int64_t count = 0;
    for (const Segment* node = (*this)[list].head; node != nullptr; node = node->next)
        ++count;
    return count;
}

void setLineStyle(Canvas& canvas, uint8_t style)
{
    if (style == solidLine)
        canvas.setPenStyle(PenStyle::Solid);
    else if (style == dottedLine)
        canvas.setPenStyle(PenStyle::Dot);
}
