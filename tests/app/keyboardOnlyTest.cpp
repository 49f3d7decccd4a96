// A student without a mouse: every instrument set by keys, the focus moved by Tab through each
// window's controls and marked where it stands, the flight keys flying wherever the focus is but
// in a field that takes typing, and every dialog closed by Escape with its buttons reached by Tab.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QStyleFactory>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "debriefDialog.h"
#include "exercises.h"
#include "trainerFixture.h"
#include "trainerStyle.h"

namespace {

struct KeyboardOnly : TrainerFixture {
    // The window must be active before a test starts, because Qt gives keyboard focus only to
    // widgets of the active window. EXPECT is used since gtest's ASSERT cannot stand in a
    // constructor.
    KeyboardOnly()
    {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Keys go where the focus of their window stands, the main window's unless told.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWidget* in = nullptr)
    {
        QWidget* keyWindow = in != nullptr ? in : window.get();
        // focusWidget gives the widget that has or would get the focus in that window, even while
        // another window is active. With none, the key goes to the window itself.
        QWidget* focused = keyWindow->focusWidget();
        QTest::keyClick(focused != nullptr ? focused : keyWindow, key, modifiers);
    }

    // An empty string means that nothing in the window has the focus.
    QString focusedName(QWidget* in = nullptr) const
    {
        const QWidget* focused = (in != nullptr ? in : window.get())->focusWidget();
        return focused != nullptr ? focused->objectName() : QString();
    }

    // The object names the focus stands on, Tab after Tab.
    std::set<QString> tabRound(int presses, QWidget* in = nullptr)
    {
        std::set<QString> visited;
        for (int i = 0; i < presses; ++i) {
            press(Qt::Key_Tab, Qt::NoModifier, in);
            visited.insert(focusedName(in));
        }
        return visited;
    }

    // A debrief of three criteria over the window, shown as the trainer shows one.
    QDialog* debrief()
    {
        ExerciseResult result;
        result.exercise = makeExercise(ExerciseKind::RadialOutbound, 7, state());
        result.reason = "every criterion passed";
        for (const char* name : {"OBS set", "time to established", "within three-quarter scale"}) {
            Criterion criterion;
            criterion.name = name;
            criterion.passed = true;
            result.criteria.push_back(criterion);
        }
        auto* shown = new DebriefDialog(result, "Flown by Ann on 2026-12-25 21:40", QImage(), window.get());
        // The dialog deletes itself once closed, so a caller that closes it must not use the plain
        // pointer afterwards. One left open goes with its parent, the window.
        shown->setAttribute(Qt::WA_DeleteOnClose);
        shown->show();
        return shown;
    }
};

// A dial's reading, and how a test sets it to start from.
struct Dial {
    const char* name;
    Qt::Key less;
    Qt::Key more;
    // Both functions are handed the running test as an argument, so the table keeps no pointer to
    // a fixture.
    std::function<void(KeyboardOnly&, int)> set;
    std::function<int(KeyboardOnly&)> read;
};

std::vector<Dial> dials()
{
    // Captured by value below, because the functions are called after dials() has returned and a
    // reference to this local would dangle.
    const auto gauge = [](KeyboardOnly& t, const char* name) { return t.control<InstrumentGauge>(name); };
    return {
        {"OBS course", Qt::Key_C, Qt::Key_V,
         [](KeyboardOnly& t, int value) { t.control<QScrollBar>("obsBar")->setValue(value); },
         [gauge](KeyboardOnly& t) {
             // The bar's handler turns the card and sets the course.
             EXPECT_EQ(std::lround(t.state().obsCourse), t.control<QScrollBar>("obsBar")->value());
             EXPECT_EQ(std::lround(gauge(t, "vorIndicator")->heading()), t.control<QScrollBar>("obsBar")->value());
             return t.control<QScrollBar>("obsBar")->value();
         }},
        {"heading bug", Qt::Key_B, Qt::Key_N,
         [gauge](KeyboardOnly& t, int value) {
             gauge(t, "headingIndicator")->setHeadingBug(static_cast<int16_t>(value));
         },
         [gauge](KeyboardOnly& t) { return int{gauge(t, "headingIndicator")->headingBug()}; }},
        {"ADF card", Qt::Key_A, Qt::Key_S,
         [gauge](KeyboardOnly& t, int value) { gauge(t, "adfIndicator")->setHeading(static_cast<float>(value)); },
         [gauge](KeyboardOnly& t) { return static_cast<int>(std::lround(gauge(t, "adfIndicator")->heading())); }},
        {"wind direction", Qt::Key_W, Qt::Key_E,
         [](KeyboardOnly& t, int value) { t.control<QScrollBar>("windDirectionBar")->setValue(value); },
         [](KeyboardOnly& t) {
             // Reading the bar also checks the state behind it, so a key that moved one without
             // the other fails here.
             EXPECT_EQ(std::lround(t.state().windDirection), t.control<QScrollBar>("windDirectionBar")->value());
             return t.control<QScrollBar>("windDirectionBar")->value();
         }},
    };
}

TEST_F(KeyboardOnly, EachDialTurnsOneOrTenDegreesAPressRoundThroughNorth)
{
    struct Step {
        int from;
        bool more;
        Qt::KeyboardModifiers modifiers;
        int to;
    };
    // A plain press is one degree and Shift makes it ten. Both wrap: 0 - 1 gives 359, 355 + 10
    // gives 5 and 5 - 10 gives 355. With Ctrl held the key does nothing, with or without Shift.
    const Step steps[] = {
        {10, true, Qt::NoModifier, 11},      {10, false, Qt::NoModifier, 9},
        {10, true, Qt::ShiftModifier, 20},   {10, false, Qt::ShiftModifier, 0},
        {0, false, Qt::NoModifier, 359},     {359, true, Qt::NoModifier, 0},
        {355, true, Qt::ShiftModifier, 5},   {5, false, Qt::ShiftModifier, 355},
        {10, true, Qt::ControlModifier, 10}, {10, true, Qt::ControlModifier | Qt::ShiftModifier, 10},
    };
    for (const Dial& dial : dials()) {
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(dial.name) + " from " + std::to_string(step.from) + " to "
                         + std::to_string(step.to));
            dial.set(*this, step.from);
            press(step.more ? dial.more : dial.less, step.modifiers);
            tick(); // the push that follows leaves the dial where the key put it
            EXPECT_EQ(dial.read(*this), step.to);
        }
    }
}

