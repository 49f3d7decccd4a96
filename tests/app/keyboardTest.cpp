// Flying from any keyboard: the main row's digits, the pause, Ctrl+Q, and the one key list that
// the keys sheet and the README show.
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "keyList.h"
#include "trainerFixture.h"

namespace {

using Keyboard = TrainerFixture;

TEST_F(Keyboard, MainRowDigitsFlyAsTheKeypad)
{
    struct Case {
        const char* name;
        Qt::Key key;
        float airspeed;
        int turnRateNumber;
    };
    // From 300 knots turning at rate one to the right.
    const Case cases[] = {
        {"8: faster", Qt::Key_8, 360, 1},  {"2: slower", Qt::Key_2, 240, 1},  {"0: stop", Qt::Key_0, 0, 1},
        {"4: left", Qt::Key_4, 300, 0},    {"6: right", Qt::Key_6, 300, 2},   {"5: straight", Qt::Key_5, 300, 0},
        {"1: nothing", Qt::Key_1, 300, 1}, {"9: nothing", Qt::Key_9, 300, 1},
    };
    for (const Qt::KeyboardModifiers row : {Qt::KeyboardModifiers(Qt::KeypadModifier), Qt::KeyboardModifiers()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (row == Qt::KeypadModifier ? " on the keypad" : " on the main row"));
            control<QScrollBar>("speedBar")->setValue(-300);
            control<QToolButton>("straightButton")->click();
            control<QToolButton>("turnRightButton")->click();
            QTest::keyClick(window.get(), c.key, row);
            const bool keypadOnly = c.key == Qt::Key_1 || c.key == Qt::Key_9;
            if (keypadOnly && row == Qt::KeypadModifier)
                continue; // keypad 1 and 9 have codes but no action either
            EXPECT_FLOAT_EQ(state().airspeed, c.airspeed);
            EXPECT_EQ(state().turnRateNumber, c.turnRateNumber);
            EXPECT_EQ(control<QLabel>("airspeedReadout")->text(), QString("%1 kts").arg(c.airspeed));
        }
    }
}

TEST_F(Keyboard, PauseHoldsClockPositionAndTrackAndGoesOnWithoutAJump)
{
    control<QScrollBar>("speedBar")->setValue(-360); // 16 world units a second
    control<QCheckBox>("trackCheck")->setChecked(true);
    tick(2000);
    const float x = state().aircraftX;
    const float y = state().aircraftY;
    const double clock = time().clockSeconds;
    const int64_t samples = world().segmentLists.nodeCount(trailList);

    QTest::keyClick(window.get(), Qt::Key_P);
    EXPECT_TRUE(state().paused);
    EXPECT_EQ(control<QLabel>("clockReadout")->text(), "paused");
    for (int i = 0; i < 100; ++i)
        tick(1000);
    control<QAction>("randomItem")->trigger(); // a random start keeps the pause
    control<QAction>("mark1Item")->trigger();
    control<QAction>("recall1Item")->trigger(); // and so does a recall
    EXPECT_TRUE(state().paused);
    EXPECT_EQ(time().clockSeconds, clock);
    EXPECT_EQ(world().segmentLists.nodeCount(trailList), samples);
    EXPECT_EQ(control<QLabel>("clockReadout")->text(), "paused");
    const float randomX = state().aircraftX;
    const float randomY = state().aircraftY;
    EXPECT_TRUE(randomX != x || randomY != y);
    tick(1000);
    EXPECT_FLOAT_EQ(state().aircraftX, randomX);
    EXPECT_FLOAT_EQ(state().aircraftY, randomY);

    machine.advance(30000); // time passing after the last paused tick is not flown either
    QTest::keyClick(window.get(), Qt::Key_Pause);
    EXPECT_FALSE(state().paused);
    tick(50);
    EXPECT_FLOAT_EQ(time().stepSeconds, 0.05f);
    EXPECT_EQ(control<QLabel>("clockReadout")->text(), "00:00:02");
}

TEST_F(Keyboard, CtrlQClosesAndQAloneDoesNot)
{
    QTest::keyClick(window.get(), Qt::Key_Q);
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible());
}

// The README's table is the key list, line for line.
TEST(KeyList, TheReadmeShowsTheList)
{
    const std::filesystem::path readme
        = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "README.md";
    std::ifstream file(readme);
    ASSERT_TRUE(file) << readme;
    std::stringstream text;
    text << file.rdbuf();
    std::string table = "| key | does |\n|---|---|\n";
    for (const KeyHelp& line : keyList())
        table += std::string("| ") + line.keys + " | " + line.action + " |\n";
    table += "\n| mouse | does |\n|---|---|\n";
    for (const KeyHelp& line : mouseList())
        table += std::string("| ") + line.keys + " | " + line.action + " |\n";
    EXPECT_NE(text.str().find(table), std::string::npos) << "README.md should hold:\n" << table;
}

} // namespace
