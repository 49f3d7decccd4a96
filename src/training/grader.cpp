/*
 * Follows a flight tick by tick and turns what was gathered into a result with criteria, a score
 * and a reason. makeGrader picks the grader for the exercise's kind; observe advances the graded
 * time, samples the track and passes each step to grade, until end marks the flight as over and
 * later ticks are ignored. finish collects the criteria through judge, adds the ident when the
 * limits ask for it, and weighs the graded ones. The functions at the end each build or mark one
 * criterion.
 */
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
    // Rounded before it is split, so 59.6 s becomes 1:00 and not 0:60. Negative times read 0:00.
    const auto whole = static_cast<long>(std::lround(std::max(0.0, seconds)));
    char text[24];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

// Full credit up to the limit, then a straight fall to nothing one span beyond it: with limit 5
// and span 5, a measured 7 earns 0.6. The span must be above zero.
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
    case ExerciseEnd::Stalled:
        return "Not graded: the trainer stood still.";
    }
    return {};
}

std::string outcomeText(const ExerciseResult& result)
{
    // Asked first, because finish returns without setting a score for this end too, and it would
    // otherwise read as not graded.
    if (result.end == ExerciseEnd::Abandoned)
        return "abandoned";
    if (!result.score)
        return "not graded";
    return result.passed ? "passed" : "failed";
}

std::string verdictLine(const ExerciseResult& result)
{
    const auto failed = std::find_if(result.criteria.begin(), result.criteria.end(),
                                     [](const Criterion& c) { return c.graded && !c.passed; });
    // A flight can fail with no failed criterion, for instance when time ran out with each one
    // met; then the plain outcome is all there is to say.
    if (!result.score || result.passed || failed == result.criteria.end())
        return outcomeText(result);
    return "failed: " + gateText(*failed);
}

void LineTracking::add(float size, double step, float limit, float captureAt)
{
    // Counting starts once the line is captured: close enough, or moving away again after the
    // closest approach. With captureAt 2 and sizes 9, 6, 4, 5, the 5 starts it and is the first
    // counted. Once set, it stays set.
    captured_ = captured_ || size <= captureAt || (lastSize_ && size > *lastSize_);
    lastSize_ = size;
    if (!captured_)
        return;
    time_ += step;
    if (size <= limit)
        within_ += step;
    largest_ = std::max(largest_, size);
}

std::optional<double> LineTracking::sharePercent() const
{
    // No figure instead of 0 % when nothing was tracked, so shareCriterion can tell the two apart.
    return tracked() ? std::optional<double>(100 * within_ / time_) : std::nullopt;
}

std::optional<double> LineTracking::largest() const
{
    return tracked() ? std::optional<double>(largest_) : std::nullopt;
}

// The limits are looked up from the member copy and not the argument, since they may lie inside
// the exercise. exercise_ must therefore be declared before limits_.
Grader::Grader(const Exercise& exercise, const SimulationState& state)
    : exercise_(exercise)
    , limits_(gradedLimits(exercise_))
    , station_(state.station(exercise.station))
    , speedScale_(state.speedScale)
{
    track_.reserve(static_cast<size_t>(tolerances::holdTimeLimitSeconds) + 2);
    trackJudged_.reserve(track_.capacity());
}

void Grader::observe(const SimulationState& state, double seconds)
{
    if (ended_)
        return;
    // The first call has nothing to measure from, so its step is 0 and it just sets the starting
    // moment.
    const double step = lastSeconds_ ? seconds - *lastSeconds_ : 0;
    // Stored before the return below, so the time spent paused or dragged is not counted as one
    // long step when the flight goes on.
    lastSeconds_ = seconds;
    if (state.paused || state.dragging || step < 0)
        return;
    // A flight cannot be graded across a gap nobody flew: the goal may have been passed inside it.
    if (step > tolerances::longestGradedStepSeconds) {
        // Kept for the sentence in finish; the gap itself is not added to the elapsed time.
        stalledSeconds_ = step;
        end(ExerciseEnd::Stalled);
        return;
    }
    elapsed_ += step;
    if (elapsed_ >= nextSample_) {
        track_.push_back({state.aircraftX, state.aircraftY});
        // Grows in step with track_, one entry per point. It is taken before grade runs, so it
        // tells how things stood before this step.
        trackJudged_.push_back(corridorJudges());
        // The next sample falls due at the next whole second: one taken at 4.02 s sets 5, however
        // many ticks lie between.
        nextSample_ = std::floor(elapsed_) + 1;
    }
    grade(state, step);
}

void Grader::hearIdent(int station)
{
    // The first hearing is the one that counts; later ones, other stations and anything after the
    // end leave it alone.
    if (!ended_ && station == exercise_.station && !identHeardAfter_)
        identHeardAfter_ = elapsed_;
}

Criterion Grader::identCriterion() const
{
    // A flight never established heard it before, if at all.
    const double by = establishedAfter_.value_or(elapsed_);
    Criterion c = makeCriterion("Station identified", Unit::Seconds, Bound::AtMost, by, identHeardAfter_);
    c.context = "(its ident heard in full before established)";
    c.weight = 10;
    if (identHeardAfter_) {
        // Hearing it at the very moment of being established still passes. Established at 95 s, an
        // ident at 110 s fails; if never established, the limit is the whole flight and any
        // hearing passes.
        c.passed = *identHeardAfter_ <= by;
        c.credit = c.passed ? 1 : 0;
        c.failure = "The station's ident was heard only " + minutesAndSeconds(*identHeardAfter_)
            + " into the flight, after established at " + minutesAndSeconds(by) + ".";
    } else {
        c.failure = "The station was never identified by its Morse ident.";
    }
    return c;
}

