/*
 * Follows a flight through a hold tick by tick and turns what it measured into weighted criteria.
 * A graded tick first places the aircraft against the inbound course, then a state machine carries
 * it from the fix through the entry into laps of outbound, turning and inbound. The entry stage
 * waits until the flown leg can be classified; crossing the fix at the end of an inbound leg
 * closes the lap and, until enough are complete, opens the next. The previous tick's distance to
 * go and heading are kept to detect crossings and turns. Live status, drawn path and judgement
 * read this state without changing it.
 */
#include "holdGrader.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "angles.h"
#include "navigation.h"

using namespace tolerances;

namespace {

constexpr float rateOneRadiusMiles = 120.0f / 3600 / (3 * std::numbers::pi_v<float> / 180); // at 120 knots

} // namespace

HoldGrader::HoldGrader(const Exercise& exercise, const SimulationState& state)
    : Grader(exercise, state)
{
}

std::vector<TrackPoint> HoldGrader::idealPath() const
{
    const auto inbound = static_cast<float>(exercise_.askedCourse);
    const float side = holdingSide();
    const float r = rateOneRadiusMiles;
    // The still-air length, with no wind allowed for: 60 seconds at 120 knots would be 2 miles.
    const float leg = static_cast<float>(exercise_.start.airspeed / 3600 * limits_.holdLegSeconds.value);
    // Miles along the inbound course (to the fix positive) and across it (holding side positive).
    const auto at = [&](float along, float across) {
        // World x grows toward the west, so the east offset is subtracted below. The side factor
        // mirrors the pattern for left turns: inbound 090 with right turns puts at(0, 1) one mile
        // south of the station.
        const float east = along * sinDeg(inbound) + across * side * cosDeg(inbound);
        const float north = along * cosDeg(inbound) - across * side * sinDeg(inbound);
        return TrackPoint{station_.x - east * speedScale_, station_.y + north * speedScale_};
    };
    std::vector<TrackPoint> path;
    // The entry the sector calls for, once the fix is crossed: out from the fix and back to it.
    if (headingAtFix_) {
        const HoldEntry called
            = sectorEntry(*headingAtFix_, inbound, exercise_.clockwise ? TurnSide::Right : TurnSide::Left);
        if (called == HoldEntry::Teardrop)
            path.insert(path.end(), {at(0, 0), at(-leg * cosDeg(30), leg * sinDeg(30))});
        else if (called == HoldEntry::Parallel)
            path.insert(path.end(), {at(0, 0), at(-leg, -r)});
    }
    // Thirteen points 15 degrees apart, from (0, 0) through (r, r) to (0, 2r). The next turn
    // starts at (-leg, 2r), so the line joining the two turns is the outbound leg.
    for (int i = 0; i <= 12; ++i) { // the turn outbound, round from the fix
        const float a = 15.0f * static_cast<float>(i);
        path.push_back(at(r * sinDeg(a), r - r * cosDeg(a)));
    }
    for (int i = 0; i <= 12; ++i) { // the turn inbound, at the outbound leg's end
        const float a = 180 + 15.0f * static_cast<float>(i);
        path.push_back(at(-leg + r * sinDeg(a), r - r * cosDeg(a)));
    }
    // The turn inbound ends at (-leg, 0), on the course line; this last point draws the inbound
    // leg.
    path.push_back(at(0, 0));
    return path;
}

Corridor HoldGrader::corridor() const
{
    const double longestLeg = limits_.holdLegSeconds.value + limits_.holdLegLeewaySeconds.value;
    // Adds the whole wind speed as if it were a tailwind, whatever its direction, so the band is
    // long enough for the fastest groundspeed: 120 knots with 30 of wind covers 3 miles in 72
    // seconds, before the end margin.
    const auto reach = static_cast<float>((exercise_.start.airspeed + exercise_.start.windSpeed) / 3600 * longestLeg)
        + corridorEndMiles;
    Corridor band(station_, speedScale_);
    band.addSector(static_cast<float>(exercise_.askedCourse) + 180, limits_.holdCourseDegrees.figure(), reach / 2,
                   reach / 2);
    band.addCircle(coneMiles);
    return band;
}

