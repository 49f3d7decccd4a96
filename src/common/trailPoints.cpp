#include "trailPoints.h"

void TrailPoints::start(float x, float z)
{
    clear();
    extendTo(x, z);
}

void TrailPoints::extendTo(float x, float z)
{
    if (count_ % blockPoints == 0)
        blocks_.push_back(std::make_unique<TrailPoint[]>(static_cast<size_t>(blockPoints)));
    blocks_.back()[offsetIn(count_)] = {x, z};
    ++count_;
}

void TrailPoints::clear()
{
    // Swapped out, so that the table of blocks goes too.
    std::vector<std::unique_ptr<TrailPoint[]>>().swap(blocks_);
    count_ = 0;
    ++generation_;
}
