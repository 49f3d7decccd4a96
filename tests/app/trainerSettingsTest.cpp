// The set-up a student leaves, found again at the next start: the faces, the map and where the
// windows stood, the position memories and the kept speed; and a start as on a fresh machine
// where nothing was kept or the file cannot be used.
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "mapWindow.h"
#include "pilotDialog.h"
#include "screenPlacement.h"
#include "trainerFixture.h"

namespace {

// One "group/key" and its text in a settings file.
using Lines = std::vector<std::pair<std::string, std::string>>;

// The file as a user's editor would leave it: each group once, its keys under it.
QByteArray iniText(const Lines& lines)
{
    // Groups keep the order in which they first appear, even if their keys are scattered: map/x,
    // memory3/x, map/y gives [map] with x and y, then [memory3] with x.
    std::vector<std::string> groups;
    for (const auto& [key, text] : lines)
        if (const std::string group = key.substr(0, key.find('/')); std::ranges::find(groups, group) == groups.end())
            groups.push_back(group);
    std::string file;
    for (const std::string& group : groups) {
        file += "[" + group + "]\n";
        for (const auto& [key, text] : lines)
            if (key.substr(0, key.find('/')) == group)
                file += key.substr(key.find('/') + 1) + "=" + text + "\n";
    }
    return QByteArray::fromStdString(file);
}

// QRect(300, 40, 400, 300) reads "300,40 400x300".
std::string placeText(const QRect& place)
{
    std::ostringstream text;
    text << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
    return text.str();
}

std::string memoryText(const PositionMemory& m)
{
    std::ostringstream text;
    // Nine significant digits tell any two different floats apart, so equal texts mean equal
    // values. The -1234.567f used below prints as -1234.56702; the stream's usual six digits would
    // give -1234.57 and hide a loss.
    text.precision(9);
    text << m.airspeed << " kt, OBS " << m.obsCourse << ", heading " << m.heading << ", at " << m.aircraftX << ","
         << m.aircraftY << ", wind " << m.windDirection << "/" << m.windSpeed << ", rate " << int{m.turnRateNumber}
         << ", switches " << m.switches.adfOverlay << m.switches.vorOn << m.switches.dmeOn << m.switches.adfOn
         << ", view " << m.view.viewPitch << " " << m.view.viewDistance << " " << static_cast<int>(m.view.viewMode);
    return text.str();
}

// Adds restarts on chosen files and a description of the set-up to the fixture. The restart() here
// hides the fixture's own, and both forms end with a new window in the same member, so pointers to
// widgets taken before a restart are dead after it.
struct TrainerSettingsTest : TrainerFixture {
    QString settingsPath() const { return trainerFilesIn(home.path()).settings; }

    // Closed as a user closes it, then started again on these files, as the fixture starts it.
    void restart(const TrainerFiles& files)
    {
        // Some tests and restartOn() have closed the window already.
        if (window->isVisible())
            window->close();
        // The old window is gone before the new one is built. Assigning directly would construct
        // the new one first, with two trainers on the same files for a while.
        window.reset();
        window = std::make_unique<MainWindow>(machine.services(), files);
        control<QTimer>("simulatorTimer")->stop();
        window->show();
    }
    void restart() { restart(trainerFilesIn(home.path())); }

    // Closed, then started on a settings file of this text.
    void restartOn(const QByteArray& settings)
    {
        // Closing may write settings, so it comes before the file is filled; the other way round
        // it could overwrite the text under test. Opening for writing then empties the file, and
        // nothing of the earlier text remains.
        window->close();
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(settings), settings.size());
        file.close();
        restart();
    }

    // Null as long as this window has not opened its map, so callers test the pointer first.
    MapWindow* map() const { return window->findChild<MapWindow*>("mapWindow"); }
    QList<QMessageBox*> messages() const { return window->findChildren<QMessageBox*>("settingsMessage"); }

