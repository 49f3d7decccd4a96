#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "exercises.h"
#include "standards.h"

// A figure of the standard's that a lesson step may tighten, by the name a lesson file gives it.
struct TightenableLimit {
    std::string_view name;
    Limit StandardLimits::*member;
    std::string_view unit;
    double wholeMultiple; // the figure must be a whole multiple of this; 0: any figure
    unsigned kinds;       // bit k set: graded in the exercise kind k
};

// Every figure a lesson may tighten.
std::span<const TightenableLimit> tightenableLimits();
// None for a name no lesson may tighten.
const TightenableLimit* tightenableLimit(std::string_view name);
bool gradedIn(const TightenableLimit& limit, ExerciseKind kind);
// The standard's limits with these figures in their place; each is assumed checked.
StandardLimits tightenedLimits(Standard standard, const std::map<std::string, double>& figures);
