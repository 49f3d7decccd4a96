/*
 * Turns a frame's calls into few pixel writes by comparing two recordings. After beginFrame, a
 * fill of the whole image opens a recording, drawLines adds to it, and endFrame compares it with
 * the last one, draws if they differ and swaps the two. Drawing that cannot be recorded goes
 * through drawDirectly, which first draws the recording and then stays direct until the next
 * beginFrame. The drawing state lives in state_, and target() copies it to the bitmap's canvas
 * when targetInStep_ is false.
 */
#include "frameBitmap.h"

#include <algorithm>
#include <utility>

FrameBitmap::FrameBitmap(int width, int height)
    : bitmap_(width, height)
{
}

void FrameBitmap::setSize(int width, int height)
{
    // The sizes are read back from the bitmap, so setting the size it already has keeps the last
    // frame usable.
    const QSize before(bitmap_.width(), bitmap_.height());
    bitmap_.setWidth(width);
    bitmap_.setHeight(height);
    if (QSize(bitmap_.width(), bitmap_.height()) == before)
        return;
    lastOnImage_ = false;
    written_ = imageRect();
}

void FrameBitmap::beginFrame() { phase_ = Phase::Opened; }

QRect FrameBitmap::endFrame()
{
    // A frame still Opened here drew nothing, so the image and last_ stay as they were.
    if (phase_ == Phase::Recording) {
        // Setting lines back repairs only the pixels under them, so a new fill colour needs the
        // whole image.
        if (!lastOnImage_ || last_.fill != next_.fill) {
            drawWhole(next_);
            written_ = imageRect();
        } else if (!last_.sameDrawing(next_)) {
            // Setting back comes first: erasing an old line (0,0)-(9,0) after drawing a new one
            // (5,0)-(5,9) would lose their shared pixel (5,0).
            setBack(last_);
            drawKept(next_);
            written_ |= last_.bounds | next_.bounds;
        }
        // The old recording's vectors go to next_ with their memory, and startKeptFrame clears
        // them.
        std::swap(last_, next_);
        lastOnImage_ = true;
    }
    phase_ = Phase::Direct;
    return std::exchange(written_, QRect());
}

Canvas& FrameBitmap::target()
{
    Canvas& canvas = bitmap_.canvas();
    if (targetInStep_)
        return canvas;
    canvas.setPenColor(state_.pen.color);
    canvas.setPenWidth(state_.pen.width);
    canvas.setPenStyle(state_.pen.style);
    // Colour before style: setting the colour turns a brush solid, so a clear brush would be lost
    // the other way round.
    canvas.setBrushColor(state_.brush.color);
    canvas.setBrushStyle(state_.brush.style);
    canvas.setFontName(state_.font.name);
    canvas.setFontSize(state_.font.points);
    canvas.setFontBold(state_.font.bold);
    canvas.setFontColor(state_.font.color);
    canvas.moveTo(state_.penPosition.x, state_.penPosition.y);
    targetInStep_ = true;
    return canvas;
}

Canvas& FrameBitmap::drawDirectly()
{
    // The recorded lines came earlier in the frame, so they must be on the image before the caller
    // draws over them.
    if (phase_ == Phase::Recording)
        drawWhole(next_);
    phase_ = Phase::Direct;
    // What the caller draws is not measured, so the whole image counts as written and the next
    // recording cannot build on last_.
    lastOnImage_ = false;
    written_ = imageRect();
    return target();
}

void FrameBitmap::startKeptFrame(Color fill)
{
    // A second whole-image fill in one frame covers what came before, so the lines recorded so far
    // are dropped undrawn.
    next_.fill = fill;
    next_.lines.clear();
    next_.styles.clear();
    next_.bounds = QRect();
    phase_ = Phase::Recording;
}

void FrameBitmap::keepLines(std::span<const CanvasLine> lines)
{
    // The lines must not be empty, as front() is read below; start marks where to cut them off
    // again.
    const size_t start = next_.lines.size();
    next_.lines.insert(next_.lines.end(), lines.begin(), lines.end());
    int left = lines.front().x1;
    int top = lines.front().y1;
    int right = left;
    int bottom = top;
    bool systemColour = false;
    for (const CanvasLine& line : lines) {
        left = std::min({left, int{line.x1}, int{line.x2}});
        top = std::min({top, int{line.y1}, int{line.y2}});
        right = std::max({right, int{line.x1}, int{line.x2}});
        bottom = std::max({bottom, int{line.y1}, int{line.y2}});
        systemColour |= line.color < 0;
    }
    // A system colour's pixel may change while its value does not, and a kept frame is compared by
    // the values.
    if (systemColour) {
        // Taken out before drawDirectly draws the recording, or they would be drawn twice.
        next_.lines.resize(start);
        drawDirectly().drawLines(lines);
        return;
    }
    // Neighbouring lines of one style share a run, however many calls brought them: three solid
    // and two dotted lines give the ends 3 and 5. Frames that split the same lines into other
    // calls still compare equal.
    if (next_.styles.empty() || next_.styles.back().style != state_.pen.style)
        next_.styles.push_back({state_.pen.style, start});
    next_.styles.back().end = next_.lines.size();
    // A QRect made from two points includes both, so a line from (-5,3) to (8,3) gives columns 0
    // to 8.
    next_.bounds |= QRect(QPoint(left, top), QPoint(right, bottom)) & imageRect();
}

void FrameBitmap::drawKept(const KeptFrame& frame)
{
    Canvas& canvas = bitmap_.canvas();
    // The pen set below is not the one in state_, so target() has to set everything again before
    // the next direct call.
    targetInStep_ = false;
    canvas.setPenWidth(1);
    size_t begin = 0;
    for (const StyleRun& run : frame.styles) {
        canvas.setPenStyle(run.style);
        canvas.drawLines(std::span(frame.lines).subspan(begin, run.end - begin));
        begin = run.end;
    }
}

