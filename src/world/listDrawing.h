#pragma once

#include <array>
#include <cstddef>

#include "canvas.h"
#include "segmentLists.h"

// Pen style Solid or Dotted; any other value changes nothing.
void setLineStyle(Canvas& canvas, LineStyle style);

// Gathers the on-screen lines of a list and hands them to the canvas a run at a time, in
// order; a few kilobytes on the stack, so drawing allocates nothing. Flush before it goes.
class LineBatch {
public:
    explicit LineBatch(Canvas& canvas)
        : canvas_(canvas)
    {
    }
    LineBatch(const LineBatch&) = delete;
    LineBatch& operator=(const LineBatch&) = delete;

    void add(const Segment& segment)
    {
        if (segment.onScreen)
            add(CanvasLine{segment.screenX1, segment.screenY1, segment.screenX2, segment.screenY2, segment.colour});
    }

    void add(const CanvasLine& line)
    {
        lines_[count_++] = line;
        if (count_ == lines_.size())
            flush();
    }

    void flush()
    {
        if (count_ > 0)
            canvas_.drawLines({lines_.data(), count_});
        count_ = 0;
    }

private:
    Canvas& canvas_;
    std::array<CanvasLine, 512> lines_{};
    size_t count_ = 0;
};

// While `visible`: the pen in the given style, then the lines walk(batch) adds to the batch, in
// order. Always leaves the pen solid.
template <typename Walk> void drawBatched(Canvas& canvas, bool visible, LineStyle style, Walk&& walk)
{
    if (visible) {
        setLineStyle(canvas, style);
        LineBatch batch(canvas);
        walk(batch);
        batch.flush();
    }
    setLineStyle(canvas, LineStyle::Solid);
}

// Draws a visible list in its style: walk(draw) calls draw on each node from head to tail, and
// each one that is on the screen becomes a line in its colour. Always leaves the pen solid.
template <typename Walk> void drawList(Canvas& canvas, const SegmentList& list, Walk&& walk)
{
    drawBatched(canvas, list.visible, list.lineStyle,
                [&walk](LineBatch& batch) { walk([&batch](const Segment& segment) { batch.add(segment); }); });
}

inline void drawList(Canvas& canvas, const SegmentList& list)
{
    drawList(canvas, list, [&list](auto&& draw) {
        for (const Segment* node = list.head; node != nullptr; node = node->next)
            draw(*node);
    });
}