bool HoldGrader::passedFix(const SimulationState& state, float toGo)
{
    // Crossing abeam the fix on the way out also changes the sign of the distance to go; the
    // heading test and the fall from above zero to zero or below limit this to inbound passes. It
    // compares with the previous tick, so it must run before grade() stores the new distance.
    const bool inbound = std::fabs(signedDegrees(state.heading - static_cast<float>(exercise_.askedCourse))) < 90;
    const bool crossed = haveToGo_ && lastToGo_ > 0 && toGo <= 0;
    return inbound && crossed;
}

void HoldGrader::grade(const SimulationState& state, double step)
{
    const StationGeometry g = stationGeometry(state.aircraftX, state.aircraftY, station_);
    const float miles = g.distance / speedScale_;
    const auto inbound = static_cast<float>(exercise_.askedCourse);
    // Positive is right of the course: inbound 090 with the station bearing 085 puts the aircraft
    // south of the line, and the result is 5.
    deviation_ = -signedDegrees(g.bearing + 180 - (inbound + 180));
    const float toGo = milesToGo(state, inbound);
    const float outbound = inbound + 180;

    // Turns made before the fix is crossed do not count toward the rate-one share.
    if (stage_ != Stage::ToFix && state.turnRateNumber != 0) {
        turningTime_ += step;
        if (std::abs(state.turnRateNumber) == 1)
            rateOneTime_ += step;
    }
    switch (stage_) {
    case Stage::ToFix:
        // Over the fix: the nearest point of a pass within a mile of it.
        if (miles < nearest_) {
            // The heading is stored along with the distance, because the pass is only recognised
            // later, when the aircraft is already moving away and may be turning.
            nearest_ = miles;
            headingAtNearest_ = state.heading;
        } else if (nearest_ < 1 && miles > nearest_ + 0.02f) {
            // The 0.02 mile margin keeps a tiny increase from ending the approach early: with a
            // nearest point of 0.30, the pass counts once the distance exceeds 0.32.
            headingAtFix_ = headingAtNearest_;
            stage_ = Stage::Entry;
            entryStart_ = elapsed_;
            establish(state);
        }
        break;
    case Stage::Entry:
        judgeEntry(state, inbound);
        // A direct entry is the first lap's outbound leg itself.
        if (flownEntry_ == HoldEntry::Direct || (flownEntry_ && passedFix(state, toGo))) {
            stage_ = Stage::Outbound;
            // Must come before abeamAt_ is set below, since it clears that time. An entry told by
            // a 90-degree turn has left the 45-degree window in which the outbound stage starts
            // its clock, so without the time from the fix that stage could not finish the leg.
            beginLap();
            // Told by the turn at its end, the direct entry's outbound leg began at the fix.
            if (flownEntry_ == HoldEntry::Direct && entryByNextTurn_)
                abeamAt_ = entryStart_;
        }
        break;
    case Stage::Outbound:
        // The distance to go can be exactly zero on the tick the fix is crossed, so the heading
        // test holds the clock until the aircraft has turned to within 45 degrees of outbound.
        if (abeamAt_ < 0 && toGo >= 0 && std::fabs(signedDegrees(state.heading - outbound)) < 45)
            abeamAt_ = elapsed_;
        // The turn inbound has begun once the heading is well off the outbound course.
        if (abeamAt_ >= 0 && std::fabs(signedDegrees(state.heading - outbound)) > 30) {
            // The time includes the first 30 degrees of the turn inbound, about ten seconds at
            // rate one.
            laps_.back().outboundSeconds = elapsed_ - abeamAt_;
            stage_ = Stage::Turning;
        }
        break;
    case Stage::Turning:
        // Inbound timing starts within 15 degrees of the course, so the last few seconds of the
        // turn belong to the inbound leg.
        if (std::fabs(signedDegrees(state.heading - inbound)) < 15) {
            stage_ = Stage::Inbound;
            inboundFrom_ = elapsed_;
        }
        break;
    case Stage::Inbound: {
        Lap& lap = laps_.back();
        lap.inboundSeconds = elapsed_ - inboundFrom_;
        // Close to the fix a small sideways offset is a large angle, so time inside the cone
        // counts neither for nor against the course.
        if (miles >= coneMiles) {
            lap.inboundGraded += step;
            if (std::fabs(deviation_) <= limits_.holdCourseDegrees.figure())
                lap.inboundWithin += step;
        }
        if (passedFix(state, toGo)) {
            lap.complete = true;
            if (static_cast<int>(laps_.size()) >= holdLaps) {
                // Returning here skips the limit check below, so a time limit reached on this same
                // tick is not reported after the goal.
                end(ExerciseEnd::Goal);
                return;
            }
            beginLap();
            stage_ = Stage::Outbound;
        }
        break;
    }
    }
    // Stored only after the stages have run, because passedFix() and judgeEntry() need the
    // previous tick's values.
    lastToGo_ = toGo;
    haveToGo_ = true;
    lastHeading_ = state.heading;
    if (const std::optional<ExerciseEnd> limit = limitReached(state))
        end(*limit);
}