    // What a user finds of the kept set-up, as text a failure reads.
    std::vector<std::string> setUpFound() const
    {
        // Gathers the set-up into lines that can be compared as a whole between two runs. Menu
        // items and gauges are listed separately, so a face that is ticked but not shown makes a
        // difference. As it opens and closes the pilot dialog, calling it is not free of side
        // effects on the window.
        std::vector<std::string> found;
        for (const char* item : {"vorFaceItem", "hsiFaceItem", "adfFaceItem", "rmiFaceItem", "standard1Item",
                                 "standard2Item", "standard3Item", "standard4Item"})
            if (control<QAction>(item)->isChecked())
                found.push_back(item);
        for (const char* gauge : {"vorIndicator", "hsiIndicator", "adfIndicator", "rmiIndicator"})
            if (control<InstrumentGauge>(gauge)->isVisible())
                found.push_back(gauge);
        found.push_back("main window at " + placeText(windowPlace(*window)));
        // A closed map may still exist as an object, so being open means both present and visible;
        // the menu's tick has to agree.
        const bool mapOpen = map() != nullptr && map()->isVisible();
        EXPECT_EQ(control<QAction>("mapItem")->isChecked(), mapOpen);
        found.push_back(mapOpen ? "map at " + placeText(windowPlace(*map())) : "no map");
        for (int number = 1; number <= positionMemoryCount; ++number)
            found.push_back("memory " + std::to_string(number) + ": " + memoryText(state().memory(number)));
        // The number and its readout are both listed, since the label could stay behind when the
        // value is restored.
        found.push_back("saved " + std::to_string(state().savedSpeed) + ", shown "
                        + control<QLabel>("savedSpeedReadout")->text().toStdString());
        // The pilot's name is read where a user would see it. The dialog is closed and marked for
        // deletion, so repeated calls do not gather dialogs.
        control<QAction>("pilotItem")->trigger();
        auto* pilot = latest<PilotDialog>("pilotDialog");
        found.push_back("pilot " + pilot->pilot().toStdString());
        pilot->close();
        pilot->deleteLater();
        return found;
    }

    // The settings' files: the logbook that shares the folder is made at every start.
    QStringList filesInHome() const
    {
        QStringList files = QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // The prefix also covers the files SQLite may put beside its database, such as a journal.
        files.removeIf([](const QString& name) { return name.startsWith("logbook.sqlite"); });
        return files;
    }
};