TEST_F(KeyboardOnly, WindSpeedStepsOneOrTenKnotsWithinTheBar)
{
    auto* bar = control<QScrollBar>("windSpeedBar");
    struct Step {
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int to;
    };
    // Unlike the dials, the speed stops at its ends: 0 less 1 stays 0, and 95 + 10 stops at 100.
    const Step steps[] = {
        {20, Qt::Key_L, Qt::NoModifier, 21},    {20, Qt::Key_K, Qt::NoModifier, 19},
        {20, Qt::Key_L, Qt::ShiftModifier, 30}, {20, Qt::Key_K, Qt::ShiftModifier, 10},
        {0, Qt::Key_K, Qt::NoModifier, 0},      {95, Qt::Key_L, Qt::ShiftModifier, 100},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.from) + " to " + std::to_string(step.to));
        // The bar holds the speed negated, so 20 knots is set as -20.
        bar->setValue(-step.from);
        press(step.key, step.modifiers);
        EXPECT_EQ(-bar->value(), step.to);
        EXPECT_EQ(std::lround(state().windSpeed), step.to);
        EXPECT_EQ(control<InstrumentGauge>("windIndicator")->windSpeed(), step.to);
    }
}

// The HSI and the RMI take the course and the bug as the mouse gives them; the RMI's card follows
// the heading, and the ADF keys leave it so.
TEST_F(KeyboardOnly, TheKeysReachTheHsiAndTheRmi)
{
    control<QAction>("hsiFaceItem")->trigger();
    control<QAction>("rmiFaceItem")->trigger();
    control<QScrollBar>("obsBar")->setValue(90);
    press(Qt::Key_V, Qt::ShiftModifier);
    // Shift with V adds ten degrees to the 90 on the bar.
    EXPECT_FLOAT_EQ(control<InstrumentGauge>("hsiIndicator")->course(), 100);
    // One press moves the bug on both faces from 0 to 1, so they must share one setting.
    press(Qt::Key_N);
    EXPECT_EQ(control<InstrumentGauge>("hsiIndicator")->headingBug(), 1);
    EXPECT_EQ(control<InstrumentGauge>("rmiIndicator")->headingBug(), 1);
    const float rmiCard = control<InstrumentGauge>("rmiIndicator")->heading();
    const float adfCard = control<InstrumentGauge>("adfIndicator")->heading();
    // With the RMI face chosen, S turns neither card. On the plain ADF the same key moves the card
    // by one degree.
    press(Qt::Key_S);
    EXPECT_FLOAT_EQ(control<InstrumentGauge>("rmiIndicator")->heading(), rmiCard);
    EXPECT_FLOAT_EQ(control<InstrumentGauge>("adfIndicator")->heading(), adfCard);
}

