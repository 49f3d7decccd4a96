#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct Segment;

// The nodes of one list, handed out from contiguous blocks in the order they are asked for, so a
// walk along a list made by appending reads memory front to back. They are released all at once.
class SegmentPool {
public:
    SegmentPool() = default;
    SegmentPool(const SegmentPool&) = delete;
    SegmentPool& operator=(const SegmentPool&) = delete;
    ~SegmentPool();

    // count ≥ 1 consecutive nodes, each as Segment{} makes it.
    Segment* allocate(int64_t count);
    // Gives every node back; pointers to them dangle afterwards.
    void release();
    // Nodes handed out since the last release.
    int64_t handedOut() const { return handedOut_; }

private:
    std::vector<std::unique_ptr<Segment[]>> blocks_;
    int64_t blockCapacity_ = 0; // nodes in the last block
    int64_t blockUsed_ = 0;     // of them handed out
    int64_t handedOut_ = 0;     // over every block
};
