/*
 * Checks that finished flights survive a logbook that cannot take them, either because its file
 * may not grow or because it is not a logbook. Each test hands flights to a keeper over a file in
 * a temporary folder and looks at what was written, what is still held in memory and what was
 * said. The first test runs the keeper in a forked child, so that the file size limit does not
 * touch the test program, and then counts the flights from the parent.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "flightKeeper.h"
#include "flownFlight.h"

namespace {

namespace fs = std::filesystem;

constexpr std::chrono::sys_seconds christmas{std::chrono::seconds(1798200000)};

class FlightKeeperTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string folder = (fs::temp_directory_path() / "flightKeeperTest-XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        folder_ = folder;
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path file() const { return folder_ / "logbook.sqlite"; }
    FinishedFlight finished(const FlownFlight& flight) const
    {
        return {"Ann", christmas, flight.result, flight.record};
    }

    fs::path folder_;
    FlownFlight shortFlight_ = flyFlight(ExerciseKind::CourseInbound, 5, 0.5);
};

TEST_F(FlightKeeperTest, AFullDiskKeepsTheFlightsSaysSoOnceAndWritesThemWhenThereIsRoomAgain)
{
    const FlownFlight longFlight = flyFlight(ExerciseKind::RadialOutbound, 7, 20);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Without this the signal sent for a write past the limit would end the child, instead of
        // the write failing.
        signal(SIGXFSZ, SIG_IGN);
        FlightKeeper keeper(file());
        if (keeper.logbook() == nullptr || keeper.keep(finished(shortFlight_)))
            _exit(1);
        // The limit holds for each file by itself, so it is measured from the larger of the
        // database and its write-ahead log.
        const auto size = std::max(fs::file_size(file()), fs::file_size(file().string() + "-wal"));
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t unlimited = limit.rlim_cur;
        // Only the soft limit is lowered, so the child may raise it again below.
        limit.rlim_cur = size + 4096;
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::optional<std::string> first = keeper.keep(finished(longFlight));
        if (!first || first->find(file().string()) == std::string::npos)
            _exit(2);
        if (keeper.keep(finished(shortFlight_)) || keeper.unwritten().size() != 2)
            _exit(3); // said once, not once a flight
        limit.rlim_cur = unlimited;
        setrlimit(RLIMIT_FSIZE, &limit);
        // This call brings in the two flights held back as well as its own, which with the first
        // makes the four counted at the end.
        if (keeper.keep(finished(shortFlight_)) || !keeper.unwritten().empty())
            _exit(4);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    FlightKeeper keeper(file());
    ASSERT_NE(keeper.logbook(), nullptr) << keeper.openingNotice();
    const auto flights = keeper.logbook()->flights();
    ASSERT_TRUE(flights);
    EXPECT_EQ(flights->size(), 4u);
}

TEST_F(FlightKeeperTest, WithoutALogbookTheFlightsAreKeptForTheRunAndNothingMoreIsSaid)
{
    {
        std::ofstream(file(), std::ios::binary) << "not a logbook at all";
    }
    FlightKeeper keeper(file());
    EXPECT_EQ(keeper.logbook(), nullptr);
    EXPECT_NE(keeper.openingNotice().find(file().string()), std::string::npos) << keeper.openingNotice();
    EXPECT_FALSE(keeper.keep(finished(shortFlight_)));
    EXPECT_FALSE(keeper.keep(finished(shortFlight_)));
    ASSERT_EQ(keeper.unwritten().size(), 2u);
    EXPECT_EQ(keeper.unwritten()[0].result, shortFlight_.result);
    keeper.forget(0);
    EXPECT_EQ(keeper.unwritten().size(), 1u);
    keeper.forget(5); // no such flight
    EXPECT_EQ(keeper.unwritten().size(), 1u);
}

} // namespace
