#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"
#include "canvasState.h"
#include "labelPlacement.h"

// The parts of an image that may have changed, in squares of tileSide pixels marked whole.
class PixelTiles {
public:
    static constexpr int tileSide = 16;

    // An image of this size, none of it marked.
    void reset(int width, int height);
    void markAll();
    // Clipped to the image.
    void mark(const PixelBox& box);
    // Another's marks, of an image of the same size.
    void add(const PixelTiles& other);
    bool empty() const { return !any_; }
    // The marked tiles as runs along each row of tiles, top to bottom, left to right, clipped to
    // the image.
    std::vector<PixelBox> runs() const;

private:
    int width_ = 0;
    int height_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<uint8_t> marked_;
    bool any_ = false;
};

// Passes every call on to a canvas and marks the tiles of every pixel the call may change,
// erring on the side of more: a line's own rows, a text's cell with room for its glyphs to
// overhang.
class FootprintCanvas final : public Canvas {
public:
    // With the target's pen as `state` has it, onto an image of this size.
    FootprintCanvas(Canvas& target, const CanvasState& state, PixelTiles& tiles, int width, int height)
        : target_(target)
        , tiles_(tiles)
        , width_(width)
        , height_(height)
        , penWidth_(state.pen.width)
        , penPosition_(state.penPosition)
    {
    }

    void setPenColor(Color color) override { target_.setPenColor(color); }
    void setPenWidth(int width) override;
    void setPenStyle(PenStyle style) override { target_.setPenStyle(style); }
    void setBrushColor(Color color) override { target_.setBrushColor(color); }
    void setBrushStyle(BrushStyle style) override { target_.setBrushStyle(style); }
    void setFontName(std::string_view name) override { target_.setFontName(name); }
    void setFontSize(int points) override { target_.setFontSize(points); }
    void setFontBold(bool bold) override { target_.setFontBold(bold); }
    void setFontColor(Color color) override { target_.setFontColor(color); }

    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void polygon(std::span<const CanvasPoint> points) override;
    void polyline(std::span<const CanvasPoint> points) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void fillRect(int left, int top, int right, int bottom) override;
    void textOut(int x, int y, std::string_view text) override;
    int textWidth(std::string_view text) override { return target_.textWidth(text); }
    int textHeight(std::string_view text) override { return target_.textHeight(text); }
    void draw(int x, int y, const Bitmap& source) override;
    void drawLines(std::span<const CanvasLine> lines) override;
    void drawPath(std::span<const PathPoint> points) override;
    void blendPolygons(std::span<const std::vector<PathPoint>> outlines, int alpha) override;

private:
    // Pixels a line's may stray from the line between its ends.
    int64_t lineMargin() const { return penWidth_ <= 1 ? 1 : penWidth_ + 2; }
    void markBox(int64_t left, int64_t top, int64_t right, int64_t bottom);
    void markLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1);
    void markPoints(std::span<const CanvasPoint> points);

    Canvas& target_;
    PixelTiles& tiles_;
    int width_;
    int height_;
    int penWidth_;
    PenPosition penPosition_;
};
