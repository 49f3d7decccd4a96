// Files written whole or not at all, on a filesystem that is really full: a small tmpfs mounted for
// the test, which needs root; where it cannot be mounted the cases say why and skip.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "flightKeeper.h"
#include "logbookWindow.h"
#include "wholeFile.h"

namespace {

// Small enough to fill quickly, yet with room for the 20 KB file of the test that succeeds. The
// 200 KB bytes would not fit even on the empty filesystem.
constexpr const char* roomOption = "size=64k";

// A missing file and an empty one both come back as empty bytes, so tests that must tell them
// apart look at names() as well.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT leaves only this helper, not the test that called it. The file is closed, and
// its buffer flushed, when the function returns.
void writePlainly(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Mounts a tiny tmpfs over a temporary folder for each test. The mount has to go before the folder
// member is destroyed, because a mount point cannot be removed.
struct SmallFilesystem : testing::Test {
    QTemporaryDir folder;
    bool mounted = false;

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        if (::mount("quorvane-test", QFile::encodeName(folder.path()).constData(), "tmpfs", 0, roomOption) != 0)
            GTEST_SKIP() << "a tmpfs cannot be mounted here (" << std::strerror(errno)
                         << "); as root the full-filesystem cases run";
        mounted = true;
    }

    void TearDown() override
    {
        // TearDown runs after a skipped SetUp too, when there is nothing to unmount. MNT_DETACH
        // lets the unmount go through even if something still holds a file open.
        if (mounted)
            ::umount2(QFile::encodeName(folder.path()).constData(), MNT_DETACH);
    }

    QString path(const char* name) const { return folder.filePath(name); }

    // Takes every free block with one file.
    void fill() const
    {
        const int fd = ::open(QFile::encodeName(path("filler")).constData(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        const QByteArray block(4096, 'f');
        // A short write still counts as progress; the loop ends when not one more byte is taken.
        // The free block count is then checked, so a test cannot go on with room left.
        while (::write(fd, block.constData(), block.size()) > 0) { }
        ::close(fd);
        struct statvfs room { };
        ASSERT_EQ(::statvfs(QFile::encodeName(folder.path()).constData(), &room), 0);
        ASSERT_EQ(room.f_bavail, 0u);
    }

    // Hidden and system entries are included so that a leftover temporary file would show up.
    QStringList names() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
};

TEST_F(SmallFilesystem, AFullDiskRefusesTheWriteAndLeavesTheEarlierFileOrNoneAsItWas)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> earlier;
        QByteArray bytes;
    };
    // Short bytes wait in Qt's buffer and fail at the flush; long ones fail at the write itself.
    const QByteArray shortBytes(300, 's');
    const QByteArray longBytes(200 * 1024, 'l');
    const Case cases[] = {
        {"a new file, short", std::nullopt, shortBytes},
        {"a new file, longer than the buffer", std::nullopt, longBytes},
        {"over an earlier file, short", QByteArray("exercise,score\nearlier,82\n"), shortBytes},
        {"over an earlier file, longer than the buffer", QByteArray(5000, 'e'), longBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = path("results.csv");
        // The last case left the disk full. Its files must go first, or the earlier file could not
        // be written.
        QFile::remove(target);
        QFile::remove(path("filler"));
        if (c.earlier)
            writePlainly(target, *c.earlier);
        // Comes after the earlier file is in place, and the names are listed after that, so the
        // filler is in both lists.
        fill();
        const QStringList before = names();

        const std::optional<QString> error = writeWholeFile(target, c.bytes);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(*error, qt_error_string(ENOSPC));
        EXPECT_EQ(names(), before) << "nothing left behind, no empty file made";
        if (c.earlier) {
            EXPECT_EQ(contentsOf(target), *c.earlier);
        }
    }
}

TEST_F(SmallFilesystem, WithRoomTheBytesTakeTheEarlierFilesPlaceWhole)
{
    const QString target = path("results.csv");
    writePlainly(target, "earlier");
    const QByteArray bytes(20 * 1024, 'n');
    EXPECT_EQ(writeWholeFile(target, bytes), std::nullopt);
    EXPECT_EQ(contentsOf(target), bytes);
    EXPECT_EQ(names(), QStringList{"results.csv"});
}

TEST_F(SmallFilesystem, TheLogbooksExportOnAFullDiskSaysWhyAndKeepsTheEarlierExport)
{
    // Only the export goes to the small filesystem, so the logbook can still take a flight when
    // that is full.
    const QTemporaryDir logbookFolder; // on a disk with room
    FlightKeeper keeper(logbookFolder.filePath("logbook.sqlite").toStdString());
    ASSERT_NE(keeper.logbook(), nullptr) << keeper.openingNotice();
    FinishedFlight flown;
    flown.pilot = "Ann";
    flown.result.exercise.kind = ExerciseKind::RadialOutbound;
    flown.result.reason = "Within limits";
    ASSERT_FALSE(keeper.keep(flown));
    LogbookWindow logbook(keeper, nullptr);
    logbook.showFlights("Ann", {});
    const QString target = path("quorvane-logbook.csv");
    ASSERT_EQ(logbook.exportTo(target), std::nullopt);
    const QByteArray earlier = contentsOf(target);
    // Makes sure there is real content to compare with; two unreadable files would also be equal.
    ASSERT_TRUE(earlier.contains("Ann,Track a radial outbound")) << earlier.toStdString();
    fill();

    // With a second flight the new export would differ from the first, so finding the old bytes
    // proves the file was not rewritten.
    ASSERT_FALSE(keeper.keep(flown));
    logbook.showFlights("Ann", {});
    EXPECT_EQ(logbook.exportTo(target), qt_error_string(ENOSPC));
    EXPECT_EQ(contentsOf(target), earlier);
}

} // namespace