TEST_F(TrainerSettingsTest, ARestartBringsBackTheFacesTheMapBothPlacesTheMemoriesTheSavedSpeedAndTheStandard)
{
    control<QAction>("hsiFaceItem")->trigger();
    control<QAction>("standard3Item")->trigger();
    control<QAction>("rmiFaceItem")->trigger();
    setFlightThroughControls();
    control<QCheckBox>("adfOnCheck")->setChecked(false);
    control<QTabBar>("viewTabs")->setCurrentIndex(1);
    control<QScrollBar>("zoomBar")->setValue(700);
    control<QScrollBar>("pitchBar")->setValue(150);
    // Neither this value nor the 0.1 below has an exact binary form, so a file that rounds them
    // would be found out by the exact comparisons after the restart.
    state().aircraftX = -1234.567f;
    state().aircraftY = 0.1f;
    tick();
    control<QAction>("mark3Item")->trigger();
    QTest::keyClick(window.get(), Qt::Key_F9);
    tick();
    control<QAction>("mark8Item")->trigger();
    // The bar counts downwards: -180 is 180 knots. Saved after the marks, this speed differs from
    // the 240 held in memory 3, so recalling one cannot pass for recalling the other.
    control<QScrollBar>("speedBar")->setValue(-180);
    control<QPushButton>("saveSpeedButton")->click();
    control<QAction>("mapItem")->trigger();
    putWindowAt(*map(), {300, 40, 400, 300});
    window->move(20, 10);
    // Copies, since the state they come from goes with the window at the restart.
    const PositionMemory third = state().memory(3);
    const PositionMemory eighth = state().memory(8);
    const std::vector<std::string> before = setUpFound();

    restart();

    // Equal lists show that nothing was lost; the checks after it name actual values, so a set-up
    // lost on both sides could not pass.
    EXPECT_EQ(setUpFound(), before);
    EXPECT_EQ(windowPlace(*map()), QRect(300, 40, 400, 300));
    EXPECT_EQ(window->pos(), QPoint(20, 10));
    EXPECT_EQ(control<QLabel>("savedSpeedReadout")->text(), "180 kts");
    EXPECT_EQ(memoryText(state().memory(3)), memoryText(third));
    EXPECT_EQ(memoryText(state().memory(8)), memoryText(eighth));
    // Memory 1 was not marked and has to come back at its defaults, not filled from a neighbour.
    EXPECT_EQ(memoryText(state().memory(1)), memoryText(PositionMemory{}));
    // Each recalled as on the day it was marked.
    QTest::keyClick(window.get(), Qt::Key_F3);
    // Exact equality, not nearness: the position must pass through the file without a bit lost.
    EXPECT_EQ(state().aircraftX, third.aircraftX);
    EXPECT_EQ(state().aircraftY, third.aircraftY);
    EXPECT_EQ(control<QLabel>("airspeedReadout")->text(), "240 kts");
    EXPECT_EQ(control<QLabel>("turnRateReadout")->text(), "Rate 2");
    EXPECT_FALSE(control<QCheckBox>("adfOnCheck")->isChecked());
    EXPECT_EQ(control<QScrollBar>("zoomBar")->value(), 700);
    // The recall of memory 3 has just set 240 knots, so 180 here can come only from the saved
    // speed.
    control<QPushButton>("recallSpeedButton")->click();
    EXPECT_EQ(state().airspeed, 180);

    // The map closed by the user stays closed; the faces chosen back stay so.
    map()->close();
    control<QAction>("vorFaceItem")->trigger();
    restart();
    // A closed map is not even created at the start.
    EXPECT_EQ(map(), nullptr);
    EXPECT_TRUE(control<QAction>("vorFaceItem")->isChecked());
    EXPECT_TRUE(control<InstrumentGauge>("vorIndicator")->isVisible());
    EXPECT_TRUE(control<QAction>("rmiFaceItem")->isChecked());
    // Where it was closed, at its place of the last run.
    control<QAction>("mapItem")->trigger();
    // The place is kept apart from whether the map is open, so it outlasts a run in which the map
    // stayed closed.
    EXPECT_EQ(windowPlace(*map()), QRect(300, 40, 400, 300));
}

// A crash loses no more than where a window was moved to.
TEST_F(TrainerSettingsTest, EachChangeIsWrittenAsItIsMade)
{
    control<QAction>("hsiFaceItem")->trigger();
    control<QScrollBar>("speedBar")->setValue(-300);
    tick();
    control<QAction>("mark5Item")->trigger();
    control<QPushButton>("saveSpeedButton")->click();
    control<QAction>("mapItem")->trigger();
    // Moved but not closed: the position is the one change here that is not expected in the copied
    // file.
    window->move(30, 20);
    const PositionMemory fifth = state().memory(5);

    // The file as the killed trainer left it, used by another.
    QTemporaryDir second;
    // Copied while the first trainer is still open, so the copy holds what was written at each
    // change and nothing that waits for closing.
    ASSERT_TRUE(QFile::copy(settingsPath(), trainerFilesIn(second.path()).settings));
    // The restart closes the first window, but that one writes to its own folder and the copy
    // stays as it was.
    restart(trainerFilesIn(second.path()));
    EXPECT_TRUE(control<QAction>("hsiFaceItem")->isChecked());
    EXPECT_EQ(memoryText(state().memory(5)), memoryText(fifth));
    EXPECT_EQ(state().savedSpeed, 300);
    ASSERT_NE(map(), nullptr);
    EXPECT_TRUE(map()->isVisible());
    EXPECT_NE(window->pos(), QPoint(30, 20));
}

