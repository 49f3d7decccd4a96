#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "fakeMachine.h"
#include "imageView.h"
#include "instrumentGauge.h"
#include "mainWindow.h"

// A real main window on the offscreen platform, shown at its design size, with its timer stopped:
// the test moves the fake clock and calls the tick itself. Controls are found by object name.
// What the world view's image widget shows, as it paints it.
inline QImage worldViewImage(QWidget& image)
{
    QImage rendered(image.size(), QImage::Format_RGB32);
    image.render(&rendered);
    return rendered;
}

template <typename Control> Control* controlOf(const QObject& parent, const char* name)
{
    auto* found = parent.findChild<Control*>(name);
    if (found == nullptr)
        throw std::logic_error(std::string("no control named ") + name);
    return found;
}

struct TrainerFixture : testing::Test {
    FakeMachine machine;
    QTemporaryDir home; // the logbook and the settings: every test starts as on a fresh machine
    std::unique_ptr<MainWindow> window;

    TrainerFixture() { start(); }

    // The trainer closed and started again over the same logbook and settings.
    void restart()
    {
        window->close();
        window.reset();
        start();
    }

    void tick(uint32_t milliseconds = 50)
    {
        machine.advance(milliseconds);
        window->tick();
    }

    // A radial exercise carried out along its radial past its goal, and the tick that ends it.
    void carryPastTheGoal(const Exercise& exercise)
    {
        const StationPosition& station = state().station(exercise.station);
        const float out = (exercise.goalMiles + 0.5f) * state().speedScale;
        state().aircraftX = station.x - std::sin(exercise.askedCourse * 3.14159265f / 180) * out;
        state().aircraftY = station.y + std::cos(exercise.askedCourse * 3.14159265f / 180) * out;
        tick();
    }

    // The window's control of that name and type; a test that asks for one there is not fails.
    template <typename Control> Control* control(const char* name) const { return controlOf<Control>(*window, name); }
    // The newest of the windows or controls of that name, which come and go (briefs, debriefs);
    // null while there is none.
    template <typename T> T* latest(const char* name) const
    {
        const auto found = window->findChildren<T*>(name);
        return found.isEmpty() ? nullptr : found.back();
    }

    // A scene every instrument reads something in: heading 224 with the bug at 90, the VOR on
    // course 275 TO with its needle 5 degrees left at 1.4 NM, the ADF at 46, wind 270 at 15.
    void showReadingScene()
    {
        state().heading = 224;
        state().aircraftX = 150 - 320 * 0.7071f;
        state().aircraftY = 150;
        control<QScrollBar>("obsBar")->setValue(275);
        control<QScrollBar>("windSpeedBar")->setValue(-15);
        control<QScrollBar>("windDirectionBar")->setValue(270);
        control<InstrumentGauge>("headingIndicator")->setHeadingBug(90);
        tick();
    }

    // Speed 240, turning left at rate two, OBS 123, wind 270 at 25: set as a student sets them.
    void setFlightThroughControls()
    {
        control<QScrollBar>("speedBar")->setValue(-240);
        control<QToolButton>("turnLeftButton")->click();
        control<QToolButton>("turnLeftButton")->click();
        control<QScrollBar>("obsBar")->setValue(123);
        control<QScrollBar>("windSpeedBar")->setValue(-25);
        control<QScrollBar>("windDirectionBar")->setValue(270);
    }

    SimulationState& state() const { return window->simulation().state(); }

    // A main window over the fixture's folder, as the trainer starts.
    void start()
    {
        window = std::make_unique<MainWindow>(machine.services(), trainerFilesIn(home.path()));
        control<QTimer>("simulatorTimer")->stop();
        window->show();
    }

    TimeKeeping& time() const { return window->simulation().time(); }
    WorldView& world() const { return window->world(); }
};
