#include "grader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "angles.h"
#include "arcGrader.h"
#include "decimalText.h"
#include "groundGrid.h"
#include "holdGrader.h"
#include "tolerances.h"
#include "trackingGrader.h"

std::string minutesAndSeconds(double seconds)
{
    const auto whole = static_cast<long>(std::lround(std::max(0.0, seconds)));
    char text[24];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

std::string withUnit(float value, bool miles)
{
    return miles ? fixedDecimals(value, 2) + " NM" : fixedDecimals(value, 1) + "\u00b0";
}

std::string percent(double share) { return std::to_string(static_cast<int>(std::lround(share * 100))) + " %"; }

double creditWithin(double measured, double limit, double span)
{
    return measured <= limit ? 1 : std::clamp(1 - (measured - limit) / span, 0.0, 1.0);
}

std::string endText(ExerciseEnd end)
{
    switch (end) {
    case ExerciseEnd::Goal:
        return "Reached the goal.";
    case ExerciseEnd::TimeLimit:
        return "The time limit ran out before the goal.";
    case ExerciseEnd::BeyondGrid:
        return "The aircraft left the practice area.";
    case ExerciseEnd::Abandoned:
        return "Abandoned.";
    }
    return {};
}

Grader::Grader(const Exercise& exercise, const SimulationState& state)
    : exercise_(exercise)
    , station_(state.station(exercise.station))
    , unitsPerMile_(state.speedScale)
{
    track_.reserve(static_cast<size_t>(tolerances::holdTimeLimitSeconds) + 2);
}

void Grader::observe(const SimulationState& state, double seconds)
{
    if (ended_)
        return;
    const double step = lastSeconds_ ? seconds - *lastSeconds_ : 0;
    lastSeconds_ = seconds;
    if (state.paused || state.dragging || step < 0)
        return;
    elapsed_ += step;
    if (elapsed_ >= nextSample_) {
        track_.push_back({state.aircraftX, state.aircraftY});
        nextSample_ = std::floor(elapsed_) + 1;
    }
    grade(state, step);
}

ExerciseResult Grader::finish(ExerciseEnd end) const
{
    ExerciseResult r;
    r.exercise = exercise_;
    r.end = end;
    r.seconds = elapsed_;
    r.establishedAfter = establishedAfter_;
    judge(r);
    double weighted = 0;
    double weights = 0;
    for (const Criterion& c : r.criteria) {
        weighted += c.weight * c.credit;
        weights += c.weight;
    }
    r.score = weights > 0 ? static_cast<int>(std::lround(100 * weighted / weights)) : 0;
    const auto failed
        = std::find_if(r.criteria.begin(), r.criteria.end(), [](const Criterion& c) { return !c.passed; });
    if (end == ExerciseEnd::TimeLimit) {
        r.reason = "The time limit of " + minutesAndSeconds(timeLimit()) + " ran out before the goal.";
    } else if (end != ExerciseEnd::Goal) {
        r.reason = endText(end);
    } else if (failed != r.criteria.end()) {
        r.reason = failed->failure;
    } else {
        r.passed = true;
        r.reason = "Passed: every criterion within its tolerance.";
    }
    return r;
}

TrackPoint Grader::fromStation(float bearing, float miles) const
{
    return {station_.x - sinDeg(bearing) * miles * unitsPerMile_, station_.y + cosDeg(bearing) * miles * unitsPerMile_};
}

float Grader::milesToGo(const SimulationState& state, float course) const
{
    return ((station_.x - state.aircraftX) * -sinDeg(course) + (station_.y - state.aircraftY) * cosDeg(course))
        / unitsPerMile_;
}

std::optional<ExerciseEnd> Grader::limitReached(const SimulationState& state) const
{
    using namespace groundGrid;
    const float margin = tolerances::beyondGridMiles * unitsPerMile_;
    if (state.aircraftX < low - margin || state.aircraftX > high + margin || state.aircraftY < low - margin
        || state.aircraftY > high + margin)
        return ExerciseEnd::BeyondGrid;
    if (elapsed_ >= timeLimit())
        return ExerciseEnd::TimeLimit;
    return std::nullopt;
}

void Grader::establish(const SimulationState& state)
{
    phase_ = ExercisePhase::Established;
    establishedAfter_ = elapsed_;
    establishedAt_ = TrackPoint{state.aircraftX, state.aircraftY};
}

void Grader::end(ExerciseEnd how)
{
    ended_ = how;
    phase_ = ExercisePhase::Done;
}

std::unique_ptr<Grader> makeGrader(const Exercise& exercise, const SimulationState& state)
{
    if (exercise.kind == ExerciseKind::DmeArc)
        return std::make_unique<ArcGrader>(exercise, state);
    if (exercise.kind == ExerciseKind::Hold)
        return std::make_unique<HoldGrader>(exercise, state);
    return std::make_unique<TrackingGrader>(exercise, state);
}
