// One world-view frame on the real 854 × 460 image: the default scene, and the same with a trail
// of growing length. The trail is the only part that grows, so its cost per segment is the figure
// that matters; its transform (onto a canvas that keeps nothing) and its drawing are also timed
// alone, and its memory a segment is counted. The default frame and the longest trail are also
// drawn at 1.5 and 2 device pixels a window pixel, against 1, and the default frame of a turn is
// drawn through the frame bitmap as the window draws it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bitmap.h"
#include "frameBitmap.h"
#include "listDrawing.h"
#include "practiceTrail.h"
#include "worldView.h"

namespace {

constexpr int64_t trailLengths[] = {1'000, 10'000, 100'000};
constexpr int64_t ratioPercents[] = {100, 150, 200};

struct Scene {
    WorldView world;
    // The start: heading 200 at (80, 900), 753 units from station 1 at (150, 150).
    FrameSituation situation{
        .heading = 200, .aircraftX = 80, .aircraftY = 900, .stationX = 150, .stationY = 150, .stationDistance = 753};
    Bitmap bitmap;

    explicit Scene(int64_t trailSegments, float pixelRatio = 1)
    {
        initCamera(world);
        setClipRectangle(world);
        buildScene(world);
        setPixelRatio(world, pixelRatio);
        bitmap.setWidth(deviceImageWidth(world));
        bitmap.setHeight(deviceImageHeight(world));
        if (trailSegments > 0)
            recordPracticeTrail(world.segmentLists, trailSegments);
        drawFrame(world, bitmap.canvas(), situation);
    }
};

// The default frame as the main window draws it in a turn: through the frame bitmap, which sets
// the last frame's lines back and draws the new ones, the heading a degree on from the last frame,
// as it is on each tick of the turn whose gauges redraw every tick; back and forth, so that every
// frame costs the same however many are drawn.
void BM_TurningFrameKept(benchmark::State& run)
{
    Scene scene(0);
    FrameBitmap frames(deviceImageWidth(scene.world), deviceImageHeight(scene.world));
    for (auto _ : run) {
        scene.situation.heading = scene.situation.heading == 200 ? 201 : 200;
        frames.beginFrame();
        drawFrame(scene.world, frames, scene.situation);
        benchmark::DoNotOptimize(frames.endFrame());
    }
}
BENCHMARK(BM_TurningFrameKept)->Unit(benchmark::kMicrosecond);

// Keeps the lines it is handed, if asked to, and draws nothing.
class LineKeeper final : public Canvas {
public:
    explicit LineKeeper(bool keeping)
        : keeping_(keeping)
    {
    }
    const std::vector<CanvasLine>& lines() const { return lines_; }

    void setPenColor(Color) override { }
    void setPenWidth(int) override { }
    void setPenStyle(PenStyle) override { }
    void setBrushColor(Color) override { }
    void setBrushStyle(BrushStyle) override { }
    void setFontName(std::string_view) override { }
    void setFontSize(int) override { }
    void setFontBold(bool) override { }
    void setFontColor(Color) override { }
    void moveTo(int, int) override { }
    void lineTo(int, int) override { }
    void polygon(std::span<const CanvasPoint>) override { }
    void polyline(std::span<const CanvasPoint>) override { }
    void ellipse(int, int, int, int) override { }
    void rectangle(int, int, int, int) override { }
    void fillRect(int, int, int, int) override { }
    void textOut(int, int, std::string_view) override { }
    int textWidth(std::string_view) override { return 0; }
    int textHeight(std::string_view) override { return 0; }
    void draw(int, int, const Bitmap&) override { }
    void drawLines(std::span<const CanvasLine> lines) override
    {
        if (keeping_)
            lines_.insert(lines_.end(), lines.begin(), lines.end());
        benchmark::DoNotOptimize(lines.data());
    }
    void drawPath(std::span<const PathPoint>) override { }
    void blendPolygons(std::span<const std::vector<PathPoint>>, int) override { }

private:
    bool keeping_;
    std::vector<CanvasLine> lines_;
};

void setTrailCounters(benchmark::State& run, const SegmentLists& lists)
{
    const int64_t segments = lists.nodeCount(trailList);
    run.counters["segments"] = static_cast<double>(segments);
    run.counters["per_segment"] = benchmark::Counter(
        static_cast<double>(segments), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    run.counters["bytes_per_segment"] = static_cast<double>(lists.trail().bytesHeld()) / static_cast<double>(segments);
}

void BM_DefaultFrame(benchmark::State& run)
{
    Scene scene(0);
    for (auto _ : run) {
        drawFrame(scene.world, scene.bitmap.canvas(), scene.situation);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DefaultFrame)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTrail(benchmark::State& run)
{
    Scene scene(run.range(0));
    for (auto _ : run) {
        drawFrame(scene.world, scene.bitmap.canvas(), scene.situation);
        benchmark::ClobberMemory();
    }
    setTrailCounters(run, scene.world.segmentLists);
}

void BM_TransformTrail(benchmark::State& run)
{
    Scene scene(run.range(0));
    LineKeeper discarding(false);
    for (auto _ : run) {
        drawTrail(scene.world, discarding);
        benchmark::ClobberMemory();
    }
    setTrailCounters(run, scene.world.segmentLists);
}

void BM_DrawTrail(benchmark::State& run)
{
    Scene scene(run.range(0));
    LineKeeper kept(true);
    drawTrail(scene.world, kept);
    for (auto _ : run) {
        scene.bitmap.canvas().drawLines(kept.lines());
        benchmark::ClobberMemory();
    }
    setTrailCounters(run, scene.world.segmentLists);
}

void trailSizes(benchmark::internal::Benchmark* bench)
{
    for (int64_t length : trailLengths)
        bench->Arg(length);
    bench->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_FrameWithTrail)->Apply(trailSizes);
BENCHMARK(BM_TransformTrail)->Apply(trailSizes);
BENCHMARK(BM_DrawTrail)->Apply(trailSizes);

// Recording a long flight's track: appending and the memory it takes.
void BM_RecordTrail(benchmark::State& run)
{
    const int64_t segments = run.range(0);
    SegmentLists lists;
    for (auto _ : run) {
        TrailPoints& trail = lists.trail();
        trail.start(0, 0);
        for (int64_t i = 1; i < segments; ++i)
            trail.extendTo(static_cast<float>(i), 1);
        benchmark::ClobberMemory();
    }
    setTrailCounters(run, lists);
}
BENCHMARK(BM_RecordTrail)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Arguments: trail segments, then device pixels a window pixel in percent.
void BM_FrameAtPixelRatio(benchmark::State& run)
{
    Scene scene(run.range(0), static_cast<float>(run.range(1)) / 100);
    for (auto _ : run) {
        drawFrame(scene.world, scene.bitmap.canvas(), scene.situation);
        benchmark::ClobberMemory();
    }
    run.counters["pixels"] = static_cast<double>(scene.bitmap.width()) * scene.bitmap.height();
}
BENCHMARK(BM_FrameAtPixelRatio)
    ->ArgsProduct({{0, trailLengths[2]}, {ratioPercents[0], ratioPercents[1], ratioPercents[2]}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
