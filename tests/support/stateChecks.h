#pragma once

#include <gtest/gtest.h>

#include "app/Tav001.h"

// What must hold after any action and a tick, whatever the user did.
void expectConsistentTrainer(const TForm1& form, bool includeTrail);
