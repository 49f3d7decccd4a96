// The logbook as the trainer uses it: opened at the start and its list read, a flight written
// the moment it ends, and the recorder's share of every tick.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <unistd.h>

#include "flownFlight.h"
#include "logbook.h"

namespace {

namespace fs = std::filesystem;

constexpr std::chrono::sys_seconds christmas{std::chrono::seconds(1798200000)};
constexpr int ticksIn20Minutes = 20 * 60 * 20;

// A folder of its own for the run's logbooks, gone at the end.
struct BenchFolder {
    fs::path path;
    BenchFolder()
    {
        std::string name = (fs::temp_directory_path() / "logbookBench-XXXXXX").string();
        if (mkdtemp(name.data()))
            path = name;
    }
    ~BenchFolder() { fs::remove_all(path); }
};

BenchFolder& folder()
{
    static BenchFolder bench;
    return bench;
}

std::unique_ptr<Logbook> openLogbook(const fs::path& path)
{
    Outcome<std::unique_ptr<Logbook>> opened = Logbook::open(path);
    if (!opened) {
        std::fprintf(stderr, "%s\n", opened.message().c_str());
        std::abort();
    }
    return std::move(opened.value());
}

// A logbook of this many flights by four pilots over the five exercises, each flight graded and
// with a minute's record, written a flight at a time as the trainer writes them.
const fs::path& logbookOf(int flights)
{
    static std::map<int, fs::path> made;
    if (const auto found = made.find(flights); found != made.end())
        return found->second;
    const fs::path path = folder().path / ("flights" + std::to_string(flights) + ".sqlite");
    std::vector<FlownFlight> kinds;
    for (int kind = 0; kind < exerciseKindCount; ++kind)
        kinds.push_back(flyFlight(static_cast<ExerciseKind>(kind), static_cast<uint32_t>(kind + 1), 1));
    const std::unique_ptr<Logbook> logbook = openLogbook(path);
    const char* pilots[] = {"Ann", "Ben", "Cleo", "Dev"};
    for (int i = 0; i < flights; ++i) {
        const FlownFlight& flight = kinds[static_cast<size_t>(i % exerciseKindCount)];
        if (!logbook->saveFlight(pilots[i % 4], flight.result, flight.record, christmas + std::chrono::minutes(i)))
            std::abort();
    }
    return made.emplace(flights, path).first->second;
}

void BM_OpenAndListFlights(benchmark::State& run)
{
    const fs::path& path = logbookOf(static_cast<int>(run.range(0)));
    for (auto _ : run) {
        const std::unique_ptr<Logbook> logbook = openLogbook(path);
        const Outcome<std::vector<FlightSummary>> flights = logbook->flights();
        benchmark::DoNotOptimize(flights->data());
    }
}
BENCHMARK(BM_OpenAndListFlights)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Opening alone: the check of the tables of flights and criteria.
void BM_Open(benchmark::State& run)
{
    const fs::path& path = logbookOf(static_cast<int>(run.range(0)));
    for (auto _ : run)
        benchmark::DoNotOptimize(openLogbook(path).get());
}
BENCHMARK(BM_Open)->Arg(10000)->Unit(benchmark::kMillisecond);

// One pilot's flights of one exercise with every criterion, as the progress chart asks for them.
void BM_ProgressOfOnePilotsExercise(benchmark::State& run)
{
    const std::unique_ptr<Logbook> logbook = openLogbook(logbookOf(static_cast<int>(run.range(0))));
    for (auto _ : run) {
        const Outcome<std::vector<ProgressFlight>> flights = logbook->progress("Ben", ExerciseKind::DmeArc);
        benchmark::DoNotOptimize(flights->data());
    }
}
BENCHMARK(BM_ProgressOfOnePilotsExercise)->Arg(10000)->Unit(benchmark::kMillisecond);

// The flight, its criteria and its 24 000 ticks in one transaction, on the disk when it returns.
void BM_SaveTwentyMinuteFlight(benchmark::State& run)
{
    const FlownFlight flight = flyFlight(ExerciseKind::RadialOutbound, 7, 20);
    const std::unique_ptr<Logbook> logbook = openLogbook(folder().path / "save.sqlite");
    for (auto _ : run)
        if (!logbook->saveFlight("Ann", flight.result, flight.record, christmas))
            run.SkipWithError("the flight was not written");
    run.counters["recordBytes"] = static_cast<double>(encodeFlightRecord(flight.record).size());
}
BENCHMARK(BM_SaveTwentyMinuteFlight)->Unit(benchmark::kMillisecond);

// A whole 20-minute flight's ticks into a new recorder, its growth included; perTick is the
// share of one tick.
void BM_RecordTwentyMinutes(benchmark::State& run)
{
    SimulationState state;
    state.airspeed = 120;
    state.turnRate = 3;
    const InstrumentSwitches switches;
    for (auto _ : run) {
        FlightRecorder recorder;
        for (int tick = 0; tick < ticksIn20Minutes; ++tick) {
            state.heading += 0.15f;
            state.aircraftX += 0.25f;
            recorder.add(state, switches, tick * 0.05);
        }
        benchmark::DoNotOptimize(recorder.record().ticks.data());
    }
    run.counters["perTick"] = benchmark::Counter(
        ticksIn20Minutes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RecordTwentyMinutes)->Unit(benchmark::kMillisecond);

} // namespace
