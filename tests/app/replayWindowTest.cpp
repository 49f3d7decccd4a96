// The replay window alone: each control and key says what was chosen, and what it is told to show
// it shows without saying anything back.
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "replayWindow.h"

namespace {

constexpr int speeds[] = {1, 2, 4, 8, 16};
// 760 seconds, shown as 12:40. The slider counts tenths of a second, so it runs to 7600.
constexpr double length = 12 * 60 + 40;

// Each test gets its own window, already showing an exercise of the full length. No trainer is
// connected, so a signal changes nothing unless the window itself acts on it.
struct ReplayWindowTest : testing::Test {
    ReplayWindowTest()
    {
        window->showFlight("Hold at the beacon - Ann - 2026-12-18 14:05", length, true);
        window->show();
        window->activateWindow();
        // Key and focus tests depend on the window being active. EXPECT is used because the ASSERT
        // macros return from the function, which a constructor does not allow in that form.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    template <typename T> T* control(const char* name) const
    {
        // Looked up by object name and type together, so renaming a control or changing its class
        // fails here with the name in the message.
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Every signal the window has, to see that nothing but the one expected was said.
    std::vector<std::unique_ptr<QSignalSpy>> allSignals() const
    {
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        // These six signals carry no value and so share one pointer type, which lets them stand in
        // one list. The three that carry a value are added singly below. A signal new to the
        // window must be added here, or said() will not count it.
        for (auto signal :
             {&ReplayWindow::playToggled, &ReplayWindow::startChosen, &ReplayWindow::endChosen,
              &ReplayWindow::flyFromHereChosen, &ReplayWindow::flyExerciseFromHereChosen, &ReplayWindow::closed})
            spies.push_back(std::make_unique<QSignalSpy>(window.get(), signal));
        spies.push_back(std::make_unique<QSignalSpy>(window.get(), &ReplayWindow::speedChosen));
        spies.push_back(std::make_unique<QSignalSpy>(window.get(), &ReplayWindow::scrubbed));
        spies.push_back(std::make_unique<QSignalSpy>(window.get(), &ReplayWindow::stepped));
        return spies;
    }

    // Used beside a spy on the expected signal: one there and a total of one here means that no
    // other signal was sent.
    static int said(const std::vector<std::unique_ptr<QSignalSpy>>& spies)
    {
        int count = 0;
        for (const auto& spy : spies)
            count += static_cast<int>(spy->count());
        return count;
    }

    // The slider's point at a share of its groove.
    QPoint grooveAt(double share) const
    {
        // The share is taken of the widget's whole width, while the handle travels a little less
        // than that, so tests compare the resulting time with a tolerance.
        auto* slider = control<QSlider>("replaySlider");
        return QPoint(static_cast<int>(share * slider->width()), slider->height() / 2);
    }

    // Made before the constructor's body runs, which already uses it. It has no parent, so the
    // pointer alone owns it.
    std::unique_ptr<ReplayWindow> window = std::make_unique<ReplayWindow>(nullptr, speeds);
};

TEST_F(ReplayWindowTest, EachButtonSaysItsChoice)
{
    struct Case {
        const char* button;
        void (ReplayWindow::*signal)();
    };
    for (const Case& c : {Case{"replayPlayButton", &ReplayWindow::playToggled},
                          Case{"replayFlyFromHereButton", &ReplayWindow::flyFromHereChosen},
                          Case{"replayFlyExerciseFromHereButton", &ReplayWindow::flyExerciseFromHereChosen}}) {
        // Fresh spies for each case, so the total starts at zero and earlier clicks do not count.
        const auto spies = allSignals();
        QSignalSpy chosen(window.get(), c.signal);
        QTest::mouseClick(control<QPushButton>(c.button), Qt::LeftButton);
        EXPECT_EQ(chosen.count(), 1) << c.button;
        EXPECT_EQ(said(spies), 1) << c.button;
    }
    for (const auto& [button, seconds] : {std::pair{"replayBackButton", -1}, std::pair{"replayForwardButton", 1}}) {
        QSignalSpy stepped(window.get(), &ReplayWindow::stepped);
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
        // ASSERT, because the next line reads the first entry, which must exist.
        ASSERT_EQ(stepped.count(), 1) << button;
        EXPECT_EQ(stepped.at(0).at(0).toInt(), seconds) << button;
    }
}

TEST_F(ReplayWindowTest, TheSpeedChoiceOffersEachAndSaysTheOneChosen)
{
    auto* speed = control<QComboBox>("replaySpeed");
    ASSERT_EQ(speed->count(), 5);
    EXPECT_EQ(speed->itemText(0), "\u00d71");
    EXPECT_EQ(speed->itemText(4), "\u00d716");
    QSignalSpy chosen(window.get(), &ReplayWindow::speedChosen);
    speed->setFocus();
    // The choice starts at the first speed, so two presses go to the second and third entries. The
    // signal carries the speed itself, 2 and then 4, not the entry's index.
    QTest::keyClick(speed, Qt::Key_Down);
    QTest::keyClick(speed, Qt::Key_Down);
    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 2);
    EXPECT_EQ(chosen.at(1).at(0).toInt(), 4);
}

TEST_F(ReplayWindowTest, TheSliderScrubsToWhereItIsClickedAndDragged)
{
    auto* slider = control<QSlider>("replaySlider");
    QSignalSpy scrubbed(window.get(), &ReplayWindow::scrubbed);
    // Three quarters of 760 s is 570 s. The tolerance of 0.06 of the length allows 45.6 s to
    // either side.
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, grooveAt(0.75));
    ASSERT_EQ(scrubbed.count(), 1);
    // Within a handle's width of the point clicked, in tenths of a second.
    EXPECT_NEAR(scrubbed.at(0).at(0).toDouble(), 0.75 * length, 0.06 * length);
    // The time sent is the slider's own value in tenths, so a value of 5700 would be sent as
    // 570.0.
    EXPECT_DOUBLE_EQ(scrubbed.at(0).at(0).toDouble(), slider->value() / 10.0);

