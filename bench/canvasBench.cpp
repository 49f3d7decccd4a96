// Cost of the canvas operations the world view and the gauges use every tick.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "bitmap.h"
#include "frameBitmap.h"

namespace {

constexpr int worldWidth = 854;
constexpr int worldHeight = 460;
constexpr int gaugeSize = 175;

struct Segment {
    int x0, y0, x1, y1;
};

// Lines of one length in 64 directions around the image centre, all inside the image.
std::vector<Segment> segmentsOfLength(int length)
{
    std::vector<Segment> segments;
    for (int k = 0; k < 64; ++k) {
        const double angle = k * 2.0 * std::numbers::pi / 64.0;
        const int x0 = worldWidth / 2;
        const int y0 = worldHeight / 2;
        const int dx = static_cast<int>(std::lround(std::cos(angle) * length / 2.0));
        const int dy = static_cast<int>(std::lround(std::sin(angle) * length / 2.0));
        segments.push_back({x0 - dx, y0 - dy, x0 + dx, y0 + dy});
    }
    return segments;
}

// One iteration draws every segment once; items are lines.
void lineTo(benchmark::State& state, PenStyle style, int width, const std::vector<Segment>& segments)
{
    Bitmap bitmap(worldWidth, worldHeight);
    Canvas& canvas = bitmap.canvas();
    canvas.setPenStyle(style);
    canvas.setPenWidth(width);
    int64_t pixelsPerPass = 0;
    for (const Segment& s : segments)
        pixelsPerPass += std::max(std::abs(s.x1 - s.x0), std::abs(s.y1 - s.y0));
    for (auto _ : state) {
        for (const Segment& s : segments) {
            canvas.moveTo(s.x0, s.y0);
            canvas.lineTo(s.x1, s.y1);
        }
        benchmark::ClobberMemory();
    }
    const auto passes = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(segments.size()));
    state.counters["ns_per_line"] = benchmark::Counter(static_cast<double>(segments.size()) * passes,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["pixels_per_line"] = static_cast<double>(pixelsPerPass) / static_cast<double>(segments.size());
}

void BM_LineToSolid(benchmark::State& state)
{
    lineTo(state, PenStyle::Solid, 1, segmentsOfLength(static_cast<int>(state.range(0))));
}

void BM_LineToDotted(benchmark::State& state)
{
    lineTo(state, PenStyle::Dot, 1, segmentsOfLength(static_cast<int>(state.range(0))));
}

// Needles and the aircraft cross go through the painter.
void BM_LineToWidePen(benchmark::State& state)
{
    lineTo(state, PenStyle::Solid, 3, segmentsOfLength(static_cast<int>(state.range(0))));
}

// Lines with far-away end points that cross the whole image: the clipping arithmetic's share.
void BM_LineToClipped(benchmark::State& state)
{
    std::vector<Segment> segments;
    for (int k = 0; k < 64; ++k)
        segments.push_back({-40000 + 97 * k, -30000 + 13 * k, 41000 - 31 * k, 30500 - 7 * k});
    lineTo(state, PenStyle::Solid, 1, segments);
}

void BM_FillRect(benchmark::State& state)
{
    Bitmap bitmap(worldWidth, worldHeight);
    Canvas& canvas = bitmap.canvas();
    canvas.setBrushColor(clBlack);
    for (auto _ : state)
        canvas.fillRect(0, 0, worldWidth, worldHeight);
    benchmark::DoNotOptimize(bitmap.image().constBits());
    state.SetBytesProcessed(state.iterations() * worldWidth * worldHeight * 4);
}

void BM_Draw(benchmark::State& state)
{
    Bitmap card(gaugeSize, gaugeSize);
    Bitmap face(gaugeSize, gaugeSize);
    for (auto _ : state)
        face.canvas().draw(0, 0, card);
    benchmark::DoNotOptimize(face.image().constBits());
    state.SetBytesProcessed(state.iterations() * gaugeSize * gaugeSize * 4);
}

void BM_TextOut(benchmark::State& state)
{
    Bitmap face(gaugeSize, gaugeSize);
    Canvas& canvas = face.canvas();
    canvas.setFontName("arial");
    canvas.setFontSize(8);
    canvas.setFontBold(true);
    canvas.setFontColor(clWhite);
    canvas.setBrushStyle(BrushStyle::Clear);
    for (auto _ : state)
        canvas.textOut(80, 40, "360");
    benchmark::DoNotOptimize(face.image().constBits());
}

// Texts never seen before, or long forgotten: each is shaped, drawn and kept.
void BM_TextOutNewTexts(benchmark::State& state)
{
    Bitmap face(gaugeSize, gaugeSize);
    Canvas& canvas = face.canvas();
    canvas.setFontName("arial");
    canvas.setFontSize(8);
    canvas.setFontBold(true);
    canvas.setBrushStyle(BrushStyle::Clear);
    std::vector<std::string> texts;
    for (int n = 0; n < 1000; ++n)
        texts.push_back(std::to_string(n * 7 % 1000) + "." + std::to_string(n % 10));
    size_t next = 0;
    for (auto _ : state) {
        canvas.textOut(80, 40, texts[next]);
        next = (next + 1) % texts.size();
    }
    benchmark::DoNotOptimize(face.image().constBits());
}

void BM_TextWidth(benchmark::State& state)
{
    Bitmap control;
    for (auto _ : state)
        benchmark::DoNotOptimize(control.canvas().textWidth("360"));
}

void BM_Polygon(benchmark::State& state)
{
    const CanvasPoint indexMark[] = {{87, 15}, {85, 9}, {89, 9}};
    Bitmap face(gaugeSize, gaugeSize);
    face.canvas().setBrushColor(clWhite);
    for (auto _ : state)
        face.canvas().polygon(indexMark);
    benchmark::DoNotOptimize(face.image().constBits());
}

// A frame as the world view draws it: the whole image filled black, then 64 lines of 400 pixels,
// moved by a pixel each frame (range 1) or standing (0); through a frame bitmap, which writes only
// what changed, or plainly on a bitmap. Items are frames.
template <typename Draw> void frameOfLines(benchmark::State& state, Canvas& canvas, Draw&& draw)
{
    const std::vector<Segment> segments = segmentsOfLength(400);
    const int step = static_cast<int>(state.range(0));
    std::vector<CanvasLine> lines;
    int shift = 0;
    for (auto _ : state) {
        shift = (shift + step) % 16;
        lines.clear();
        for (const Segment& s : segments)
            lines.push_back({static_cast<int16_t>(s.x0 + shift), static_cast<int16_t>(s.y0),
                             static_cast<int16_t>(s.x1 + shift), static_cast<int16_t>(s.y1), clWhite});
        draw([&] {
            canvas.setBrushColor(clBlack);
            canvas.fillRect(0, 0, worldWidth, worldHeight);
            canvas.drawLines(lines);
        });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FrameOfLinesKept(benchmark::State& state)
{
    FrameBitmap frames(worldWidth, worldHeight);
    frameOfLines(state, frames, [&frames](auto&& drawFrame) {
        frames.beginFrame();
        drawFrame();
        benchmark::DoNotOptimize(frames.endFrame());
    });
}

void BM_FrameOfLinesPlain(benchmark::State& state)
{
    Bitmap bitmap(worldWidth, worldHeight);
    frameOfLines(state, bitmap.canvas(), [](auto&& drawFrame) { drawFrame(); });
}

// Line lengths in pixels: a trail segment of one second is a few pixels; grid lines cross the view.
const std::vector<int64_t> lineLengths = {1, 4, 16, 64, 256, 400};

BENCHMARK(BM_LineToSolid)->ArgsProduct({lineLengths});
BENCHMARK(BM_LineToDotted)->ArgsProduct({lineLengths});
BENCHMARK(BM_LineToWidePen)->ArgsProduct({{4, 64}});
BENCHMARK(BM_LineToClipped);
BENCHMARK(BM_FillRect);
BENCHMARK(BM_Draw);
BENCHMARK(BM_TextOut);
BENCHMARK(BM_TextOutNewTexts);
BENCHMARK(BM_TextWidth);
BENCHMARK(BM_Polygon);
BENCHMARK(BM_FrameOfLinesKept)->Arg(0)->Arg(1);
BENCHMARK(BM_FrameOfLinesPlain)->Arg(0)->Arg(1);

} // namespace
