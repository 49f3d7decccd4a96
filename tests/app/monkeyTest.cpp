// A long, hostile session: random user actions in any order, interleaved with ticks of any
// length, checking after each that the trainer is still consistent.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>

#include "exercises.h"
#include "stateChecks.h"
#include "trainerFixture.h"

namespace {

#ifdef QUORVANE_SANITIZED_BUILD
// With a full check every 500 actions, this count gives 20 full checks; the larger one below gives
// 200.
constexpr int actionCount = 10000;
#else
constexpr int actionCount = 100000;
#endif
// About one action in 28 opens a dialog, so 400 actions open some 14, or nearly five for each of
// the three. A much smaller count could miss one and fail the last test by chance.
constexpr int dialogActionCount = 400;
constexpr int trailCheckInterval = 500;

// Reads the seed as a decimal number. Text that does not start with a number gives seed 0 and no
// error. The generator and the trace in run() each call this, so the variable must not change
// during a session, or the printed seed would not be the one used.
uint32_t monkeySeed()
{
    const char* text = std::getenv("QUORVANE_MONKEY_SEED");
    return text != nullptr ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : 20261222u;
}

// The result keeps the order of the names. Items are later picked by index, so reordering a list
// changes the session that a given seed produces.
template <typename Control>
std::vector<Control*> controlsNamed(const TrainerFixture& fixture, std::initializer_list<const char*> names)
{
    std::vector<Control*> found;
    for (const char* name : names)
        found.push_back(fixture.control<Control>(name));
    return found;
}

// Holds the controls a session may touch, the random choices and the record of what was reached.
// The googletest framework builds a new object for each test, so each session starts again from
// the same seed.
struct Monkey : TrainerFixture {
    // The actions and tick lengths all draw from this one generator. Adding, dropping or moving a
    // single draw therefore changes everything that follows it, and a seed noted earlier no longer
    // replays the same session.
    std::mt19937 random{monkeySeed()};
    // A reference into the machine, so assigning to it changes the reading held there.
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
    // Their windows fly along with the trainer, so they join every session.
    const std::vector<QAction*> trainingItems = trainingMenuItems();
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
    const std::vector<InstrumentGauge*> gauges = controlsNamed<InstrumentGauge>(
        *this, {"headingIndicator", "vorIndicator", "adfIndicator", "windIndicator", "hsiIndicator", "rmiIndicator"});
    ImageView* worldImage = control<ImageView>("worldImage");
    QTabBar* viewTabs = control<QTabBar>("viewTabs");
    QCheckBox* joystickCheck = control<QCheckBox>("joystickCheck");
    TrainerChecks checks{*window};
    std::set<std::string> dialogsSeen; // captions of the dialogs that opened

    // The members above are looked up before this body runs, so what they name must exist before
    // createDialogs() is called.
    Monkey()
    {
        stick = {256, 256, false, false};
        window->createDialogs();
    }

    // Runs while the members are still being initialized, so it may use only the fixture's own
    // parts and not members declared further down. The exercise items are named by number, so a
    // higher exerciseKindCount brings the new ones in without a change here.
    std::vector<QAction*> trainingMenuItems() const
    {
        std::vector<QAction*> items;
        for (int kind = 1; kind <= exerciseKindCount; ++kind)
            items.push_back(control<QAction>(("exercise" + std::to_string(kind) + "Item").c_str()));
        for (const char* name : {"whereAmIItem", "againItem", "startNumberItem", "abandonItem", "practiseNextItem",
                                 "pilotItem", "logbookItem"})
            items.push_back(control<QAction>(name));
        return items;
    }

    // Gives 0 to n - 1. n must be at least 1, since an empty range is undefined for the
    // distribution; callers that pick from a list that may be empty test for that first.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    // Both ends are included, and low must not exceed high. The standard does not fix how the
    // distribution maps the generator's numbers, so a seed replays the same session only with the
    // same standard library.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    // Reaches 60 pixels past each edge, so a width of 466 gives x from -60 to 526 and some events
    // land outside the widget.
    QPoint somewhere(int width, int height) { return {between(-60, width + 60), between(-60, height + 60)}; }
    Qt::MouseButton anyButton()
    {
        const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        return buttons[below(3)];
    }

