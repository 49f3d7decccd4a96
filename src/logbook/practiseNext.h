#pragma once

#include <string>
#include <vector>

#include "exercises.h"
#include "logbook.h"

// The exercise a pilot practises next, from the pilot's flights as the logbook lists them
// (newest first): the first in the menu's order never flown, else the one whose last three
// scores have the lowest mean, the menu's order breaking a tie.
ExerciseKind practiseNext(const std::vector<FlightSummary>& flights);
// The rule in one sentence, for the brief.
std::string practiseNextRule();