void HoldGrader::beginLap()
{
    // The outbound, turning and inbound stages write to or rely on laps_.back(), so a lap must be
    // opened before any of them is entered. A negative abeamAt_ means the outbound clock has not
    // started.
    laps_.push_back({});
    abeamAt_ = -1;
}

void HoldGrader::judgeEntry(const SimulationState& state, float inbound)
{
    if (flownEntry_)
        return;
    const float outbound = inbound + 180;
    // The heading each second, steady once it changed little over the last five.
    const auto second = static_cast<long>(std::floor(elapsed_ - entryStart_));
    // Can become true only on the first tick of a new second, so the steady count below rises at
    // most once a second.
    bool steady = false;
    if (second != lastSecond_) {
        lastSecond_ = second;
        // A ring of six slots: second 10 writes slot 4, and the slot after it still holds second
        // 5. Steadiness is not tested until second 6, when every slot has been written, provided
        // each second has had a tick.
        headings_[static_cast<size_t>(second) % headings_.size()] = state.heading;
        const float fiveAgo = headings_[static_cast<size_t>(second + 1) % headings_.size()];
        steady = second >= static_cast<long>(headings_.size()) && std::fabs(signedDegrees(state.heading - fiveAgo)) < 4;
    }
    if (entryByNextTurn_) {
        // Sums the heading change tick by tick, positive toward the holding side's turn direction,
        // so a turn through north adds up correctly. A quarter turn either way settles direct or
        // parallel.
        entryTurn_ += signedDegrees(state.heading - lastHeading_) * holdingSide();
        if (entryTurn_ >= 90)
            flownEntry_ = HoldEntry::Direct;
        else if (entryTurn_ <= -90)
            flownEntry_ = HoldEntry::Parallel;
        else if (entryTurn_ >= 15 && steady)
            flownEntry_ = HoldEntry::Teardrop;
        return;
    }
    if (!steady)
        return;
    // The entry's leg: the heading steady for some seconds, then its average over the next few.
    headingSin_ += std::sin(state.heading * std::numbers::pi / 180);
    // Averaging sine and cosine handles the wrap at north: 350 and 010 give 360, where a plain
    // mean would give 180.
    headingCos_ += std::cos(state.heading * std::numbers::pi / 180);
    if (++steadySeconds_ < 8)
        return;
    const auto mean = static_cast<float>(std::atan2(headingSin_, headingCos_) * 180 / std::numbers::pi);
    const float east = -(state.aircraftX - station_.x) / speedScale_;
    const float north = (state.aircraftY - station_.y) / speedScale_;
    // Miles to the holding side of the course line, negative on the other. The order of the tests
    // below matters: a wide offset is direct before the heading is looked at. With inbound 360 and
    // right turns, heading 150 at 0.4 miles east is a teardrop, and heading 180 at 0.5 miles west
    // is a parallel.
    const float across = (east * cosDeg(inbound) - north * sinDeg(inbound)) * holdingSide();
    // A teardrop flies from the fix some 30 degrees off the outbound course toward the holding
    // side; a parallel flies the outbound course on the other side, or on the course line itself when
    // the fix was crossed on the outbound heading.
    const float towardHolding = -signedDegrees(mean - outbound) * holdingSide();
    // A turn's width on the holding side, whatever its wind correction: the direct entry's outbound leg.
    if (across >= 0.6f)
        flownEntry_ = HoldEntry::Direct;
    else if (towardHolding >= 15)
        flownEntry_ = HoldEntry::Teardrop;
    else if (across < -0.2f)
        flownEntry_ = HoldEntry::Parallel;
    else if (std::fabs(towardHolding) < 15 && across <= 0.2f)
        entryByNextTurn_ = true;
    else
        flownEntry_ = HoldEntry::Direct;
}