    // Picks one of four kinds of key with equal chance. The first three go to the main window, the
    // last to whatever has the focus.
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
            // Two times in three a printable character, otherwise a code from the range of special
            // keys, which also holds the modifier keys themselves and codes that name no key.
            const int key
                = below(3) ? between(Qt::Key_Space, Qt::Key_AsciiTilde) : between(Qt::Key_Escape, Qt::Key_F12);
            Qt::KeyboardModifiers modifiers;
            // Each modifier is drawn on its own with a chance of one in three, so about one key in
            // five (16 of 81) comes with none and several can be held together.
            for (Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::KeypadModifier})
                if (below(3) == 0)
                    modifiers |= m;
            // Alt+F4 is the usual combination for closing a window. Shift is added to it here,
            // whether or not the keypad modifier is set, so this branch never sends it bare.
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
            // Must be armed before trigger(): a modal dialog running its own event loop holds
            // trigger() until it closes, and this timer fires inside that loop. Armed afterwards,
            // it would come too late and the session would hang.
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

    // As from the menu, where a greyed item cannot be chosen, nor any while a brief or the start
    // number waits for its answer.
    void chooseTrainingItem()
    {
        if (QApplication::activeModalWidget() != nullptr)
            return;
        QAction* item = trainingItems[static_cast<size_t>(below(static_cast<int>(trainingItems.size())))];
        if (item->isEnabled())
            item->trigger();
    }