TEST_F(KeyboardOnly, TabAndShiftTabMoveTheFocusThroughTheWindowsControls)
{
    control<QCheckBox>("joystickCheck")->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "tiltCheck");
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "gridCheck");
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, and not as Tab with a modifier.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), "tiltCheck");

    // 40 presses for the 18 names below leave room for the other controls on the way round.
    const std::set<QString> visited = tabRound(40);
    for (const char* name :
         {"viewResetButton", "joystickCheck", "trackCheck", "clearTrackButton", "windDisplayCheck", "clockResetButton",
          "adfOverlayCheck", "headingBugResetButton", "vorOnCheck", "dmeCheck", "adfOnCheck", "adfCardResetButton",
          "saveSpeedButton", "recallSpeedButton", "headingIndicator", "vorIndicator", "adfIndicator", "windIndicator"})
        EXPECT_TRUE(visited.contains(name)) << name;

    press(Qt::Key_M);
    QWidget* map = control<QWidget>("mapWindow");
    // The map window keeps a focus of its own, so the Tab round is started there separately and
    // map is passed to each press.
    control<QCheckBox>("followCheck")->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_Tab, Qt::NoModifier, map);
    EXPECT_EQ(focusedName(map), "fitButton");
    press(Qt::Key_Backtab, Qt::ShiftModifier, map);
    EXPECT_EQ(focusedName(map), "followCheck");
    press(Qt::Key_8, Qt::NoModifier, map); // and the map flies as the main window does
    EXPECT_FLOAT_EQ(state().airspeed, 60);
}

TEST_F(KeyboardOnly, FlightKeysFlyWithTheFocusOnACheckBoxAndSpaceTicksIt)
{
    auto* grid = control<QCheckBox>("gridCheck");
    grid->setFocus(Qt::TabFocusReason);
    control<QScrollBar>("speedBar")->setValue(-300);
    press(Qt::Key_8);
    // One press of 8 adds 60 knots, even though the check box has the focus.
    EXPECT_FLOAT_EQ(state().airspeed, 360);
    press(Qt::Key_6, Qt::KeypadModifier);
    EXPECT_EQ(state().turnRateNumber, 1);
    const float y = state().aircraftY;
    // Up moves the aircraft itself and also brings the speed to 0, so the speed checks have to
    // come before it.
    press(Qt::Key_Up);
    EXPECT_NE(state().aircraftY, y);
    EXPECT_FLOAT_EQ(state().airspeed, 0);
    press(Qt::Key_V);
    EXPECT_EQ(control<QScrollBar>("obsBar")->value(), 1);
    press(Qt::Key_P);
    EXPECT_TRUE(state().paused);
    // None of the keys so far may have ticked the box or moved the focus.
    EXPECT_TRUE(grid->isChecked());
    EXPECT_EQ(window->focusWidget(), grid);

    press(Qt::Key_Space); // not a trainer's key: the box takes it
    EXPECT_FALSE(grid->isChecked());
    EXPECT_FALSE(world().segmentLists[gridList].visible);
}

