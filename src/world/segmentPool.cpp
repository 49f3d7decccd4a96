#include "world/segmentPool.h"

#include <algorithm>

#include "world/segmentLists.h"

namespace {

// 4096 nodes are under 300 KB: large enough that block changes cost nothing, small enough that a
// short trail wastes little.
constexpr int64_t largestBlock = 4096;

int64_t liveSegments = 0;

} // namespace

int64_t liveSegmentCount()
{
    return liveSegments;
}

SegmentPool::~SegmentPool()
{
    release();
}

Segment* SegmentPool::allocate(int64_t count)
{
    if (blockUsed_ + count > blockCapacity_) {
        blockCapacity_ = std::max(count, std::min(2 * blockCapacity_, largestBlock));
        blocks_.push_back(std::make_unique<Segment[]>(static_cast<size_t>(blockCapacity_)));
        blockUsed_ = 0;
    }
    Segment* first = blocks_.back().get() + blockUsed_;
    blockUsed_ += count;
    handedOut_ += count;
    liveSegments += count;
    return first;
}

void SegmentPool::release()
{
    blocks_.clear();
    blockCapacity_ = 0;
    blockUsed_ = 0;
    liveSegments -= handedOut_;
    handedOut_ = 0;
}