    // The trainer's other windows that stand open: the map, the exercise panel, briefs, debriefs,
    // results, "where am I?".
    std::vector<QWidget*> otherWindows() const
    {
        // The main window's own children, in the order they were made: the application's list of
        // windows comes in an order that changes from run to run, and so would the session.
        std::vector<QWidget*> open;
        // The list also holds the panels and controls laid out inside the main window; isWindow()
        // drops those. Popups are left out because act() closes them itself.
        for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isWindow() && child->isVisible() && child->windowType() != Qt::Popup)
                open.push_back(child);
        return open;
    }

    // Null for an empty list, which also keeps below() from being called with 0. No number is
    // drawn in that case.
    template <typename T> T* anyOf(const QList<T*>& found)
    {
        return found.isEmpty() ? nullptr : found[below(static_cast<int>(found.size()))];
    }

    void useAnotherWindow()
    {
        const std::vector<QWidget*> open = otherWindows();
        if (open.empty())
            return;
        // A modal window gets at least half of the choices, because it keeps input from the
        // others. If it is one of two open windows, it is used three times in four: half directly,
        // and half of the rest by the draw.
        QWidget* other = QApplication::activeModalWidget();
        if (other == nullptr || below(2) == 0)
            other = open[static_cast<size_t>(below(static_cast<int>(open.size())))];
        // Noted before the action, which may close the window.
        coverage.windowsUsed.insert(other->objectName().toStdString());
        // What these windows ask in a dialog of its own (export's file, its error) waits for an
        // answer: cancelled once it stands open.
        QTimer::singleShot(0, [] {
            QWidget* asking = QApplication::activeModalWidget();
            // Only these two kinds are cancelled. A brief or the start number can be the active
            // modal window too, and it has to stay open for later actions to use.
            if (qobject_cast<QFileDialog*>(asking) != nullptr || qobject_cast<QMessageBox*>(asking) != nullptr)
                asking->close();
        });
        switch (below(6)) {
        case 0:
            other->close();
            break;
        case 1: {
            // The draw is made among all the window's buttons, hidden and greyed ones included, so
            // this action may end without a click.
            QAbstractButton* button = anyOf(other->findChildren<QAbstractButton*>());
            if (button != nullptr && button->isVisible() && button->isEnabled())
                button->click();
            break;
        }
        case 2:
            if (QAbstractSpinBox* box = anyOf(other->findChildren<QAbstractSpinBox*>())) {
                // The typed number often lies outside what a box accepts. interpretText() makes
                // the box take it at once, where it might otherwise wait for Return or the loss of
                // focus.
                box->clear();
                QTest::keyClicks(box, QString::number(between(-999, 99999)));
                box->interpretText();
            }
            if (QComboBox* box = anyOf(other->findChildren<QComboBox*>()))
                box->setCurrentIndex(between(-1, box->count()));
            break;
        case 3: {
            QWidget* target = anyOf(other->findChildren<QWidget*>());
            if (target == nullptr || !target->isVisible())
                target = other;
            const Qt::MouseButton button = anyButton();
            QTest::mousePress(target, button, {}, somewhere(target->width(), target->height()));
            for (int moves = below(4); moves > 0; --moves)
                QTest::mouseMove(target, somewhere(target->width(), target->height()));
            // One time in four the button is never released, so the following actions meet a drag
            // that is still under way.
            if (below(4) != 0)
                QTest::mouseRelease(target, button, {}, somewhere(target->width(), target->height()));
            break;
        }
        case 4: {
            QWidget* target = anyOf(other->findChildren<QWidget*>());
            if (target == nullptr)
                target = other;
            const QPoint place = somewhere(target->width(), target->height());
            // A usual wheel notch is 120, so this turns up to six notches either way. Unlike the
            // mouse press above, the event is also sent to hidden widgets.
            QWheelEvent wheel(place, target->mapToGlobal(place), {}, {0, between(-720, 720)}, Qt::NoButton, {},
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
            break;
        }
        default: {
            static const int keys[] = {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space, Qt::Key_Plus,
                                       Qt::Key_Minus,  Qt::Key_M,      Qt::Key_F4,    Qt::Key_Tab};
            // Alt+F4 can come up here, unlike in pressKey(), as one more way of closing these
            // windows.
            const int key = keys[below(8)];
            const Qt::KeyboardModifiers modifiers = below(3) == 0 ? Qt::AltModifier : Qt::NoModifier;
            QKeyEvent press(QEvent::KeyPress, key, modifiers);
            QKeyEvent release(QEvent::KeyRelease, key, modifiers);
            QApplication::sendEvent(other, &press);
            QApplication::sendEvent(other, &release);
        }
        }
    }

    // A disabled button ignores click(), so such a draw changes nothing.
    void pressButtonOrSwitch() { buttons[static_cast<size_t>(below(static_cast<int>(buttons.size())))]->click(); }

    void moveABar()
    {
        QScrollBar* bar = bars[static_cast<size_t>(below(static_cast<int>(bars.size())))];
        // Values reach one full span beyond each end: a bar from 0 to 100 is given -100 to 200.
        // The bar clamps them, so about two draws in three leave it at one of its ends.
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
        // Half of the releases come from far outside the view, as when the mouse leaves it during
        // a drag.
        if (below(4) != 0)
            QTest::mouseRelease(worldImage, button, {}, below(2) ? somewhere(466, 194) : QPoint(5000, -3000));
    }

    void scriptTheStick()
    {
        // Values at and around zero, the centre 256 and the top 511, and two beyond it up to the
        // largest the type can hold.
        static const uint16_t extremes[] = {0, 1, 255, 256, 257, 511, 512, 65535};
        switch (below(3)) {
        case 0:
            stick = {extremes[below(8)], extremes[below(8)], below(2) == 0, below(2) == 0};
            break;
        case 1:
            stick = {256, 256, false, false}; // pulled out
            break;
        default:
            // Any reading from 0 to 511 on each axis, with each button down one time in three.
            stick = {static_cast<uint16_t>(between(0, 511)), static_cast<uint16_t>(between(0, 511)), below(3) == 0,
                     below(3) == 0};
        }
    }

    // Performs one action drawn from fourteen equal shares: keys have three, buttons two and the
    // rest one each. Changing the number of cases means changing the argument of below() too, or a
    // case is never reached.
    void act(bool withDialogs)
    {
        switch (below(14)) {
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
            // Indexes 0 to 3 match the four entries of sawEveryView; -1 and 4 lie one step outside
            // them.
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
        case 11:
            chooseTrainingItem();
            break;
        case 12:
            useAnotherWindow();
            break;
        default:
            scriptTheStick();
        }
        // An open popup would take the mouse and keys meant for the next actions.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        // An action may have closed the main window. It is shown again before the tick and the
        // checks, so the session goes on with a visible trainer.
        if (!window->isVisible())
            window->show();
    }

    // Ninety steps in a hundred last up to 100 ms, nine up to 10 s and one up to 10 min. The
    // average is about 3.5 s (45 + 450 + 3000 ms), so the rare long steps supply most of the time
    // flown.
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
        std::set<std::string> windowsUsed; // object names of the other windows acted on
    } coverage;

    // The trail is counted at the full checks alone: walking it is what they are for. The rest is
    // cheap and looked at after every action, so that nothing reached between two checks is missed.
    void record(bool countTheTrail)
    {
        if (countTheTrail)
            coverage.longestTrail = std::max(coverage.longestTrail, world().segmentLists.nodeCount(trailList));
        // Ored in, so once true it stays true. The switch alone is not enough: the trainer must
        // also be turning while it is on.
        coverage.flewWithTheStick |= joystickCheck->isChecked() && state().turnRateNumber != 0;
        coverage.dragged |= state().dragging;
        coverage.sawEveryView[tabIndexOf(state().viewMode)] = true;
        // The larger of the two axis distances, not the straight line: at (-3000, 4000) this
        // counts 4000.
        coverage.farthest = std::max({coverage.farthest, std::fabs(state().aircraftX), std::fabs(state().aircraftY)});
    }

    // Each round acts, deletes closed windows, ticks, checks and then records. The checks come
    // after the tick, so they see the state that the action and the elapsed time produced
    // together.
    void run(int actions, bool withDialogs)
    {
        // Adds the seed to each failure reported inside this function, so the session can be
        // repeated through the environment variable.
        SCOPED_TRACE(testing::Message() << "QUORVANE_MONKEY_SEED=" << monkeySeed());
        const int wrapAt = actions / 2;
        for (int i = 0; i < actions; ++i) {
            act(withDialogs);
            // As the event loop would: windows closed for good are deleted.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The counter then stands 21 ms before zero, so a step of 50 ms carries it round to
            // 29.
            if (i == wrapAt)
                machine.now = 0xFFFFFFFFu - 20; // the next ticks cross the counter's wrap
            tick(stepMilliseconds());
            // True for the first action as well. The short session, with 400 actions, gets its
            // only full check there.
            const bool fullCheck = i % trailCheckInterval == 0;
            checks.expectConsistent(fullCheck);
            record(fullCheck);
            // Stops at the first failure, since later checks would mostly report the same broken
            // state again. The action's number and the seed together lead back to it.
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
    // These limits are low on purpose of proof: they show that the session left a trail, flew,
    // dragged and changed views, not how well it did so.
    EXPECT_GT(coverage.longestTrail, 2);
    EXPECT_TRUE(coverage.flewWithTheStick);
    EXPECT_TRUE(coverage.dragged);
    for (bool seen : coverage.sawEveryView)
        EXPECT_TRUE(seen);
    EXPECT_GT(coverage.farthest, 10000);
    // Each of these windows must have been acted on, not merely opened. The set holds a name once,
    // so the count is 0 or 1.
    for (const char* other : {"mapWindow", "exercisePanel", "exerciseBrief", "startNumberDialog", "debriefDialog",
                              "logbookWindow", "whereAmIDialog"})
        EXPECT_EQ(coverage.windowsUsed.count(other), 1u) << other;
}

TEST_F(Monkey, ShortSessionWithTheDialogs)
{
    run(dialogActionCount, true);
    // The sets must be equal, so a missing dialog fails the test, and so does any other caption.
    EXPECT_EQ(dialogsSeen, (std::set<std::string>{"Quorvane - About", "Quorvane - Keys", "Quorvane - Quick Hints"}));
}
