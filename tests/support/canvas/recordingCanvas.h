#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "canvasFont.h"
#include "canvasState.h"

enum class CanvasOp : uint8_t {
    SetPenColor,
    SetPenWidth,
    SetPenStyle,
    SetBrushColor,
    SetBrushStyle,
    SetFontName,
    SetFontSize,
    SetFontBold,
    SetFontColor,
    MoveTo,
    LineTo,
    Polygon,
    Polyline,
    Ellipse,
    Rectangle,
    FillRect,
    TextOut,
    TextWidth,
    TextHeight,
    Draw,
    BlendPolygons,
};

struct CanvasCall {
    CanvasOp op = CanvasOp::MoveTo;
    // The call's numbers in argument order: a setter's value (colours as Color, enums by their
    // value, bold as 0 or 1) or the coordinates.
    std::vector<int> ints;
    std::vector<CanvasPoint> points; // polygon, polyline
    std::string text;                // textOut, textWidth, textHeight, setFontName
    const Bitmap* bitmap = nullptr;  // draw
    CanvasState before;              // pen, brush, font and pen position in force at the call
    // blendPolygons', whose alpha is the number
    std::vector<std::vector<PathPoint>> outlines;
};

// One lineTo with the pen that drew it.
struct RecordedLine {
    PenPosition from;
    PenPosition to;
    PenSettings pen;
    friend bool operator==(const RecordedLine&, const RecordedLine&) = default;
};

// A Canvas that draws nothing and records every call, setters and text queries included, in order,
// so tests compare exact coordinates. It keeps the same state as ImageCanvas and measures text
// with the same fonts, so layout computed from text sizes comes out identical.
class RecordingCanvas final : public Canvas {
public:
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
    // Recorded as the pen colour, moveTo and lineTo calls it stands for.
    void drawLines(std::span<const CanvasLine> lines) override;
    // Recorded as the moveTo and lineTo calls it stands for.
    void drawPath(std::span<const PathPoint> points) override;
    void blendPolygons(std::span<const std::vector<PathPoint>> outlines, int alpha) override;

    const std::vector<CanvasCall>& calls() const { return calls_; }
    std::vector<CanvasCall> callsOf(CanvasOp op) const;
    std::vector<RecordedLine> lines() const;
    const CanvasState& state() const { return state_; }
    // Forgets the calls; the state stays.
    void clear() { calls_.clear(); }

private:
    CanvasCall& record(CanvasOp op, std::vector<int> ints);

    std::vector<CanvasCall> calls_;
    CanvasState state_;
    CanvasFont font_;
};
