// A long, hostile session: random user actions in any order, interleaved with ticks of any
// length, checking after each that the trainer is still consistent.
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>

#include "stateChecks.h"
#include "trainerFixture.h"

namespace {

#ifdef QUORVANE_SANITIZED_BUILD
constexpr int actionCount = 10000;
#else
constexpr int actionCount = 100000;
#endif
constexpr int dialogActionCount = 400;
constexpr int trailCheckInterval = 500;

uint32_t monkeySeed()
{
    const char* text = std::getenv("QUORVANE_MONKEY_SEED");
    return text != nullptr ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : 20261222u;
}

template <typename Control>
std::vector<Control*> controlsNamed(const TrainerFixture& fixture, std::initializer_list<const char*> names)
{
    std::vector<Control*> found;
    for (const char* name : names)
        found.push_back(fixture.control<Control>(name));
    return found;
}

struct Monkey : TrainerFixture {
    std::mt19937 random{monkeySeed()};
    JoystickReading& stick = machine.stick;

    // Found once: the session acts on them many thousand times.
    const std::vector<QAction*> menuItems = controlsNamed<QAction>(
        *this,
        {"defaultSizeItem", "station1Item", "station2Item", "randomStationItem", "randomItem",  "randomWithWindItem",
         "recall1Item",     "recall2Item",  "recall3Item",  "recall4Item",       "recall5Item", "recall6Item",
         "recall7Item",     "recall8Item",  "mark1Item",    "mark2Item",         "mark3Item",   "mark4Item",
         "mark5Item",       "mark6Item",    "mark7Item",    "mark8Item",         "mapItem",     "vorFaceItem",
         "hsiFaceItem",     "adfFaceItem",  "rmiFaceItem"});
    const std::vector<QAction*> dialogItems
        = controlsNamed<QAction>(*this, {"quickHintsItem", "aboutItem", "keysItem"});
    const std::vector<QAbstractButton*> buttons = controlsNamed<QAbstractButton>(*this,
                                                                                 {"joystickCheck",
                                                                                  "tiltCheck",
                                                                                  "gridCheck",
                                                                                  "omniCheck",
                                                                                  "roseCheck",
                                                                                  "trackCheck",
                                                                                  "clearTrackButton",
                                                                                  "windDisplayCheck",
                                                                                  "clockResetButton",
                                                                                  "adfOverlayCheck",
                                                                                  "headingBugResetButton",
                                                                                  "vorOnCheck",
                                                                                  "dmeCheck",
                                                                                  "adfOnCheck",
                                                                                  "adfCardResetButton",
                                                                                  "turnLeftButton",
                                                                                  "turnRightButton",
                                                                                  "straightButton",
                                                                                  "saveSpeedButton",
                                                                                  "recallSpeedButton",
                                                                                  "viewResetButton"});
    const std::vector<QScrollBar*> bars = controlsNamed<QScrollBar>(
        *this, {"speedBar", "obsBar", "windDirectionBar", "windSpeedBar", "pitchBar", "zoomBar"});
    const std::vector<InstrumentGauge*> gauges
        = controlsNamed<InstrumentGauge>(*this, {"headingIndicator", "vorIndicator", "adfIndicator", "windIndicator"});
    ImageView* worldImage = control<ImageView>("worldImage");
    QTabBar* viewTabs = control<QTabBar>("viewTabs");
    QCheckBox* joystickCheck = control<QCheckBox>("joystickCheck");
    TrainerChecks checks{*window};
    std::set<std::string> dialogsSeen; // captions of the dialogs that opened

    Monkey()
    {
        stick = {256, 256, false, false};
        window->createDialogs();
    }

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    QPoint somewhere(int width, int height) { return {between(-60, width + 60), between(-60, height + 60)}; }
    Qt::MouseButton anyButton()
    {
        const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        return buttons[below(3)];
    }

    void pressKey()
    {
        static const Qt::Key tableKeys[] = {Qt::Key_0, Qt::Key_2, Qt::Key_4, Qt::Key_5, Qt::Key_6, Qt::Key_8};
        static const Qt::Key arrows[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
        switch (below(4)) {
        case 0:
            QTest::keyClick(window.get(), tableKeys[below(6)], Qt::KeypadModifier);
            break;
        case 1:
            QTest::keyClick(window.get(), arrows[below(4)], below(2) ? Qt::KeypadModifier : Qt::NoModifier);
            break;
        case 2:
            QTest::keyClick(window.get(), static_cast<Qt::Key>(Qt::Key_F1 + below(10)));
            break;
        default: {
            const int key
                = below(3) ? between(Qt::Key_Space, Qt::Key_AsciiTilde) : between(Qt::Key_Escape, Qt::Key_F12);
            Qt::KeyboardModifiers modifiers;
            for (Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::KeypadModifier})
                if (below(3) == 0)
                    modifiers |= m;
            if (key == Qt::Key_F4 && (modifiers & ~Qt::KeypadModifier) == Qt::AltModifier)
                modifiers |= Qt::ShiftModifier;
            // Sent as plain events: QTest asserts on keys that have no text.
            QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window.get();
            QKeyEvent press(QEvent::KeyPress, key, modifiers);
            QKeyEvent release(QEvent::KeyRelease, key, modifiers);
            QApplication::sendEvent(target, &press);
            QApplication::sendEvent(target, &release);
        }
        }
    }