    // Forgets the click, so that front() below is the press that begins the drag.
    scrubbed.clear();
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, grooveAt(0.5));
    for (const double share : {0.4, 0.3, 0.2})
        QTest::mouseMove(slider, grooveAt(share));
    // The replay moving on does not pull the slider from under the hand.
    const int dragged = slider->value();
    // On its own this would put the slider at 7000. While it is held, only the time label follows,
    // to 11:40.
    window->showMoment(700, "Outbound");
    EXPECT_EQ(slider->value(), dragged);
    EXPECT_EQ(control<QLabel>("replayTime")->text(), "11:40 / 12:40");
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, grooveAt(0.2));
    // The press and the three moves give four signals. The release may or may not add another, so
    // more are accepted.
    ASSERT_GE(scrubbed.count(), 4);
    EXPECT_LT(scrubbed.back().at(0).toDouble(), scrubbed.front().at(0).toDouble());
    // The drag ends near 0.2 of 760 s, which is 152 s.
    EXPECT_NEAR(scrubbed.back().at(0).toDouble(), 0.2 * length, 0.06 * length);
}

TEST_F(ReplayWindowTest, TheKeysActWhereverTheFocusStandsAndTheSliderDoesNotTakeThem)
{
    struct Case {
        Qt::Key key;
        void (ReplayWindow::*signal)();
    };
    // These keys mean something to a slider or a combo box too: Home and End would send either to
    // its first or last value. The window has to take them first, whichever control has the focus.
    const Case plain[] = {{Qt::Key_Space, &ReplayWindow::playToggled},
                          {Qt::Key_Home, &ReplayWindow::startChosen},
                          {Qt::Key_End, &ReplayWindow::endChosen}};
    // A place away from both ends, so that any key the slider took for itself would show in its
    // value afterwards.
    window->showMoment(300, "Inbound");
    for (const char* focus : {"replaySlider", "replaySpeed", "replayCloseButton"}) {
        auto* focused = control<QWidget>(focus);
        focused->setFocus();
        for (const Case& c : plain) {
            // A focused button keeps Space for itself.
            if (c.key == Qt::Key_Space && qobject_cast<QPushButton*>(focused) != nullptr)
                continue;
            const auto spies = allSignals();
            QSignalSpy chosen(window.get(), c.signal);
            QTest::keyClick(focused, c.key);
            EXPECT_EQ(chosen.count(), 1) << focus << " " << c.key;
            EXPECT_EQ(said(spies), 1) << focus << " " << c.key;
        }
        // The arrows send a step of one second back or forward through the same signal as the step
        // buttons.
        for (const auto& [key, seconds] : {std::pair{Qt::Key_Left, -1}, std::pair{Qt::Key_Right, 1}}) {
            const auto spies = allSignals();
            QSignalSpy stepped(window.get(), &ReplayWindow::stepped);
            QTest::keyClick(focused, key);
            ASSERT_EQ(stepped.count(), 1) << focus;
            EXPECT_EQ(stepped.at(0).at(0).toInt(), seconds) << focus;
            EXPECT_EQ(said(spies), 1) << focus;
        }
    }
    // Still at 300 s: the window only reports the keys and leaves the slider alone until
    // showMoment() is called.
    EXPECT_EQ(control<QSlider>("replaySlider")->value(), 3000);
    EXPECT_EQ(control<QComboBox>("replaySpeed")->currentIndex(), 0);
}

TEST_F(ReplayWindowTest, SpaceOnAFocusedButtonPressesThatButton)
{
    // The exception to the Space shortcut: the button is pressed, and the total of one shows that
    // playToggled was not sent as well.
    auto* fly = control<QPushButton>("replayFlyFromHereButton");
    fly->setFocus();
    const auto spies = allSignals();
    QSignalSpy chosen(window.get(), &ReplayWindow::flyFromHereChosen);
    QTest::keyClick(fly, Qt::Key_Space);
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(said(spies), 1);
}