// Changes nothing in the grader, so it does not end the flight for observe; that is done by end.
ExerciseResult Grader::finish(ExerciseEnd end, const std::string& why) const
{
    ExerciseResult r;
    r.exercise = exercise_;
    r.end = end;
    r.seconds = elapsed_;
    r.establishedAfter = establishedAfter_;
    judge(r);
    if (limits_.identifyStation)
        r.criteria.push_back(identCriterion());
    // A flight that did not run its course grades nothing: the figures are shown as they stood.
    if (end == ExerciseEnd::Abandoned || end == ExerciseEnd::Stalled)
        for (Criterion& c : r.criteria)
            c.graded = false;
    if (end == ExerciseEnd::Abandoned) {
        r.reason = why.empty() ? endText(end) : "Abandoned: " + why + ".";
        return r;
    }
    if (end == ExerciseEnd::Stalled) {
        r.reason = "Not graded: the trainer was stopped for "
            + std::to_string(static_cast<long>(std::lround(stalledSeconds_))) + " s.";
        return r;
    }
    double weighted = 0;
    double weights = 0;
    std::string failures;
    for (const Criterion& c : r.criteria) {
        if (!c.graded)
            continue;
        weighted += c.weight * c.credit;
        weights += c.weight;
        // Criteria that share a sentence have it told once. A failed criterion must bring a
        // sentence, because passing is decided below by whether any were gathered.
        if (!c.passed && failures.find(c.failure) == std::string::npos)
            failures += (failures.empty() ? "" : " ") + c.failure;
    }
    // The weighted mean of the credits: weights 30 and 10 with credits 1 and 0.5 give 35 of 40,
    // 87.5, rounded to 88.
    r.score = weights > 0 ? static_cast<int>(std::lround(100 * weighted / weights)) : 0;
    // The score plays no part in passing, so a high score can still go with a failed flight.
    r.passed = end == ExerciseEnd::Goal && failures.empty();
    if (end == ExerciseEnd::TimeLimit)
        r.reason = "The time limit of " + minutesAndSeconds(timeLimit()) + " ran out before the goal.";
    else if (end != ExerciseEnd::Goal)
        r.reason = endText(end);
    if (!failures.empty())
        r.reason += (r.reason.empty() ? "" : " ") + failures;
    if (r.passed)
        r.reason = "Passed: every criterion within its tolerance.";
    return r;
}

TrackPoint Grader::fromStation(float bearing, float miles) const
{
    return {station_.x - sinDeg(bearing) * miles * speedScale_, station_.y + cosDeg(bearing) * miles * speedScale_};
}

float Grader::milesToGo(const SimulationState& state, float course) const
{
    // The distance measured along the course, leaving out any offset to the side: positive before
    // the station, negative past it. On course 090, three miles west of the station gives 3.
    return ((station_.x - state.aircraftX) * -sinDeg(course) + (station_.y - state.aircraftY) * cosDeg(course))
        / speedScale_;
}

std::optional<ExerciseEnd> Grader::limitReached(const SimulationState& state) const
{
    using namespace groundGrid;
    const float margin = tolerances::beyondGridMiles * speedScale_;
    // Checked before the time, so a flight that breaks both limits on one tick is told as having
    // left the area.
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
    // identCriterion judges by this moment, so a second call would move the ident's deadline.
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
    // The three line exercises share this grader, and a kind added to the enum lands here too
    // unless it gets its own test above.
    return std::make_unique<TrackingGrader>(exercise, state);
}

Criterion criterionUpTo(CriterionFigures figures, std::optional<double> measured, double span, std::string failure)
{
    Criterion c = makeCriterion(std::move(figures.name), figures.unit, figures.bound, figures.limit, measured);
    c.weight = figures.weight;
    if (measured) {
        // A bound of Below fails a value equal to the limit, other bounds let it pass. Without a
        // measurement, pass and credit stay as makeCriterion left them.
        c.passed = figures.bound == Bound::Below ? *measured < figures.limit : *measured <= figures.limit;
        c.credit = creditWithin(*measured, figures.limit, span);
    }
    c.failure = std::move(failure);
    return c;
}

Criterion shareCriterion(std::string name, std::optional<double> percent, double weight, std::string failure)
{
    const double limit = tolerances::shareWithinThreeQuarters * 100;
    Criterion c = makeCriterion(std::move(name), Unit::Percent, Bound::AtLeast, limit, percent);
    c.weight = weight;
    if (percent) {
        c.passed = *percent >= limit;
        // Credit runs from none at 50 % to full at the limit, so with a limit of 90 a share of 70
        // earns half.
        c.credit = std::clamp((*percent - 50) / (limit - 50), 0.0, 1.0);
    }
    c.failure = std::move(failure);
    return c;
}

Criterion obsCriterion(std::optional<float> obs, int askedCourse, double weight)
{
    Criterion c = makeCriterion("OBS course", Unit::Course, Bound::Around, tolerances::obsDegrees);
    c.target = askedCourse;
    c.weight = weight;
    if (obs) {
        // The remainder makes 359.7 read 0 and not 360; the pass below is judged on the unrounded
        // setting.
        c.measured = std::lround(*obs) % 360;
        // The signed difference works across north: 358 against 002 is 4 degrees off, not 356.
        c.passed = std::fabs(signedDegrees(*obs - static_cast<float>(askedCourse))) <= tolerances::obsDegrees;
        c.credit = c.passed ? 1 : 0;
        c.failure = "The OBS was set to " + measuredText(c) + ", not " + threeDigits(askedCourse) + ".";
    } else {
        c.failure = "The OBS was never checked against the course.";
    }
    return c;
}

Criterion judgedBy(const Limit& limit, Criterion criterion)
{
    criterion.trainersLimit = limit.trainers;
    return criterion;
}