LiveStatus HoldGrader::liveStatus() const
{
    LiveStatus status;
    const auto inbound = static_cast<float>(exercise_.askedCourse);
    const TurnSide side = exercise_.clockwise ? TurnSide::Right : TurnSide::Left;
    // A lap is added when it begins, so the size is the number of the lap being flown.
    const std::string lap = "Lap " + std::to_string(laps_.size()) + " of " + std::to_string(holdLaps);
    switch (stage_) {
    case Stage::ToFix:
        status.phase = "To the fix";
        status.guidance = "The heading now calls for a " + entryName(sectorEntry(lastHeading_, inbound, side))
            + " entry at the fix";
        break;
    case Stage::Entry:
        status.phase = "Entry";
        // headingAtFix_ is set in the same step that enters this stage, so reading it here is
        // sound.
        status.guidance = "The sector called for a " + entryName(sectorEntry(*headingAtFix_, inbound, side))
            + " entry; " + minutesAndSeconds(elapsed_ - entryStart_) + " since the fix";
        break;
    case Stage::Outbound:
        status.phase = lap + ", outbound";
        status.guidance = abeamAt_ >= 0 ? minutesAndSeconds(elapsed_ - abeamAt_) + " from abeam the fix"
                                        : "Timing starts abeam the fix";
        break;
    case Stage::Turning:
        status.phase = lap + ", turning inbound";
        status.guidance = "Rate-one turn onto the inbound course " + threeDigits(exercise_.askedCourse);
        break;
    case Stage::Inbound:
        status.phase = lap + ", inbound " + minutesAndSeconds(elapsed_ - inboundFrom_);
        status.guidance = figureText(std::fabs(deviation_), Unit::Degrees) + " " + (deviation_ >= 0 ? "right" : "left")
            + " of the inbound course, within " + figureText(limits_.holdCourseDegrees.figure(), Unit::Degrees)
            + " to pass";
        status.bar = LiveStatus::Bar{deviation_, limits_.holdCourseDegrees.figure(), limits_.largestDegrees.figure()};
        break;
    }
    // Replaces only the phase; the guidance and any bar stay as the last stage left them.
    if (phase_ == ExercisePhase::Done)
        status.phase = "Done";
    return status;
}