TEST_F(ReplayWindowTest, WhatItIsToldItShowsWithoutSayingItBack)
{
    // The spies are set before the first call and read after the last, so a single signal from any
    // of the show methods fails the test. Such an echo would reach the trainer as if the user had
    // made a choice.
    const auto spies = allSignals();
    window->showMoment(83.4, "Inbound turn");
    EXPECT_EQ(control<QSlider>("replaySlider")->value(), 834);
    // The label drops the fraction, 83.4 s giving 1:23, while the slider keeps the tenth.
    EXPECT_EQ(control<QLabel>("replayTime")->text(), "1:23 / 12:40");
    EXPECT_EQ(control<QLabel>("replayPhase")->text(), "Inbound turn");
    window->showPlaying(true);
    EXPECT_EQ(control<QPushButton>("replayPlayButton")->text(), "Pause");
    window->showPlaying(false);
    EXPECT_EQ(control<QPushButton>("replayPlayButton")->text(), "Play");
    window->showSpeed(8);
    EXPECT_EQ(control<QComboBox>("replaySpeed")->currentText(), "\u00d78");
    // 3 is not among the speeds offered, so the choice stays at the 8 set before.
    window->showSpeed(3);
    EXPECT_EQ(control<QComboBox>("replaySpeed")->currentText(), "\u00d78");

    // Another flight, shorter than the moment shown: at its start, over its whole length.
    window->showFlight("Track a radial outbound - Ben - 2026-12-20 09:30", 95.25, false);
    EXPECT_EQ(control<QLabel>("replayTitle")->text(), "Track a radial outbound - Ben - 2026-12-20 09:30");
    // The old value of 834 would still fit under the new maximum of 953, so 0 shows a return to
    // the start rather than a clamp.
    EXPECT_EQ(control<QSlider>("replaySlider")->value(), 0);
    // 95.25 s is 952.5 tenths, rounded up to 953, so the flight's very end can be reached. The
    // label drops the fraction and reads 1:35.
    EXPECT_EQ(control<QSlider>("replaySlider")->maximum(), 953);
    EXPECT_EQ(control<QLabel>("replayTime")->text(), "0:00 / 1:35");
    window->showMoment(95.25, "");
    EXPECT_EQ(control<QSlider>("replaySlider")->value(), 953);
    EXPECT_EQ(said(spies), 0);
}

TEST_F(ReplayWindowTest, FlyingTheExerciseOnIsOfferedOnlyForAnExercise)
{
    auto* flyExercise = control<QPushButton>("replayFlyExerciseFromHereButton");
    EXPECT_TRUE(flyExercise->isVisible());
    window->showFlight("Free flight - Ann - 2026-12-18 15:00", 300, false);
    // The last argument of showFlight() decides this. Flying on freely stays on offer, and a later
    // exercise brings the button back.
    EXPECT_FALSE(flyExercise->isVisible());
    EXPECT_TRUE(control<QPushButton>("replayFlyFromHereButton")->isVisible());
    window->showFlight("Hold at the beacon - Ann - 2026-12-18 14:05", length, true);
    EXPECT_TRUE(flyExercise->isVisible());
}

TEST_F(ReplayWindowTest, ClosingByAnyWaySaysSoOnce)
{
    // One spy serves all three ways of closing, so its count must rise by exactly one each time.
    QSignalSpy closed(window.get(), &ReplayWindow::closed);
    QTest::mouseClick(control<QPushButton>("replayCloseButton"), Qt::LeftButton);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(window->isVisible());

    // Closing only hides the window; the same object is shown again for the next way.
    window->show();
    control<QSlider>("replaySlider")->setFocus();
    QTest::keyClick(control<QSlider>("replaySlider"), Qt::Key_Escape);
    EXPECT_EQ(closed.count(), 2);
    EXPECT_FALSE(window->isVisible());

    window->show();
    window->close();
    EXPECT_EQ(closed.count(), 3);
}

TEST_F(ReplayWindowTest, TabReachesEveryControlAndEachHasAName)
{
    const std::vector<QString> expected{"replaySlider",
                                        "replayBackButton",
                                        "replayPlayButton",
                                        "replayForwardButton",
                                        "replaySpeed",
                                        "replayFlyFromHereButton",
                                        "replayFlyExerciseFromHereButton",
                                        "replayCloseButton"};
    // Starting on the last control makes the first Tab wrap round to the slider, so the whole
    // cycle is covered in eight presses.
    control<QWidget>(expected.back().toUtf8().constData())->setFocus(Qt::TabFocusReason);
    std::vector<QString> reached;
    for (size_t i = 0; i < expected.size(); ++i) {
        // The key goes to whichever control has the focus now, so each press continues from where
        // the last one landed.
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        QWidget* focused = window->focusWidget();
        reached.push_back(focused->objectName());
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name).isEmpty())
            << focused->objectName().toStdString();
    }
    EXPECT_EQ(reached, expected);
}

} // namespace