TEST_F(TrainerSettingsTest, AFreshFolderStartsAsOnAFreshMachineAndWritesNothingUntilAChange)
{
    const std::vector<std::string> fresh = setUpFound();
    EXPECT_FALSE(control<QAction>("mapItem")->isChecked());
    // Flown, set up and closed, but nothing that is kept changed.
    control<QScrollBar>("speedBar")->setValue(-120);
    control<QScrollBar>("windSpeedBar")->setValue(-20);
    QTest::keyClick(window.get(), Qt::Key_F9);
    for (int i = 0; i < 20; ++i)
        tick();
    restart();
    // Closing must not write the defaults out either; the file's mere existence would show it.
    EXPECT_TRUE(filesInHome().isEmpty()) << filesInHome().join(", ").toStdString();
    EXPECT_EQ(setUpFound(), fresh);
    EXPECT_TRUE(messages().isEmpty());

    // The first change to something kept creates the file, and no other file beside it.
    control<QAction>("rmiFaceItem")->trigger();
    EXPECT_EQ(filesInHome(), QStringList{"quorvane.conf"});
}

// Each bad value is read as if it were not there, and only it: its neighbours are read.
TEST_F(TrainerSettingsTest, EachBadValueIsIgnoredOnItsOwn)
{
    // Each value differs from what a start without it would give, or leaving it out would change
    // nothing to see; the loop checks this for every key it tries. A new key needs such a value
    // too.
    const Lines good{
        {"instruments/courseFace", "hsi"},
        {"instruments/bearingFace", "rmi"},
        {"instruments/savedSpeed", "180"},
        {"map/open", "true"},
        {"map/x", "300"},
        {"map/y", "40"},
        {"map/width", "400"},
        {"map/height", "300"},
        {"mainWindow/x", "20"},
        {"mainWindow/y", "10"},
        {"mainWindow/width", "600"},
        {"mainWindow/height", "450"},
        {"memory3/airspeed", "240"},
        {"memory3/obsCourse", "123.5"},
        {"memory3/heading", "359.5"},
        {"memory3/x", "-1234.25"},
        {"memory3/y", "5678.5"},
        {"memory3/windDirection", "360"},
        {"memory3/windSpeed", "25"},
        {"memory3/turnRate", "-2"},
        {"memory3/adfOverlay", "true"},
        {"memory3/vorOn", "false"},
        {"memory3/dmeOn", "false"},
        {"memory3/adfOn", "false"},
        {"memory3/viewPitch", "150"},
        {"memory3/viewDistance", "700"},
        {"memory3/viewMode", "2"},
        {"training/pilot", "Ann Berg"},
        {"training/standard", "faa-ir"},
    };
    struct Case {
        const char* key;
        const char* text;
    };
    // Each case replaces one value with text that is out of range, of the wrong kind or off every
    // screen. Fractions are refused where whole numbers are kept: 180.5 for the saved speed,
    // though 123.5 is good for a course.
    const Case cases[] = {
        {"instruments/courseFace", "HSI2"},
        {"instruments/bearingFace", "1"},
        {"instruments/savedSpeed", "601"},
        {"instruments/savedSpeed", "-5"},
        {"instruments/savedSpeed", "180.5"},
        {"map/open", "yes"},
        {"map/x", "-3000"}, // on no screen
        {"map/width", "0"},
        {"mainWindow/x", "5000"}, // on no screen
        {"mainWindow/y", "1e3"},
        {"mainWindow/height", "-450"},
        {"memory3/airspeed", "601"},
        {"memory3/airspeed", ""},
        {"memory3/obsCourse", "1, 2"}, // a list
        {"memory3/heading", "-0.5"},
        {"memory3/heading", "nan"},
        {"memory3/x", "inf"},
        {"memory3/y", "1e39"}, // beyond a float
        {"memory3/windDirection", "12.5"},
        {"memory3/windSpeed", "101"},
        {"memory3/turnRate", "-61"},
        {"memory3/adfOverlay", "1"},
        {"memory3/vorOn", "maybe"},
        {"memory3/viewPitch", "89.5"},
        {"memory3/viewDistance", "10001"},
        {"memory3/viewMode", "5"},
        {"memory3/viewMode", "0"},
        {"training/pilot", "  "},
        {"training/pilot", "Ann, Ben"}, // a list
        {"training/pilot", "A name longer than sixty letters, which no dialog would have taken"},
        {"training/standard", "FAA instrument rating (ACS)"}, // the menu's name, not the file's
        {"training/standard", "faa"},
    };
    restartOn(iniText(good));
    const std::vector<std::string> allGood = setUpFound();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        Lines without;
        Lines bad;
        // Two files are made from the good one. For memory3/heading, the first lacks the key and
        // the second has -0.5 in place of 359.5; all other lines are the same in both.
        for (const auto& [key, text] : good) {
            if (key != c.key)
                without.emplace_back(key, text);
            bad.emplace_back(key, key == c.key ? c.text : text);
        }
        restartOn(iniText(without));
        const std::vector<std::string> missing = setUpFound();
        // Guards the comparison below: if the key were not read at all, a missing and a bad value
        // would look alike and prove nothing.
        EXPECT_NE(missing, allGood) << "the value is read";
        restartOn(iniText(bad));
        // The bad value counts as missing, and as all the others are good in both files, a
        // neighbour dropped along with it would show here.
        EXPECT_EQ(setUpFound(), missing);
        // A single bad value passes without a word, unlike a file that cannot be read as a whole.
        EXPECT_TRUE(messages().isEmpty());
    }
}

