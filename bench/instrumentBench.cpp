// Heading writes on the main window's heading indicator: an accepted one redraws the face and
// repaints the widget, a refused one only compares whole degrees. The same accepted write on the
// HSI and the RMI, in the window's designs at the same size, with what their faces show set; a
// bearing write on the ADF.
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "hintPictures.h"
#include "instrumentDesigns.h"
#include "instrumentGauge.h"

namespace {

constexpr int gaugeSize = 175;

struct ShownGauge {
    explicit ShownGauge(const InstrumentSettings& settings)
    {
        gauge.applyDesignSettings(settings);
        gauge.show();
        QCoreApplication::processEvents();
    }
    InstrumentGauge gauge;
};

struct ShownHeadingIndicator : ShownGauge {
    ShownHeadingIndicator()
        : ShownGauge({.width = gaugeSize,
                      .height = gaugeSize,
                      .headingBug = 90,
                      .instrument = InstrumentKind::HeadingIndicator,
                      .aircraftColor = clOrange})
    {
    }
};

void alternateHeadings(benchmark::State& state, InstrumentGauge& gauge)
{
    float heading = 0;
    for (auto _ : state) {
        heading = heading == 10 ? 20 : 10;
        gauge.setHeading(heading);
    }
}

void BM_AcceptedHeadingWrite(benchmark::State& state)
{
    ShownHeadingIndicator di;
    alternateHeadings(state, di.gauge);
}
BENCHMARK(BM_AcceptedHeadingWrite);

// The ADF's needle as a turn moves it: only the bearing changes.
void BM_AcceptedBearingWriteAdf(benchmark::State& state)
{
    ShownGauge adf({.width = gaugeSize,
                    .height = gaugeSize,
                    .adfOverlay = true,
                    .instrument = InstrumentKind::Adf,
                    .aircraftColor = clOrange});
    float bearing = 0;
    for (auto _ : state) {
        bearing = bearing == 10 ? 20 : 10;
        adf.gauge.setAdfBearing(bearing);
    }
}
BENCHMARK(BM_AcceptedBearingWriteAdf);

void BM_AcceptedHeadingWriteHsi(benchmark::State& state)
{
    ShownGauge hsi(hsiDesign());
    hsi.gauge.setCourse(60);
    hsi.gauge.setHeadingBug(90);
    hsi.gauge.setVorDeviation(4);
    hsi.gauge.setDmeDistance(4.6f);
    hsi.gauge.setDmeSpeed(120);
    hsi.gauge.setDmeTime(138);
    alternateHeadings(state, hsi.gauge);
}
BENCHMARK(BM_AcceptedHeadingWriteHsi);

void BM_AcceptedHeadingWriteRmi(benchmark::State& state)
{
    ShownGauge rmi(rmiDesign());
    rmi.gauge.setHeadingBug(90);
    rmi.gauge.setAdfBearing(300);
    alternateHeadings(state, rmi.gauge);
}
BENCHMARK(BM_AcceptedHeadingWriteRmi);

void BM_RefusedHeadingWrite(benchmark::State& state)
{
    ShownHeadingIndicator di;
    di.gauge.setHeading(10);
    float heading = 10.2f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(heading);
        di.gauge.setHeading(heading);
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
