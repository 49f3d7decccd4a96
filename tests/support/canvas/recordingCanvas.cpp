/*
 * Turns each canvas call into a CanvasCall stored in order, and keeps the drawing state up to date
 * without drawing. Every override goes through record, which copies the state as it is at that
 * moment; setters and pen moves change the state only afterwards. The queries at the end rebuild
 * their answers from the stored calls.
 */
#include "recordingCanvas.h"

#include <algorithm>

// Returns a reference into calls_ so that the caller can fill in text, points, bitmap or outlines.
// Use it at once: the next record may reallocate the vector and leave it dangling.
CanvasCall& RecordingCanvas::record(CanvasOp op, std::vector<int> ints)
{
    // The initialisers are positional and must follow the order of CanvasCall's fields.
    return calls_.emplace_back(CanvasCall{op, std::move(ints), {}, {}, nullptr, state_, {}});
}

void RecordingCanvas::setPenColor(Color color)
{
    // Recorded before the assignment, as in every setter, so the call's before state still holds
    // the old colour.
    record(CanvasOp::SetPenColor, {color});
    state_.pen.color = color;
}

void RecordingCanvas::setPenWidth(int width)
{
    record(CanvasOp::SetPenWidth, {width});
    state_.pen.width = width;
}

void RecordingCanvas::setPenStyle(PenStyle style)
{
    record(CanvasOp::SetPenStyle, {static_cast<int>(style)});
    state_.pen.style = style;
}

void RecordingCanvas::setBrushColor(Color color)
{
    record(CanvasOp::SetBrushColor, {color});
    state_.setBrushColor(color);
}

void RecordingCanvas::setBrushStyle(BrushStyle style)
{
    record(CanvasOp::SetBrushStyle, {static_cast<int>(style)});
    state_.brush.style = style;
}

void RecordingCanvas::setFontName(std::string_view name)
{
    record(CanvasOp::SetFontName, {}).text = name;
    state_.font.name = name;
}

void RecordingCanvas::setFontSize(int points)
{
    record(CanvasOp::SetFontSize, {points});
    state_.font.points = points;
}

void RecordingCanvas::setFontBold(bool bold)
{
    record(CanvasOp::SetFontBold, {bold ? 1 : 0});
    state_.font.bold = bold;
}

void RecordingCanvas::setFontColor(Color color)
{
    record(CanvasOp::SetFontColor, {color});
    state_.font.color = color;
}

void RecordingCanvas::moveTo(int x, int y)
{
    record(CanvasOp::MoveTo, {x, y});
    state_.penPosition = {x, y};
}

void RecordingCanvas::lineTo(int x, int y)
{
    // The order matters to lines(), which takes the line's start from the pen position saved
    // before this move.
    record(CanvasOp::LineTo, {x, y});
    state_.penPosition = {x, y};
}

void RecordingCanvas::polygon(std::span<const CanvasPoint> points)
{
    record(CanvasOp::Polygon, {}).points.assign(points.begin(), points.end());
}

void RecordingCanvas::polyline(std::span<const CanvasPoint> points)
{
    record(CanvasOp::Polyline, {}).points.assign(points.begin(), points.end());
}

void RecordingCanvas::ellipse(int left, int top, int right, int bottom)
{
    record(CanvasOp::Ellipse, {left, top, right, bottom});
}

void RecordingCanvas::rectangle(int left, int top, int right, int bottom)
{
    record(CanvasOp::Rectangle, {left, top, right, bottom});
}

void RecordingCanvas::fillRect(int left, int top, int right, int bottom)
{
    record(CanvasOp::FillRect, {left, top, right, bottom});
}

void RecordingCanvas::textOut(int x, int y, std::string_view text) { record(CanvasOp::TextOut, {x, y}).text = text; }

int RecordingCanvas::textWidth(std::string_view text)
{
    record(CanvasOp::TextWidth, {}).text = text;
    // Measured in the font set so far, so a font change has to come before the query it should
    // affect.
    return font_.textWidth(state_.font, text);
}

int RecordingCanvas::textHeight(std::string_view text)
{
    record(CanvasOp::TextHeight, {}).text = text;
    return font_.textHeight(state_.font);
}

// Only the bitmap's address is kept, so the source must outlive any use of the recorded call that
// follows the pointer.
void RecordingCanvas::draw(int x, int y, const Bitmap& source) { record(CanvasOp::Draw, {x, y}).bitmap = &source; }

// Each line becomes three calls, and the pen keeps the last line's colour and end point
// afterwards.
void RecordingCanvas::drawLines(std::span<const CanvasLine> lines)
{
    for (const CanvasLine& line : lines) {
        setPenColor(line.color);
        moveTo(line.x1, line.y1);
        lineTo(line.x2, line.y2);
    }
}

void RecordingCanvas::drawPath(std::span<const PathPoint> points)
{
    // front() and subspan(1) both need at least one point. A single point records just a moveTo.
    if (points.empty())
        return;
    moveTo(points.front().x, points.front().y);
    for (const PathPoint& point : points.subspan(1))
        lineTo(point.x, point.y);
}

std::vector<CanvasCall> RecordingCanvas::callsOf(CanvasOp op) const
{
    std::vector<CanvasCall> found;
    std::ranges::copy_if(calls_, std::back_inserter(found), [op](const CanvasCall& call) { return call.op == op; });
    return found;
}

// Only lineTo calls count, including those from drawLines and drawPath; polygons and polylines do
// not. For example, moveTo(1, 2), lineTo(5, 6), lineTo(7, 2) gives (1, 2)-(5, 6) and (5, 6)-(7,
// 2).
std::vector<RecordedLine> RecordingCanvas::lines() const
{
    std::vector<RecordedLine> found;
    for (const CanvasCall& call : calls_)
        if (call.op == CanvasOp::LineTo)
            found.push_back({call.before.penPosition, {call.ints[0], call.ints[1]}, call.before.pen});
    return found;
}

void RecordingCanvas::blendPolygons(std::span<const std::vector<PathPoint>> outlines, int alpha)
{
    record(CanvasOp::BlendPolygons, {alpha}).outlines.assign(outlines.begin(), outlines.end());
}
