#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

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

// A line as moveTo (x1, y1) and lineTo (x2, y2) draw it, with the pen colour set to its own first.
struct CanvasLine {
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Color color = clBlack;
    friend bool operator==(const CanvasLine&, const CanvasLine&) = default;
};

enum class PenStyle : uint8_t { Solid, Dot, Dash };
enum class BrushStyle : uint8_t { Solid, Clear };

// A GDI-style drawing surface: rectangles are (left, top, right, bottom)
// with right and bottom outside the shape, lineTo leaves out its end point, textOut places the
// top-left of the text cell, font sizes are points at 96 dpi.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void setPenColor(Color color) = 0;
    virtual void setPenWidth(int width) = 0;
    virtual void setPenStyle(PenStyle style) = 0;
    virtual void setBrushColor(Color color) = 0;
    virtual void setBrushStyle(BrushStyle style) = 0;
    virtual void setFontName(std::string_view name) = 0;
    virtual void setFontSize(int points) = 0;
    virtual void setFontBold(bool bold) = 0;
    virtual void setFontColor(Color color) = 0;

    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0;
    virtual void polygon(std::span<const CanvasPoint> points) = 0;
    virtual void polyline(std::span<const CanvasPoint> points) = 0;
    virtual void ellipse(int left, int top, int right, int bottom) = 0;
    virtual void rectangle(int left, int top, int right, int bottom) = 0;
    virtual void fillRect(int left, int top, int right, int bottom) = 0;
    virtual void textOut(int x, int y, std::string_view text) = 0;
    virtual int textWidth(std::string_view text) = 0;
    virtual int textHeight(std::string_view text) = 0;
    virtual void draw(int x, int y, const Bitmap& source) = 0;

    // For each line in order: pen colour, moveTo and lineTo, exactly as those calls would; one
    // call for a run of lines, such as a long trail.
    virtual void drawLines(std::span<const CanvasLine> lines) = 0;
    // Lines through the points in turn with the pen as it is, exactly as moveTo the first and
    // lineTo each next one would draw them; one call for a long path, such as the map's trail.
    virtual void drawPath(std::span<const PathPoint> points) = 0;
    // The polygons filled with the brush colour laid over what is drawn, at `alpha` of 255, with
    // no outline; by the non-zero winding rule, so that where outlines run the same way and
    // overlap, the colour is laid once.
    virtual void blendPolygons(std::span<const std::vector<PathPoint>> outlines, int alpha) = 0;
};