// A window manager may give the exercise panel the focus when an exercise starts.
TEST_F(KeyboardOnly, TheExercisePanelFliesAsTheMainWindowDoes)
{
    control<QAction>("exercise1Item")->trigger();
    // The menu item only opens the brief; its start button begins the exercise, and the panel is
    // looked up after that.
    latest<QDialog>("exerciseBrief")->findChild<QPushButton*>("briefStartButton")->click();
    // Read after the start, so the check holds whatever speed the exercise begins with.
    const float airspeed = state().airspeed;
    QWidget* panel = latest<QWidget>("exercisePanel");
    ASSERT_NE(panel, nullptr);
    press(Qt::Key_8, Qt::NoModifier, panel);
    EXPECT_FLOAT_EQ(state().airspeed, airspeed + 60);
    const int course = control<QScrollBar>("obsBar")->value();
    press(Qt::Key_V, Qt::ShiftModifier, panel);
    // The exercise may start on a course of 350 or more, where ten degrees further wraps past
    // north.
    EXPECT_EQ(control<QScrollBar>("obsBar")->value(), (course + 10) % 360);
}

// Once the keyboard has moved the focus the control is framed; before, the window is as the
// mouse has always seen it.
TEST_F(KeyboardOnly, TheFocusFrameShowsOnlyOnceTheKeyboardMovesTheFocus)
{
    // setStyle takes ownership of the style and deletes the one before it, hence a new object each
    // time. The window must look the same in both styles while the keyboard has not moved the
    // focus.
    QApplication::setStyle(new TrainerStyle);
    const QImage trainerStyled = window->grab().toImage();
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    EXPECT_EQ(trainerStyled, window->grab().toImage());
    QApplication::setStyle(new TrainerStyle);

    auto* grid = control<QCheckBox>("gridCheck");
    grid->setFocus(Qt::OtherFocusReason);
    // Taken before the first Tab or Backtab, since from then on a focused control is framed.
    const QImage focusedByMouse = grid->grab().toImage();
    // The cast gives the list one element type; the check box pointer would otherwise clash with
    // the QWidget pointers beside it.
    for (QWidget* focused :
         {static_cast<QWidget*>(grid), control<QWidget>("clockResetButton"), control<QWidget>("vorIndicator")}) {
        SCOPED_TRACE(focused->objectName().toStdString());
        focused->setFocus(Qt::OtherFocusReason);
        // Steps off the control and back on by keyboard. That gives a picture without the focus
        // and then one with it, of the same widget in the same state.
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        const QImage unfocused = focused->grab().toImage();
        press(Qt::Key_Tab);
        ASSERT_EQ(window->focusWidget(), focused);
        EXPECT_NE(focused->grab().toImage(), unfocused);
        if (focused == grid) {
            // Focus given without the keyboard leaves no mark: the early picture equals the
            // unfocused one.
            EXPECT_EQ(focusedByMouse, unfocused);
        }
    }
    // The style belongs to the whole application, so it is put back for the tests that follow.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

// A control that takes typing gets every key, the flight keys too.
TEST_F(KeyboardOnly, TypingIsNeverTakenForFlying)
{
    control<QAction>("startNumberItem")->trigger();
    auto* dialog = latest<QDialog>("startNumberDialog");
    ASSERT_NE(dialog, nullptr);
    auto* number = controlOf<QSpinBox>(*dialog, "startNumberBox");
    number->setFocus(Qt::TabFocusReason);
    // With the old number selected, the first digit typed replaces it.
    number->selectAll();
    // The 8 is also the key that adds 60 knots, so the speed must still be 0 afterwards.
    QTest::keyClicks(number, "842");
    EXPECT_EQ(number->value(), 842);
    EXPECT_FLOAT_EQ(state().airspeed, 0);
    EXPECT_EQ(state().turnRateNumber, 0);
    dialog->reject();

    // A field in the window itself, as any form would add one.
    auto* field = new QLineEdit(window->centralWidget());
    // A child added to a window that is already showing starts hidden, and a hidden widget cannot
    // take the focus.
    field->show();
    field->setFocus(Qt::OtherFocusReason);
    // Each of these is also a flight key: taken as such, 8 would add 60 knots, v would set the
    // course to 1 and w would turn the wind direction from 0 to 359.
    QTest::keyClicks(field, "8vw");
    EXPECT_EQ(field->text(), "8vw");
    EXPECT_FLOAT_EQ(state().airspeed, 0);
    EXPECT_EQ(control<QScrollBar>("obsBar")->value(), 0);
    EXPECT_EQ(control<QScrollBar>("windDirectionBar")->value(), 0);
}

TEST_F(KeyboardOnly, EscapeClosesEveryDialog)
{
    window->createDialogs();
    const auto escape = [](QDialog* dialog) {
        // Escape goes to the focused control, as it would from a keyboard, and has to find its way
        // up to the dialog.
        QWidget* focused = dialog->focusWidget();
        QTest::keyClick(focused != nullptr ? focused : dialog, Qt::Key_Escape);
    };
    // Modal: Escape is pressed while the menu item's dialog runs.
    for (const char* item : {"aboutItem", "quickHintsItem", "keysItem"}) {
        SCOPED_TRACE(item);
        bool wasOpen = false;
        // Queued before the item is triggered, because trigger does not return while a modal
        // dialog runs. The dialog's own event loop calls this, and Escape then lets trigger
        // return.
        QTimer::singleShot(0, window.get(), [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            wasOpen = dialog->isVisible();
            escape(dialog);
        });
        control<QAction>(item)->trigger();
        // Also proves that the queued function ran and found its dialog showing.
        EXPECT_TRUE(wasOpen);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    struct Open {
        const char* name;
        std::function<QDialog*()> open;
    };
    // Builds an opener for one menu item. These dialogs are not modal, so trigger returns at once
    // and the new dialog can be looked up by name.
    const auto opened = [this](const char* item, const char* name) {
        return [this, item, name] {
            control<QAction>(item)->trigger();
            return latest<QDialog>(name);
        };
    };
    const Open others[] = {
        {"brief", opened("exercise2Item", "exerciseBrief")},
        {"start number", opened("startNumberItem", "startNumberDialog")},
        {"logbook", opened("logbookItem", "logbookWindow")},
        {"pilot", opened("pilotItem", "pilotDialog")},
        {"where am I", opened("whereAmIItem", "whereAmIDialog")},
        {"debrief", [this] { return debrief(); }},
    };
    for (const Open& other : others) {
        SCOPED_TRACE(other.name);
        // QPointer turns null when the dialog is deleted, which a plain pointer would not show.
        const QPointer<QDialog> dialog = other.open();
        ASSERT_FALSE(dialog.isNull());
        ASSERT_TRUE(dialog->isVisible());
        escape(dialog);
        // Closing may hide a dialog or delete it, as with the debrief. The null test comes first,
        // so a deleted dialog is not asked whether it is visible.
        EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
    }
}

TEST_F(KeyboardOnly, TabLeavesTheDebriefsAndTheLogbooksTablesForTheirButtons)
{
    // This debrief is never closed here, so the plain pointer stays valid to the end.
    QDialog* shown = debrief();
    ASSERT_NE(shown, nullptr);
    control<QAction>("logbookItem")->trigger();
    QDialog* logbook = latest<QDialog>("logbookWindow");
    const std::pair<QDialog*, std::vector<const char*>> cases[] = {
        {shown, {"debriefAgainButton", "debriefNewButton", "debriefCloseButton"}},
        {logbook, {"exportButton", "pilotFilter", "exerciseFilter"}},
    };
    for (const auto& [dialog, buttons] : cases) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        // Starts inside the table, because a QTableWidget by default uses Tab to go from cell to
        // cell, which would keep the focus from the buttons.
        dialog->findChild<QTableWidget*>()->setFocus(Qt::OtherFocusReason);
        // Eight presses must be enough to reach the controls named for the dialog.
        const std::set<QString> visited = tabRound(8, dialog);
        for (const char* button : buttons)
            EXPECT_TRUE(visited.contains(button)) << button;
    }
}

} // namespace
