#pragma once

#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <array>
#include <gtest/gtest.h>

#include "mainWindow.h"

// What must hold after any action and a tick, whatever the user did. The controls it reads are
// found once.
class TrainerChecks {
public:
    explicit TrainerChecks(MainWindow& window);

    void expectConsistent(bool includeTrail) const;

private:
    MainWindow& window_;
    const QScrollBar* speedBar_;
    const QLabel* airspeedReadout_;
    const QLabel* turnRateReadout_;
    std::array<const QAction*, stationCount> stationItems_;
};
