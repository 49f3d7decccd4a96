#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "colours.h"
#include "segmentPool.h"
#include "trailPoints.h"

// One line of the world view: world and camera coordinates of both ends, the clipped screen
// coordinates (valid while onScreen) and its own pen colour.
struct Segment {
    float worldX1 = 0, worldY1 = 0, worldZ1 = 0;
    float viewX1 = 0, viewY1 = 0, viewZ1 = 0;
    float worldX2 = 0, worldY2 = 0, worldZ2 = 0;
    float viewX2 = 0, viewY2 = 0, viewZ2 = 0;
    bool onScreen = false;
    int16_t screenX1 = 0, screenX2 = 0, screenY1 = 0, screenY2 = 0;
    Color colour = clBlack;
    Segment* next = nullptr;
};

enum class LineStyle : uint8_t { Solid = 1, Dotted = 2 };

// A singly linked list of nodes, the unit of drawing; its table owns the nodes.
struct SegmentList {
    Segment* head = nullptr;
    Segment* tail = nullptr;
    LineStyle lineStyle = LineStyle::Solid;
    bool visible = false;
};

inline constexpr int segmentListCount = 10;

enum SceneList : int {
    aircraftList = 1,
    omniDisplayList = 2,
    trailList = 3,
    compassRoseList = 4,
    gridList = 5,
    towerList = 6,
};

// The 1-based table of the world view's lists, each with its own pool of nodes. The trail is kept
// apart, as points: its entry in the table stays empty and hidden, and a started trail is shown.
class SegmentLists {
public:
    SegmentLists() = default;
    SegmentLists(const SegmentLists&) = delete;
    SegmentLists& operator=(const SegmentLists&) = delete;
    ~SegmentLists();

    SegmentList& operator[](int list) { return lists_[static_cast<size_t>(list - 1)]; }
    const SegmentList& operator[](int list) const { return lists_[static_cast<size_t>(list - 1)]; }

    TrailPoints& trail() { return trail_; }
    const TrailPoints& trail() const { return trail_; }

    // The node operations are for every list but the trail.
    // count ≥ 1 nodes, linked in order, other fields left to the caller; only on an empty list.
    void createList(int list, int count);
    // A new zeroed tail of the given colour; the list must have a tail.
    void appendSegment(int list, Color colour);
    // Releases every node and hides the list; the line style stays. For the trail: clears it.
    void freeList(int list);
    // freeList, then one zeroed node of the given colour; hidden afterwards.
    void resetList(int list, Color colour);
    // Only on a visible list: every node's world points, screen fields and onScreen cleared.
    void clearSegments(int list, Color colour);
    // freeList for every list, in order.
    void freeScene();

    // The trail's segments for the trail list.
    int64_t nodeCount(int list) const;
    // Nodes handed out and not yet released, over every list, and the trail's segments.
    int64_t liveSegmentCount() const;

private:
    SegmentPool& poolOf(int list) { return pools_[static_cast<size_t>(list - 1)]; }

    std::array<SegmentList, segmentListCount> lists_{};
    std::array<SegmentPool, segmentListCount> pools_;
    TrailPoints trail_;
};
