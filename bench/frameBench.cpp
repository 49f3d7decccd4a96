// One world-view frame on the real 854 × 460 image: the default scene, and the same with a trail
// of growing length. The trail is the only part that grows, so its cost per segment is the figure
// that matters; its transform and its drawing are also timed alone. The default frame and the
// longest trail are also drawn at 1.5 and 2 device pixels a window pixel, against 1.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bitmap.h"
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

void setTrailCounters(benchmark::State& run, int64_t segments)
{
    run.counters["segments"] = static_cast<double>(segments);
    run.counters["per_segment"] = benchmark::Counter(
        static_cast<double>(segments), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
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
    const int64_t segments = scene.world.segmentLists.nodeCount(trailList);
    for (auto _ : run) {
        drawFrame(scene.world, scene.bitmap.canvas(), scene.situation);
        benchmark::ClobberMemory();
    }
    setTrailCounters(run, segments);
}

void BM_TransformTrail(benchmark::State& run)
{
    Scene scene(run.range(0));
    const int64_t segments = scene.world.segmentLists.nodeCount(trailList);
    for (auto _ : run) {
        transformList(scene.world, trailList);
        benchmark::ClobberMemory();
    }
    setTrailCounters(run, segments);
}

void BM_DrawTrail(benchmark::State& run)
{
    Scene scene(run.range(0));
    const int64_t segments = scene.world.segmentLists.nodeCount(trailList);
    transformList(scene.world, trailList);
    for (auto _ : run) {
        drawList(scene.bitmap.canvas(), scene.world.segmentLists[trailList]);
        benchmark::ClobberMemory();
    }
    setTrailCounters(run, segments);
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