void HoldGrader::judge(ExerciseResult& r) const
{
    const TurnSide side = exercise_.clockwise ? TurnSide::Right : TurnSide::Left;
    const auto inbound = static_cast<float>(exercise_.askedCourse);
    Criterion entry = makeCriterion("Entry", Unit::Entry, Bound::Equals, 0);
    // Entry 30, turns 10 and 20 for each lap make 100 when there are three laps.
    entry.weight = 30;
    if (headingAtFix_) {
        const HoldEntry called = sectorEntry(*headingAtFix_, inbound, side);
        entry.target = static_cast<double>(called);
        entry.context = "(heading " + threeDigits(static_cast<int>(std::lround(*headingAtFix_))) + " at the fix)";
        if (flownEntry_) {
            entry.measured = static_cast<double>(*flownEntry_);
            // The boundary leeway applies here, so an entry can pass although it differs from the
            // target shown. Credit is all or nothing.
            entry.passed = entryPasses(*flownEntry_, *headingAtFix_, inbound, side);
            entry.credit = entry.passed ? 1 : 0;
            entry.failure = "Flew a " + entryName(*flownEntry_) + " entry; the sector called for a " + entryName(called)
                + " entry.";
        } else {
            entry.failure = "The entry was not finished.";
        }
    } else {
        entry.failure = "Never crossed the fix to enter the hold.";
    }
    r.criteria.push_back(entry);

    const std::optional<double> rateOne
        = turningTime_ > 0 ? std::optional<double>(100 * rateOneTime_ / turningTime_) : std::nullopt;
    Criterion turns = judgedBy(
        limits_.rateOneShare,
        makeCriterion("Rate-one turns", Unit::Percent, Bound::AtLeast, limits_.rateOneShare.value * 100, rateOne));
    turns.weight = 10;
    // Once the fix is crossed this is graded even if no turn followed; the missing share then
    // counts as 100 percent and passes.
    turns.graded = rateOne.has_value() || headingAtFix_.has_value();
    turns.passed = rateOne.value_or(100) >= limits_.rateOneShare.value * 100;
    // Credit falls in proportion below the limit: 60 percent flown against 80 required earns 0.75.
    turns.credit = std::clamp(rateOne.value_or(100) / (limits_.rateOneShare.value * 100), 0.0, 1.0);
    turns.failure = "Turned at rate one only " + measuredText(turns) + " of the turning time.";
    r.criteria.push_back(turns);

    for (int i = 0; i < holdLaps; ++i) {
        const std::string name = "Lap " + std::to_string(i + 1);
        const bool begun = i < static_cast<int>(laps_.size());
        // An unbegun lap gets an empty record, which avoids reading past the end of laps_.
        const Lap lap = begun ? laps_[static_cast<size_t>(i)] : Lap{};
        // A lap cut off by the end of the flight is shown but not graded; one never begun fails.
        const bool cutOff = begun && !lap.complete;
        Criterion leg = judgedBy(
            limits_.holdLegLeewaySeconds,
            makeCriterion(name + " inbound leg", Unit::Seconds, Bound::Around, limits_.holdLegLeewaySeconds.value));
        // The limit is the leeway either side of this target. With a target of 60 and a leeway of
        // 10, a 65-second leg has full credit and a 100-second leg, 30 beyond the leeway, has
        // none.
        leg.target = limits_.holdLegSeconds.value;
        leg.weight = 10;
        // Starts as a failure with nothing measured, which stands for a lap never begun; a
        // complete lap replaces it below, keeping the name.
        Criterion course = judgedBy(
            limits_.holdCourseDegrees,
            shareCriterion(name + " inbound within " + figureText(limits_.holdCourseDegrees.figure(), Unit::Degrees),
                           std::nullopt, 10, name + " was not flown."));
        if (lap.complete) {
            const double off = std::fabs(lap.inboundSeconds - limits_.holdLegSeconds.value);
            leg.measured = lap.inboundSeconds;
            leg.passed = off <= limits_.holdLegLeewaySeconds.value;
            leg.credit = creditWithin(off, limits_.holdLegLeewaySeconds.value, 30);
            leg.failure = name + "'s inbound leg lasted " + minutesAndSeconds(lap.inboundSeconds) + " (outbound "
                + minutesAndSeconds(std::max(0.0, lap.outboundSeconds)) + " from abeam).";
            // Established over the fix leaves nothing to grade outside the cone: nothing off the course.
            const double share = lap.inboundGraded > 0 ? 100 * lap.inboundWithin / lap.inboundGraded : 100;
            course = judgedBy(limits_.holdCourseDegrees,
                              shareCriterion(course.name, share, 10,
                                             name + ": inbound within "
                                                 + figureText(limits_.holdCourseDegrees.figure(), Unit::Degrees)
                                                 + " only " + figureText(share, Unit::Percent) + " of the leg."));
        } else {
            leg.failure = name + " was not flown.";
        }
        leg.graded = course.graded = !cutOff;
        if (cutOff)
            leg.context = course.context = "(cut off)";
        r.criteria.push_back(leg);
        r.criteria.push_back(course);
    }
}
