#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// A point of the ground, where y is 0.
struct TrailPoint {
    float x, z;
};

// The recorded track as the points it passes through: segment 0 runs from point 0 to itself and
// segment i from point i - 1 to point i, so each segment costs one point. The points live in
// blocks of a fixed size: growing never moves a point, and memory grows a block at a time.
class TrailPoints {
public:
    static constexpr int64_t blockPoints = 4096; // 32 KiB a block

    TrailPoints() = default;
    TrailPoints(const TrailPoints&) = delete;
    TrailPoints& operator=(const TrailPoints&) = delete;

    // Drops every point, then one zero-length segment at (x, z).
    void start(float x, float z);
    // A segment from the last point to (x, z); only on a started trail.
    void extendTo(float x, float z);
    // Gives every block back.
    void clear();

    bool empty() const { return count_ == 0; }
    int64_t segmentCount() const { return count_; }
    TrailPoint point(int64_t index) const { return blocks_[blockOf(index)][offsetIn(index)]; }
    TrailPoint last() const { return point(count_ - 1); }
    // Changes on every start and clear, never on growth: equal generations and counts are one
    // state of the trail.
    uint64_t generation() const { return generation_; }
    // The memory held for the points and the table of their blocks.
    size_t bytesHeld() const
    {
        return blocks_.size() * sizeof(TrailPoint) * static_cast<size_t>(blockPoints)
            + blocks_.capacity() * sizeof(blocks_[0]);
    }

    // each(block, count) for every block in order with the count of its points in use. A block
    // always holds blockPoints points, (0, 0) past those in use, so that a loop may read it in
    // steps of a fixed size.
    template <typename Each> void forEachBlock(Each&& each) const
    {
        for (size_t block = 0; block < blocks_.size(); ++block)
            each(blocks_[block].get(), std::min(blockPoints, count_ - static_cast<int64_t>(block) * blockPoints));
    }

    // each(point) for points first to the last, in order; a block at a time, so the loop that
    // does the work runs over plain arrays.
    template <typename Each> void forEachPoint(int64_t first, Each&& each) const
    {
        for (int64_t index = first; index < count_;) {
            const TrailPoint* block = blocks_[blockOf(index)].get();
            const int64_t offset = index % blockPoints;
            const int64_t end = std::min(blockPoints, offset + count_ - index);
            for (int64_t i = offset; i < end; ++i)
                each(block[i]);
            index += end - offset;
        }
    }

private:
    static size_t blockOf(int64_t index) { return static_cast<size_t>(index / blockPoints); }
    static size_t offsetIn(int64_t index) { return static_cast<size_t>(index % blockPoints); }

    std::vector<std::unique_ptr<TrailPoint[]>> blocks_;
    int64_t count_ = 0;
    uint64_t generation_ = 0;
};
