// One whole tick of the real main window on the offscreen platform: flight model, navigation,
// world frame, gauge push, and the repaints that the tick causes. The gauges repaint inside their
// setters; the world view's deferred update is delivered in the timed loop by sending the posted
// events, as the event loop would before the next tick. Counters give the paints per tick, so a
// case that claims to redraw a gauge shows that it did.
//
// The floor is what any 854 × 460 view costs per frame: fill the image black and copy it once.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <cstdint>
#include <map>

#include "mainWindow.h"
#include "practiceTrail.h"
#include "replayWindow.h"

namespace {

constexpr uint32_t timerMs = 50;
// At 3 degrees a second a tick this long turns the heading by a little over one whole degree, so
// the heading indicator and the ADF redraw on every tick; at 50 ms they redraw on one tick in seven.
constexpr uint32_t wholeDegreeTickMs = 334;
constexpr int64_t trailLengths[] = {10'000, 100'000};

// Counts the paint events each watched widget receives.
class PaintCounter : public QObject {
public:
    void watch(QWidget* widget, const char* name)
    {
        names_[widget] = name;
        counts_[name] = 0;
        widget->installEventFilter(this);
    }
    void reset()
    {
        for (auto& [name, count] : counts_)
            count = 0;
    }
    void report(benchmark::State& run) const
    {
        for (const auto& [name, count] : counts_)
            run.counters[name] = benchmark::Counter(static_cast<double>(count), benchmark::Counter::kAvgIterations);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            if (const auto found = names_.find(watched); found != names_.end())
                ++counts_[found->second];
        return false;
    }

private:
    std::map<const QObject*, const char*> names_;
    std::map<const char*, int64_t> counts_;
};

// The real main window, shown, its timer stopped: the loop moves the counter and calls the tick.
struct Trainer {
    uint32_t now = 100000;
    QTemporaryDir home; // its own logbook and settings, not the user's
    MainWindow window{services(), trainerFilesIn(home.path())};
    PaintCounter paints;

    Trainer()
    {
        window.findChild<QTimer*>("simulatorTimer")->stop();
        window.show();
        QApplication::processEvents();
        paints.watch(window.findChild<QWidget*>("worldImage"), "world_paints");
        paints.watch(window.findChild<QWidget*>("headingIndicator"), "di_paints");
        paints.watch(window.findChild<QWidget*>("adfIndicator"), "adf_paints");
        tick(timerMs);
    }

    MachineServices services()
    {
        MachineServices result;
        result.milliseconds = [this] { return now; };
        result.timeOfDay = [] { return TimeOfDay{12, 0, 0, 0}; };
        return result;
    }

    void tick(uint32_t milliseconds)
    {
        now += milliseconds;
        window.tick();
        QCoreApplication::sendPostedEvents();
    }

    void openMap()
    {
        window.findChild<QAction*>("mapItem")->trigger();
        QApplication::processEvents();
        paints.watch(window.findChild<QWidget*>("mapView"), "map_paints");
    }

    // Rate one, as the turn button sets it.
    void turnRight() { window.findChild<QToolButton*>("turnRightButton")->click(); }

    void run(benchmark::State& state, uint32_t milliseconds)
    {
        paints.reset();
        for (auto _ : state)
            tick(milliseconds);
        paints.report(state);
    }

