#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "mainWindow.h"
#include "fakeClock.h"

// A real main window on the offscreen platform, shown at its design size, with its timer stopped:
// the test moves the fake clock and calls the tick itself.
struct TrainerFixture : testing::Test {
    FakeClock clock;
    std::unique_ptr<MainWindow> form;

    TrainerFixture()
        : form(std::make_unique<MainWindow>(clock.services()))
    {
        form->simulatorTimer->stop();
        form->show();
    }

    void tick(uint32_t milliseconds = 50)
    {
        clock.advance(milliseconds);
        form->simulatorTimerTick();
    }
};
