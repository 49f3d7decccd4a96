#include "segmentPool.h"

#include <algorithm>

#include "segmentLists.h"

namespace {

// 4096 nodes are under 300 KB: large enough that block changes cost nothing, small enough that a
// short trail wastes little.
constexpr int64_t largestBlock = 4096;

} // namespace

SegmentPool::~SegmentPool() { release(); }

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
    return first;
}

void SegmentPool::release()
{
    blocks_.clear();
    blockCapacity_ = 0;
    blockUsed_ = 0;
    handedOut_ = 0;
}
