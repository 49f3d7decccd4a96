#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "colours.h"

class Bitmap;

struct CanvasPoint {
    int16_t x = 0;
    int16_t y = 0;
    friend bool operator==(const CanvasPoint&, const CanvasPoint&) = default;
};

// A point of a path, which may lie far off the surface.
struct PathPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const PathPoint&, const PathPoint&) = default;
};

// A line as MoveTo (x1, y1) and LineTo (x2, y2) draw it, with the pen colour set to its own first.
struct CanvasLine {
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Color color = clBlack;
};

enum class PenStyle : uint8_t { Solid, Dot, Dash };
enum class PenMode : uint8_t { Copy };
enum class BrushStyle : uint8_t { Solid, Clear };
enum class CopyMode : uint8_t { SrcCopy };

// A GDI-style drawing surface: rectangles are (left, top, right, bottom)
// with right and bottom outside the shape, LineTo leaves out its end point, TextOut places the
// top-left of the text cell, font sizes are points at 96 dpi.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void setPenColor(Color color) = 0;
    virtual void setPenWidth(int width) = 0;
    virtual void setPenStyle(PenStyle style) = 0;
    virtual void setPenMode(PenMode mode) = 0;
    virtual void setBrushColor(Color color) = 0;
    virtual void setBrushStyle(BrushStyle style) = 0;
    virtual void setFontName(std::string_view name) = 0;
    virtual void setFontSize(int points) = 0;
    virtual void setFontBold(bool bold) = 0;
    virtual void setFontColor(Color color) = 0;
    virtual void setCopyMode(CopyMode mode) = 0;

    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual void Polygon(std::span<const CanvasPoint> points) = 0;
    virtual void Polyline(std::span<const CanvasPoint> points) = 0;
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void FillRect(int left, int top, int right, int bottom) = 0;
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    virtual int TextWidth(std::string_view text) = 0;
    virtual int TextHeight(std::string_view text) = 0;
    virtual void Draw(int x, int y, const Bitmap& source) = 0;

    // For each line in order: pen colour, MoveTo and LineTo, exactly as those calls would; one
    // call for a run of lines, such as a long trail.
    virtual void drawLines(std::span<const CanvasLine> lines) = 0;
    // Lines through the points in turn with the pen as it is, exactly as MoveTo the first and
    // LineTo each next one would draw them; one call for a long path, such as the map's trail.
    virtual void drawPath(std::span<const PathPoint> points) = 0;
};