TEST_F(TrainerSettingsTest, AFileItCannotReadIsLeftByteForByteAndSaidOnce)
{
    const std::vector<std::string> fresh = setUpFound();
    // One text with a broken group heading and one binary file. The binary one states its length
    // of 16, as its zero bytes would otherwise end it early, and its literal is split because the
    // E after \x7f would be taken as another hex digit.
    const QByteArray files[] = {
        iniText({{"instruments/courseFace", "hsi"}}).replace("[instruments]", "[instruments"),
        QByteArray("\x7f"
                   "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0",
                   16),
    };
    for (const QByteArray& unreadable : files) {
        SCOPED_TRACE(unreadable.toHex().toStdString());
        restartOn(unreadable);
        EXPECT_EQ(setUpFound(), fresh);
        // Messages are children of the window, so each restart begins the count anew.
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages().front()->isVisible());
        EXPECT_FALSE(messages().front()->isModal());
        EXPECT_TRUE(messages().front()->text().contains(QDir::toNativeSeparators(settingsPath())));

        // From here to the close come changes that would each be written with a usable file. None
        // may touch this one, so that a user can still rescue it.
        control<QAction>("hsiFaceItem")->trigger();
        control<QAction>("mark1Item")->trigger();
        control<QPushButton>("saveSpeedButton")->click();
        control<QAction>("mapItem")->trigger();
        window->move(40, 30);
        window->close();
        EXPECT_EQ(messages().size(), 1);
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), unreadable);
        // No substitute or backup file appears beside it either.
        EXPECT_EQ(filesInHome(), QStringList{"quorvane.conf"});
    }
}

TEST_F(TrainerSettingsTest, AFolderItCannotWriteToIsSaidInOneMessage)
{
    // A folder no one can make, root included: its path is a file's.
    QFile occupied(home.filePath("occupied"));
    ASSERT_TRUE(occupied.open(QIODevice::WriteOnly));
    occupied.close();
    // The settings' folder is now a path that belongs to a plain file, so creating it fails
    // whatever the user's rights.
    restart(trainerFilesIn(occupied.fileName()));
    // Starting reads but has nothing to write, so the trouble does not show until the first
    // change.
    EXPECT_TRUE(messages().isEmpty());

    control<QAction>("hsiFaceItem")->trigger();
    control<QAction>("mark1Item")->trigger();
    control<QAction>("mark2Item")->trigger();
    control<QPushButton>("saveSpeedButton")->click();
    // Four changes could not be kept, yet the message comes once; it is not modal, so it does not
    // hold up the flight.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front()->isVisible());
    EXPECT_FALSE(messages().front()->isModal());
    EXPECT_TRUE(messages().front()->text().contains(QDir::toNativeSeparators(occupied.fileName())));
    // The trainer flies on as set up.
    EXPECT_TRUE(control<InstrumentGauge>("hsiIndicator")->isVisible());
    window->move(40, 30);
    window->close();
    // The place that closing would keep is lost as well, without a second message.
    EXPECT_EQ(messages().size(), 1);
}

} // namespace
