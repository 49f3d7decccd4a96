// One map frame on a 480 × 480 image as a view draws it in a turn, the aircraft's heading new
// in each: the default scene, the same with a practice trail of growing length, with a segment
// added in each frame as the trail grows in flight, and zoomed in close on the aircraft so that
// most of a long trail is off the map. Beside them the map drawn whole, as after a zoom or a pan
// or while following, the cost of only reading the trail's points and the floor: fill the image
// black and copy it once.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cstdint>

#include "bitmap.h"
#include "layeredMap.h"
#include "mapDrawing.h"
#include "mapViewport.h"
#include "practiceTrail.h"
#include "simulationState.h"
#include "timeKeeping.h"
#include "trail.h"

namespace {

constexpr int mapSide = 480;
constexpr int64_t trailLengths[] = {1'000, 10'000, 100'000};

struct MapScene {
    SegmentLists lists;
    MapSituation situation;
    MapViewport viewport;
    Bitmap bitmap{mapSide, mapSide};
    LayeredMap layers;

    explicit MapScene(int64_t trailSegments)
    {
        situation.aircraft = {80, 900};
        situation.heading = 200;
        situation.stations = {WorldPoint{150, 150}, WorldPoint{450, 450}, WorldPoint{1200, 300}};
        if (trailSegments > 0)
            recordPracticeTrail(lists, trailSegments);
        viewport.resize(mapSide, mapSide);
        WorldBounds bounds = groundGridBounds();
        for (const WorldPoint station : situation.stations)
            bounds.include(station);
        viewport.fit(bounds);
        settle();
    }

    // As close as the wheel comes, on the aircraft.
    void zoomIn()
    {
        viewport.centreOn(situation.aircraft);
        for (int notch = 0; notch < 40; ++notch)
            viewport.zoomAbout(mapSide / 2.0f, mapSide / 2.0f, 1.25f, groundGridBounds(), 40);
        settle();
    }

    // The layer kept from here on: the first frame of a new view is drawn whole.
    void settle()
    {
        draw();
        draw();
    }

    void draw()
    {
        situation.heading = situation.heading >= 357 ? 0 : situation.heading + 3;
        layers.draw(viewport.projection(1), situation, lists.trail(), 1);
    }
    void drawWhole() { drawMap(bitmap.canvas(), viewport.projection(1), situation, lists.trail(), 1); }
};

// The trail's sampling, a second and a few world units at a time.
struct GrowingTrail {
    SimulationState state;
    TimeKeeping time;
    FreeMemoryQuery plentyOfMemory = [] { return uint64_t{1} << 30; };

    explicit GrowingTrail(WorldPoint from)
    {
        state.trailOn = true;
        state.aircraftX = from.x;
        state.aircraftY = from.y;
    }

    void sample(SegmentLists& lists)
    {
        time.runTime += 1;
        state.aircraftX -= 2;
        state.aircraftY += 4;
        sampleTrail(state, time, lists, plentyOfMemory);
    }
};

void setTrailCounters(benchmark::State& run, const MapScene& scene)
{
    const auto segments = static_cast<double>(scene.lists.nodeCount(trailList));
    run.counters["segments"] = segments;
    run.counters["per_segment"]
        = benchmark::Counter(segments, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MapDefaultScene(benchmark::State& run)
{
    MapScene scene(0);
    for (auto _ : run) {
        scene.draw();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MapDefaultScene)->Unit(benchmark::kMicrosecond);

void BM_MapWithTrail(benchmark::State& run)
{
    MapScene scene(run.range(0));
    for (auto _ : run) {
        scene.draw();
        benchmark::ClobberMemory();
    }
    setTrailCounters(run, scene);
}

void BM_MapWithTrailGrowing(benchmark::State& run)
{
    MapScene scene(run.range(0));
    GrowingTrail growing(scene.situation.aircraft);
    for (auto _ : run) {
        growing.sample(scene.lists);
        scene.draw();
        benchmark::ClobberMemory();
    }
}

void BM_MapDrawnWhole(benchmark::State& run)
{
    MapScene scene(run.range(0));
    for (auto _ : run) {
        scene.drawWhole();
        benchmark::ClobberMemory();
    }
}

void BM_MapZoomedInWithTrail(benchmark::State& run)
{
    MapScene scene(run.range(0));
    scene.zoomIn();
    for (auto _ : run) {
        scene.draw();
        benchmark::ClobberMemory();
    }
    setTrailCounters(run, scene);
}

// What any drawing of the trail costs at the least: reading each point once.
void BM_MapTrailWalkOnly(benchmark::State& run)
{
    MapScene scene(run.range(0));
    for (auto _ : run) {
        // A sum for each coordinate, so that no chain of additions is longer than the walk.
        float sums[2] = {};
        scene.lists.trail().forEachPoint(0, [&sums](TrailPoint point) {
            sums[0] += point.x;
            sums[1] += point.z;
        });
        benchmark::DoNotOptimize(sums);
    }
    setTrailCounters(run, scene);
}

void trailSizes(benchmark::internal::Benchmark* bench)
{
    for (int64_t length : trailLengths)
        bench->Arg(length);
    bench->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_MapWithTrail)->Apply(trailSizes);
BENCHMARK(BM_MapWithTrailGrowing)->Arg(trailLengths[2])->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapZoomedInWithTrail)->Arg(trailLengths[2])->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapDrawnWhole)->Arg(0)->Arg(trailLengths[2])->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapTrailWalkOnly)->Arg(trailLengths[2])->Unit(benchmark::kMicrosecond);

void BM_MapFloorFillAndCopy(benchmark::State& run)
{
    QImage map(mapSide, mapSide, QImage::Format_RGB32);
    QImage screen(mapSide, mapSide, QImage::Format_RGB32);
    for (auto _ : run) {
        map.fill(Qt::black);
        QPainter painter(&screen);
        painter.drawImage(0, 0, map);
        painter.end();
        benchmark::DoNotOptimize(screen.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MapFloorFillAndCopy)->Unit(benchmark::kMicrosecond);

} // namespace
