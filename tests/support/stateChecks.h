#pragma once

#include <gtest/gtest.h>

#include "mainWindow.h"

// What must hold after any action and a tick, whatever the user did.
void expectConsistentTrainer(const MainWindow& form, bool includeTrail);
