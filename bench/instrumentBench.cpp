// Heading writes on the main window's heading indicator: an accepted one redraws the face and
// repaints the widget, a refused one only compares whole degrees.
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "hintPictures.h"
#include "instrumentDesigns.h"
#include "instrumentGauge.h"

namespace {

constexpr int gaugeSize = 175;

struct ShownHeadingIndicator {
    ShownHeadingIndicator()
    {
        gauge.applyDesignSettings({.Width = gaugeSize,
                                   .Height = gaugeSize,
                                   .HeadingBug = 90,
                                   .Instrument = InstrumentKind::HeadingIndicator,
                                   .AircraftColor = clOrange});
        gauge.show();
        QCoreApplication::processEvents();
    }
    InstrumentGauge gauge;
};

void BM_AcceptedHeadingWrite(benchmark::State& state)
{
    ShownHeadingIndicator di;
    float heading = 0;
    for (auto _ : state) {
        heading = heading == 10 ? 20 : 10;
        di.gauge.SetHeading(heading);
    }
}
BENCHMARK(BM_AcceptedHeadingWrite);

void BM_RefusedHeadingWrite(benchmark::State& state)
{
    ShownHeadingIndicator di;
    di.gauge.SetHeading(10);
    float heading = 10.2f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(heading);
        di.gauge.SetHeading(heading);
    }
}
BENCHMARK(BM_RefusedHeadingWrite);

// What building the main window pays for its four instruments, up to their first paint.
void BM_NewInstrumentsFromTheirDesigns(benchmark::State& state)
{
    for (auto _ : state) {
        for (const InstrumentSettings& design :
             {headingIndicatorDesign(), vorIndicatorDesign(), adfIndicatorDesign(), windIndicatorDesign()}) {
            InstrumentGauge gauge;
            gauge.applyDesignSettings(design);
            benchmark::DoNotOptimize(gauge.faceImage().constBits());
        }
    }
}
BENCHMARK(BM_NewInstrumentsFromTheirDesigns)->Unit(benchmark::kMicrosecond);

void BM_HeadingIndicatorPicture(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(headingIndicatorPicture().constBits());
}
BENCHMARK(BM_HeadingIndicatorPicture);

} // namespace
