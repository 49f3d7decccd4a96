#pragma once

#include <QImage>
#include <QPainter>

#include "canvas.h"
#include "canvasFont.h"
#include "canvasState.h"
#include "lineRaster.h"

// A Canvas on a QImage of Format_RGB32, aliased. Thin lines, fills and texts
// already drawn once go straight into the scanlines; shapes and new texts go through a QPainter
// that stays open between calls, which also makes Qt deep-copy the image whenever someone copies
// it, so the scanlines stay ours alone.
//
// The image must outlive the canvas. Call endPainting() before resizing, replacing or painting the
// image elsewhere; the next drawing call picks the image up again. A null image draws nothing.
class ImageCanvas final : public Canvas {
public:
    explicit ImageCanvas(QImage& image);
    ImageCanvas(const ImageCanvas&) = delete;
    ImageCanvas& operator=(const ImageCanvas&) = delete;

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

    // The part (left, top)-(right, bottom) of the source copied to the same place here.
    void drawPart(const Bitmap& source, int left, int top, int right, int bottom);
    void endPainting();
    const CanvasState& state() const { return state_; }

private:
    // False when there is nothing to draw on.
    bool painting() { return surface_.pixels != nullptr || beginPainting(); }
    bool beginPainting();
    bool thinPen() const { return state_.pen.width <= 1; }
    // The thin pen's pattern for its style.
    LinePattern linePattern() const;
    void thinLine(int x0, int y0, int x1, int y1);
    void wideLine(int x0, int y0, int x1, int y1);
    bool offImage(int64_t left, int64_t top, int64_t right, int64_t bottom, int64_t margin) const;
    void fillPixels(int64_t left, int64_t top, int64_t right, int64_t bottom, uint32_t pixel);
    // In the font colour, the top-left of the text's cell at (x, y).
    void drawInk(int64_t x, int64_t y, const PreparedText& text);
    // The source's pixels at (left, top)-(right, bottom) of this image, the source's top-left at (x, y).
    void copyPixels(int x, int y, const QImage& from, int64_t left, int64_t top, int64_t right, int64_t bottom);
    QPen qtPen() const;

    QImage* image_;
    QPainter painter_;
    PixelSurface surface_; // valid while painter_ is active
    CanvasState state_;
    CanvasFont font_;
    // The state's colours as pixels, converted once when set.
    uint32_t penPixel_ = 0xFF000000;
    uint32_t brushPixel_ = 0xFFFFFFFF;
    uint32_t fontPixel_ = 0xFF000000;
};
