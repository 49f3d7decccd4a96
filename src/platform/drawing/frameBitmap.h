#pragma once

#include <QRect>
#include <cstddef>
#include <vector>

#include "bitmap.h"
#include "canvas.h"
#include "canvasState.h"

// A bitmap redrawn whole each frame, through a canvas that writes only what changed. A frame that
// starts with a fill of the whole image and then draws only thin lines is kept rather than drawn
// at once; at its end, a frame the same as the last one writes nothing, and any other one sets
// the last one's lines back to its fill colour and draws its own, so that the pixels come out
// exactly as the fill and the lines drawn afresh would leave them. Any other drawing, or a frame
// of more lines than are kept, is drawn as it comes, after what the frame has kept so far.
//
// Draw between beginFrame and endFrame; drawing outside a frame is drawn as it comes.
class FrameBitmap final : public Canvas {
public:
    // Past this many lines a frame is drawn as it comes: a kept line costs about as much to set
    // back as to draw, and this many short trail lines cost less than the fill, while the kept
    // frames stay below 150 KiB.
    static constexpr size_t keptLines = 4096;

    FrameBitmap(int width, int height);

    const Bitmap& bitmap() const { return bitmap_; }
    // A new size starts white, as the bitmap's does.
    void setSize(int width, int height);

    void beginFrame();
    // The pixels written since the last endFrame, in the image's pixels; empty when none.
    QRect endFrame();

    void setPenColor(Color color) override;
    void setPenWidth(int width) override;
    void setPenStyle(PenStyle style) override;
    void setBrushColor(Color color) override;
    void setBrushStyle(BrushStyle style) override;
    void setFontName(std::string_view name) override;
    void setFontSize(int points) override;
    void setFontBold(bool bold) override;
    void setFontColor(Color color) override;

    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void polygon(std::span<const CanvasPoint> points) override;
    void polyline(std::span<const CanvasPoint> points) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void fillRect(int left, int top, int right, int bottom) override;
    void textOut(int x, int y, std::string_view text) override;
    int textWidth(std::string_view text) override;
    int textHeight(std::string_view text) override;
    void draw(int x, int y, const Bitmap& source) override;
    void drawLines(std::span<const CanvasLine> lines) override;
    void drawPath(std::span<const PathPoint> points) override;
    void blendPolygons(std::span<const std::vector<PathPoint>> outlines, int alpha) override;

private:
    // Lines drawn with one pen style, up to `end` of the frame's lines.
    struct StyleRun {
        PenStyle style = PenStyle::Solid;
        size_t end = 0;
        friend bool operator==(const StyleRun&, const StyleRun&) = default;
    };

    // A whole-image fill and the thin lines drawn over it, in order.
    struct KeptFrame {
        Color fill = clBlack;
        std::vector<CanvasLine> lines;
        std::vector<StyleRun> styles;
        QRect bounds; // of the lines' ends, on the image

        bool sameDrawing(const KeptFrame& other) const
        {
            return fill == other.fill && lines == other.lines && styles == other.styles;
        }
    };

    enum class Phase {
        Direct,    // drawn as it comes
        Opened,    // a frame begun, nothing drawn yet
        Recording, // a frame begun with a whole-image fill, its lines kept
    };

    QRect imageRect() const { return {0, 0, bitmap_.width(), bitmap_.height()}; }
    // The bitmap's own canvas, with the state this canvas has been given.
    Canvas& target();
    // Setters reach the bitmap's canvas at once only while drawing as it comes; otherwise when
    // something is next drawn or measured there.
    template <typename Set> void passOn(Set&& set)
    {
        if (phase_ == Phase::Direct)
            set(target());
        else
            targetInStep_ = false;
    }
    // Draws what the frame has kept so far and every call after it as it comes.
    Canvas& drawDirectly();
    void startKeptFrame(Color fill);
    void keepLines(std::span<const CanvasLine> lines);
    // Onto the bitmap's canvas, with a thin pen of each run's style.
    void drawKept(const KeptFrame& frame);
    // The fill over the whole image, then the lines.
    void drawWhole(const KeptFrame& frame);
    void setBack(const KeptFrame& frame);

    Bitmap bitmap_;
    CanvasState state_;
    bool targetInStep_ = true; // the bitmap's canvas has state_
    Phase phase_ = Phase::Direct;
    KeptFrame next_;
    KeptFrame last_;
    bool lastOnImage_ = false; // the image holds exactly last_'s fill and lines
    std::vector<CanvasLine> settingBack_;
    QRect written_;
};