    // A long practice flight at 300 knots, turned back only well outside the grid (-500..1000), so
    // many segments are clipped or cut.
    void recordTrail(int64_t segments)
    {
        window.findChild<QCheckBox*>("trackCheck")->setChecked(true);
        recordPracticeTrail(window.world().segmentLists, segments,
                            {.sampleDistance = 13.3f, .low = -2500, .high = 3000, .seed = 11, .turnEvery = 40});
        tick(timerMs);
    }
};

void BM_TickDefaultScene(benchmark::State& run)
{
    Trainer trainer;
    trainer.run(run, timerMs);
}
BENCHMARK(BM_TickDefaultScene)->Unit(benchmark::kMicrosecond);

// The same with the map window open beside it: at rest the map is not redrawn.
void BM_TickDefaultSceneWithMap(benchmark::State& run)
{
    Trainer trainer;
    trainer.openMap();
    trainer.run(run, timerMs);
}
BENCHMARK(BM_TickDefaultSceneWithMap)->Unit(benchmark::kMicrosecond);

// Rate one as the keypad's 6 sets it, ticked by the real 50 ms timer.
void BM_TickTurning(benchmark::State& run)
{
    Trainer trainer;
    trainer.turnRight();
    trainer.run(run, timerMs);
}
BENCHMARK(BM_TickTurning)->Unit(benchmark::kMicrosecond);

// The same with the HSI and the RMI in the VOR's and the ADF's places.
void BM_TickTurningWithHsiAndRmi(benchmark::State& run)
{
    Trainer trainer;
    trainer.window.findChild<QAction*>("hsiFaceItem")->trigger();
    trainer.window.findChild<QAction*>("rmiFaceItem")->trigger();
    QApplication::processEvents();
    trainer.paints.watch(trainer.window.findChild<QWidget*>("hsiIndicator"), "hsi_paints");
    trainer.paints.watch(trainer.window.findChild<QWidget*>("rmiIndicator"), "rmi_paints");
    trainer.turnRight();
    trainer.run(run, timerMs);
}
BENCHMARK(BM_TickTurningWithHsiAndRmi)->Unit(benchmark::kMicrosecond);

// The same with the map open, which the turning aircraft makes redraw on every tick.
void BM_TickTurningWithMap(benchmark::State& run)
{
    Trainer trainer;
    trainer.openMap();
    trainer.turnRight();
    trainer.run(run, timerMs);
}
BENCHMARK(BM_TickTurningWithMap)->Unit(benchmark::kMicrosecond);

// The same twenty minutes into a hold flown turning: the map follows the exercise, drawing its
// corridor and its track of 1200 seconds, each second's zone worked out once, on every tick.
void BM_TickTurningInAHoldWithMap(benchmark::State& run)
{
    Trainer trainer;
    trainer.openMap();
    trainer.window.findChild<QAction*>("exercise5Item")->trigger();
    trainer.window.findChildren<QDialog*>("exerciseBrief").back()->findChild<QPushButton*>("briefStartButton")->click();
    trainer.turnRight();
    for (int i = 0; i < 20 * 60 * 20; ++i)
        trainer.tick(timerMs);
    trainer.run(run, timerMs);
}
BENCHMARK(BM_TickTurningInAHoldWithMap)->Unit(benchmark::kMicrosecond);

// Rate one with each tick crossing a whole degree: the heading indicator and the ADF redraw on
// every tick, the worst case of a turn.
void BM_TickTurningGaugesEveryTick(benchmark::State& run)
{
    Trainer trainer;
    trainer.turnRight();
    trainer.run(run, wholeDegreeTickMs);
}
BENCHMARK(BM_TickTurningGaugesEveryTick)->Unit(benchmark::kMicrosecond);

void BM_TickWithTrail(benchmark::State& run)
{
    Trainer trainer;
    trainer.recordTrail(run.range(0));
    trainer.run(run, timerMs);
    run.counters["segments"] = static_cast<double>(trainer.window.world().segmentLists.nodeCount(trailList));
}
BENCHMARK(BM_TickWithTrail)->ArgsProduct({{trailLengths[0], trailLengths[1]}})->Unit(benchmark::kMicrosecond);

// Twenty minutes of an exercise flown turning, then replayed at x16: each frame shows the moment
// 0.8 s on, its figures graded up to it (and, from the debrief, the debrief's picture marked),
// against the live turning tick whose gauges redraw every tick, as they do in a replay at x16.
// Fixed iterations keep the replay short of its end.
void replayAtX16(benchmark::State& run, bool fromTheDebrief)
{
    Trainer trainer;
    trainer.window.findChild<QAction*>("exercise5Item")->trigger();
    trainer.window.findChildren<QDialog*>("exerciseBrief").back()->findChild<QPushButton*>("briefStartButton")->click();
    trainer.turnRight();
    for (int i = 0; i < 20 * 60 * 20; ++i)
        trainer.tick(timerMs);
    trainer.window.findChild<QAction*>("abandonItem")->trigger();
    QDialog* debrief = trainer.window.findChildren<QDialog*>("debriefDialog").back();
    if (fromTheDebrief) {
        debrief->findChild<QPushButton*>("debriefReplayButton")->click();
    } else {
        debrief->close();
        trainer.window.findChild<QAction*>("logbookItem")->trigger();
        trainer.window.findChild<QTableWidget*>("logbookTable")->selectRow(0);
        trainer.window.findChild<QPushButton*>("replayFlightButton")->click();
    }
    auto* replay = trainer.window.findChild<ReplayWindow*>("replayWindow");
    emit replay->speedChosen(16);
    emit replay->playToggled();
    trainer.run(run, timerMs);
}

void BM_ReplayTurningAtX16FromTheDebrief(benchmark::State& run) { replayAtX16(run, true); }
BENCHMARK(BM_ReplayTurningAtX16FromTheDebrief)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_ReplayTurningAtX16FromTheLogbook(benchmark::State& run) { replayAtX16(run, false); }
BENCHMARK(BM_ReplayTurningAtX16FromTheLogbook)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_FloorFillAndCopy(benchmark::State& run)
{
    QImage view(worldImageWidth, worldImageHeight, QImage::Format_RGB32);
    QImage screen(worldImageWidth, worldImageHeight, QImage::Format_RGB32);
    for (auto _ : run) {
        view.fill(Qt::black);
        QPainter painter(&screen);
        painter.drawImage(0, 0, view);
        painter.end();
        benchmark::DoNotOptimize(screen.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FloorFillAndCopy)->Unit(benchmark::kMicrosecond);

} // namespace
