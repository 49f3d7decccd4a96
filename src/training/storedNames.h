#pragma once

#include <optional>
#include <string>

#include "criterion.h"
#include "exercises.h"
#include "grader.h"
#include "standards.h"

// The words the logbook and lesson files store for the training's kinds: fixed, so that a file
// stays readable whatever the trainer later calls them on screen, and readable to a school's own
// queries.
std::string storedName(ExerciseKind kind);
std::string storedName(ExerciseEnd end);
std::string storedName(Unit unit);
std::string storedName(Bound bound);
std::string storedName(Standard standard);

// An exercise's own limits as the figures that differ from its standard's,
// "trackDegrees=5;arcMiles=0.5"; none when it is graded by the standard's.
std::optional<std::string> storedLimits(const Exercise& exercise);
// The standard's limits with the stored figures in their place; none for a text this version
// cannot read.
std::optional<StandardLimits> limitsStored(Standard standard, const std::string& text);

// None for a word this version does not know.
std::optional<ExerciseKind> exerciseKindNamed(const std::string& name);
std::optional<ExerciseEnd> exerciseEndNamed(const std::string& name);
std::optional<Unit> unitNamed(const std::string& name);
std::optional<Bound> boundNamed(const std::string& name);
std::optional<Standard> standardNamed(const std::string& name);