void FrameBitmap::drawWhole(const KeptFrame& frame)
{
    Canvas& canvas = bitmap_.canvas();
    targetInStep_ = false;
    canvas.setBrushColor(frame.fill);
    canvas.fillRect(0, 0, bitmap_.width(), bitmap_.height());
    drawKept(frame);
}

// A solid line covers every pixel of the same line in any style.
void FrameBitmap::setBack(const KeptFrame& frame)
{
    settingBack_.assign(frame.lines.begin(), frame.lines.end());
    for (CanvasLine& line : settingBack_)
        line.color = frame.fill;
    Canvas& canvas = bitmap_.canvas();
    targetInStep_ = false;
    canvas.setPenWidth(1);
    canvas.setPenStyle(PenStyle::Solid);
    canvas.drawLines(settingBack_);
}

void FrameBitmap::setPenColor(Color color)
{
    // Here and in the other setters state_ changes before passOn, because target() may copy the
    // whole of it to the canvas.
    state_.pen.color = color;
    passOn([color](Canvas& canvas) { canvas.setPenColor(color); });
}

void FrameBitmap::setPenWidth(int width)
{
    state_.pen.width = width;
    passOn([width](Canvas& canvas) { canvas.setPenWidth(width); });
}

void FrameBitmap::setPenStyle(PenStyle style)
{
    state_.pen.style = style;
    passOn([style](Canvas& canvas) { canvas.setPenStyle(style); });
}

void FrameBitmap::setBrushColor(Color color)
{
    state_.setBrushColor(color);
    passOn([color](Canvas& canvas) { canvas.setBrushColor(color); });
}

void FrameBitmap::setBrushStyle(BrushStyle style)
{
    state_.brush.style = style;
    passOn([style](Canvas& canvas) { canvas.setBrushStyle(style); });
}

void FrameBitmap::setFontName(std::string_view name)
{
    state_.font.name = name;
    passOn([name](Canvas& canvas) { canvas.setFontName(name); });
}

void FrameBitmap::setFontSize(int points)
{
    state_.font.points = points;
    passOn([points](Canvas& canvas) { canvas.setFontSize(points); });
}

void FrameBitmap::setFontBold(bool bold)
{
    state_.font.bold = bold;
    passOn([bold](Canvas& canvas) { canvas.setFontBold(bold); });
}

void FrameBitmap::setFontColor(Color color)
{
    state_.font.color = color;
    passOn([color](Canvas& canvas) { canvas.setFontColor(color); });
}

void FrameBitmap::moveTo(int x, int y)
{
    state_.penPosition = {x, y};
    passOn([x, y](Canvas& canvas) { canvas.moveTo(x, y); });
}

void FrameBitmap::lineTo(int x, int y)
{
    // Drawn before state_ moves: target() may put the canvas's pen at state_.penPosition, and with
    // the new point already there the line would have no length.
    drawDirectly().lineTo(x, y);
    state_.penPosition = {x, y};
}

void FrameBitmap::polygon(std::span<const CanvasPoint> points) { drawDirectly().polygon(points); }
void FrameBitmap::polyline(std::span<const CanvasPoint> points) { drawDirectly().polyline(points); }

void FrameBitmap::ellipse(int left, int top, int right, int bottom)
{
    drawDirectly().ellipse(left, top, right, bottom);
}

void FrameBitmap::rectangle(int left, int top, int right, int bottom)
{
    drawDirectly().rectangle(left, top, right, bottom);
}

void FrameBitmap::fillRect(int left, int top, int right, int bottom)
{
    // The right and bottom edges are exclusive, so (0,0)-(200,100) covers a 200x100 image.
    const bool wholeImage = left <= 0 && top <= 0 && right >= bitmap_.width() && bottom >= bitmap_.height();
    if (phase_ != Phase::Direct && wholeImage && state_.brush.color >= 0)
        startKeptFrame(state_.brush.color);
    else
        drawDirectly().fillRect(left, top, right, bottom);
}

void FrameBitmap::textOut(int x, int y, std::string_view text) { drawDirectly().textOut(x, y, text); }
// Measuring uses target() and not drawDirectly(), so a recording goes on undisturbed.
int FrameBitmap::textWidth(std::string_view text) { return target().textWidth(text); }
int FrameBitmap::textHeight(std::string_view text) { return target().textHeight(text); }
void FrameBitmap::draw(int x, int y, const Bitmap& source) { drawDirectly().draw(x, y, source); }

void FrameBitmap::drawLines(std::span<const CanvasLine> lines)
{
    if (lines.empty())
        return;
    // With 4000 lines kept, 100 more would pass the limit of 4096: the 4000 are then drawn first
    // and the 100 directly after them.
    if (phase_ == Phase::Recording && state_.pen.width <= 1 && next_.lines.size() + lines.size() <= keptLines)
        keepLines(lines);
    else
        drawDirectly().drawLines(lines);
    state_.pen.color = lines.back().color;
    state_.penPosition = {lines.back().x2, lines.back().y2};
}

void FrameBitmap::drawPath(std::span<const PathPoint> points)
{
    // An empty path still ends a recording but leaves the pen position alone.
    drawDirectly().drawPath(points);
    if (!points.empty())
        state_.penPosition = {points.back().x, points.back().y};
}

void FrameBitmap::blendPolygons(std::span<const std::vector<PathPoint>> outlines, int alpha)
{
    drawDirectly().blendPolygons(outlines, alpha);
}