    // With the dialogs, one choice in two opens one of them, which closes once it stands open.
    void chooseMenuItem(bool withDialogs)
    {
        if (withDialogs && below(2) == 0) {
            QTimer::singleShot(0, [this] {
                if (QWidget* dialog = QApplication::activeModalWidget()) {
                    dialogsSeen.insert(dialog->windowTitle().toStdString());
                    dialog->close();
                }
            });
            dialogItems[static_cast<size_t>(below(static_cast<int>(dialogItems.size())))]->trigger();
            return;
        }
        menuItems[static_cast<size_t>(below(static_cast<int>(menuItems.size())))]->trigger();
    }

    void pressButtonOrSwitch() { buttons[static_cast<size_t>(below(static_cast<int>(buttons.size())))]->click(); }

    void moveABar()
    {
        QScrollBar* bar = bars[static_cast<size_t>(below(static_cast<int>(bars.size())))];
        const int span = bar->maximum() - bar->minimum();
        bar->setValue(between(bar->minimum() - span, bar->maximum() + span));
    }

    void useAGauge()
    {
        InstrumentGauge* gauge = gauges[static_cast<size_t>(below(static_cast<int>(gauges.size())))];
        const Qt::MouseButton button = anyButton();
        QTest::mousePress(gauge, button, {}, somewhere(gauge->width(), gauge->height()));
        for (int moves = below(4); moves > 0; --moves)
            QTest::mouseMove(gauge, somewhere(gauge->width(), gauge->height()));
        if (below(4) != 0)
            QTest::mouseRelease(gauge, button, {}, somewhere(gauge->width(), gauge->height()));
    }

    void dragTheView()
    {
        const Qt::MouseButton button = anyButton();
        QTest::mousePress(worldImage, button, {}, somewhere(466, 194));
        for (int moves = below(5); moves > 0; --moves)
            QTest::mouseMove(worldImage, somewhere(466, 194));
        if (below(4) != 0)
            QTest::mouseRelease(worldImage, button, {}, below(2) ? somewhere(466, 194) : QPoint(5000, -3000));
    }

    void scriptTheStick()
    {
        static const uint16_t extremes[] = {0, 1, 255, 256, 257, 511, 512, 65535};
        switch (below(3)) {
        case 0:
            stick = {extremes[below(8)], extremes[below(8)], below(2) == 0, below(2) == 0};
            break;
        case 1:
            stick = {256, 256, false, false}; // pulled out
            break;
        default:
            stick = {static_cast<uint16_t>(between(0, 511)), static_cast<uint16_t>(between(0, 511)), below(3) == 0,
                     below(3) == 0};
        }
    }

    void act(bool withDialogs)
    {
        switch (below(12)) {
        case 0:
        case 1:
        case 2:
            pressKey();
            break;
        case 3:
            chooseMenuItem(withDialogs);
            break;
        case 4:
        case 5:
            pressButtonOrSwitch();
            break;
        case 6:
            moveABar();
            break;
        case 7:
            viewTabs->setCurrentIndex(between(-1, 4));
            break;
        case 8:
            useAGauge();
            break;
        case 9:
            dragTheView();
            break;
        case 10:
            window->resize(between(1, 4000), between(1, 3000));
            break;
        default:
            scriptTheStick();
        }
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        if (!window->isVisible())
            window->show();
    }

    uint32_t stepMilliseconds()
    {
        const int kind = below(100);
        if (kind < 90)
            return static_cast<uint32_t>(between(0, 100));
        if (kind < 99)
            return static_cast<uint32_t>(between(0, 10000));
        return static_cast<uint32_t>(between(0, 600000));
    }

    // What the session reached, so that a run that exercised nothing cannot pass.
    struct Coverage {
        int64_t longestTrail = 0;
        bool flewWithTheStick = false;
        bool dragged = false;
        bool sawEveryView[4] = {};
        float farthest = 0;
    } coverage;

    void record()
    {
        coverage.longestTrail = std::max(coverage.longestTrail, world().segmentLists.nodeCount(trailList));
        coverage.flewWithTheStick |= joystickCheck->isChecked() && state().turnRateNumber != 0;
        coverage.dragged |= state().dragging;
        coverage.sawEveryView[tabIndexOf(state().viewMode)] = true;
        coverage.farthest = std::max({coverage.farthest, std::fabs(state().aircraftX), std::fabs(state().aircraftY)});
    }

    void run(int actions, bool withDialogs)
    {
        SCOPED_TRACE(testing::Message() << "QUORVANE_MONKEY_SEED=" << monkeySeed());
        const int wrapAt = actions / 2;
        for (int i = 0; i < actions; ++i) {
            act(withDialogs);
            if (i == wrapAt)
                machine.now = 0xFFFFFFFFu - 20; // the next ticks cross the counter's wrap
            tick(stepMilliseconds());
            const bool fullCheck = i % trailCheckInterval == 0;
            checks.expectConsistent(fullCheck);
            if (fullCheck)
                record();
            if (testing::Test::HasFailure()) {
                ADD_FAILURE() << "after action " << i;
                return;
            }
        }
    }
};

} // namespace

TEST_F(Monkey, LongHostileSessionStaysConsistent)
{
    run(actionCount, false);
    EXPECT_GT(coverage.longestTrail, 2);
    EXPECT_TRUE(coverage.flewWithTheStick);
    EXPECT_TRUE(coverage.dragged);
    for (bool seen : coverage.sawEveryView)
        EXPECT_TRUE(seen);
    EXPECT_GT(coverage.farthest, 10000);
}

TEST_F(Monkey, ShortSessionWithTheDialogs)
{
    run(dialogActionCount, true);
    EXPECT_EQ(dialogsSeen, (std::set<std::string>{"Quorvane - About", "Quorvane - Keys", "Quorvane - Quick Hints"}));
}
