#include "holdGrader.h"

#include <algorithm>
#include <cmath>

#include "angles.h"
#include "navigation.h"

using namespace tolerances;

namespace {

constexpr float rateOneRadiusMiles = 120.0f / 3600 / (3 * static_cast<float>(M_PI) / 180); // at 120 knots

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
    const float leg = static_cast<float>(exercise_.start.airspeed / 3600 * holdLegSeconds);
    // Miles along the inbound course (to the fix positive) and across it (holding side positive).
    const auto at = [&](float along, float across) {
        const float east = along * sinDeg(inbound) + across * side * cosDeg(inbound);
        const float north = along * cosDeg(inbound) - across * side * sinDeg(inbound);
        return TrackPoint{station_.x - east * unitsPerMile_, station_.y + north * unitsPerMile_};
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
    for (int i = 0; i <= 12; ++i) { // the turn outbound, round from the fix
        const float a = 15.0f * static_cast<float>(i);
        path.push_back(at(r * sinDeg(a), r - r * cosDeg(a)));
    }
    for (int i = 0; i <= 12; ++i) { // the turn inbound, at the outbound leg's end
        const float a = 180 + 15.0f * static_cast<float>(i);
        path.push_back(at(-leg + r * sinDeg(a), r - r * cosDeg(a)));
    }
    path.push_back(at(0, 0));
    return path;
}

bool HoldGrader::passedFix(const SimulationState& state, float toGo)
{
    const bool inbound = std::fabs(foldDegrees(state.heading - static_cast<float>(exercise_.askedCourse))) < 90;
    const bool crossed = haveToGo_ && lastToGo_ > 0 && toGo <= 0;
    return inbound && crossed;
}

void HoldGrader::grade(const SimulationState& state, double step)
{
    const StationGeometry g = stationGeometry(state.aircraftX, state.aircraftY, station_);
    const float miles = g.distance / unitsPerMile_;
    const auto inbound = static_cast<float>(exercise_.askedCourse);
    deviation_ = -foldDegrees(g.bearing + 180 - (inbound + 180));
    const float toGo = milesToGo(state, inbound);
    const float outbound = inbound + 180;

    if (stage_ != Stage::ToFix && state.turnRateNumber != 0) {
        turningTime_ += step;
        if (std::abs(state.turnRateNumber) == 1)
            rateOneTime_ += step;
    }
    switch (stage_) {
    case Stage::ToFix:
        // Over the fix: the nearest point of a pass within a mile of it.
        if (miles < nearest_) {
            nearest_ = miles;
        } else if (nearest_ < 1 && miles > nearest_ + 0.02f) {
            headingAtFix_ = state.heading;
            stage_ = Stage::Entry;
            entryStart_ = elapsed_;
            establish(state);
        }
        break;
    case Stage::Entry: {
        // The entry's leg is judged once the turn after the fix is done: the heading steady for
        // some seconds, then its average over the next few.
        const auto second = static_cast<long>(std::floor(elapsed_ - entryStart_));
        if (second != lastSecond_) {
            lastSecond_ = second;
            headings_[static_cast<size_t>(second) % headings_.size()] = state.heading;
            const float fiveAgo = headings_[static_cast<size_t>(second + 1) % headings_.size()];
            const bool steady
                = second >= static_cast<long>(headings_.size()) && std::fabs(foldDegrees(state.heading - fiveAgo)) < 4;
            if (!flownEntry_ && steady) {
                headingSin_ += std::sin(state.heading * M_PI / 180);
                headingCos_ += std::cos(state.heading * M_PI / 180);
                if (++steadySeconds_ >= 8) {
                    const auto mean = static_cast<float>(std::atan2(headingSin_, headingCos_) * 180 / M_PI);
                    const float east = -(state.aircraftX - station_.x) / unitsPerMile_;
                    const float north = (state.aircraftY - station_.y) / unitsPerMile_;
                    const float across = (east * cosDeg(inbound) - north * sinDeg(inbound)) * holdingSide();
                    // A teardrop flies some 30 degrees off the outbound course toward the holding
                    // side; a parallel flies the outbound course on the other side.
                    const float towardHolding = -foldDegrees(mean - outbound) * holdingSide();
                    if (towardHolding >= 15)
                        flownEntry_ = HoldEntry::Teardrop;
                    else if (across < -0.2f)
                        flownEntry_ = HoldEntry::Parallel;
                    else
                        flownEntry_ = HoldEntry::Direct;
                }
            }
        }
        // A direct entry is the first lap's outbound leg itself.
        if (flownEntry_ == HoldEntry::Direct || (flownEntry_ && passedFix(state, toGo))) {
            stage_ = Stage::Outbound;
            laps_.push_back({});
            abeamAt_ = -1;
        }
        break;
    }
    case Stage::Outbound:
        if (abeamAt_ < 0 && toGo >= 0 && std::fabs(foldDegrees(state.heading - outbound)) < 45)
            abeamAt_ = elapsed_;
        // The turn inbound has begun once the heading is well off the outbound course.
        if (abeamAt_ >= 0 && std::fabs(foldDegrees(state.heading - outbound)) > 30) {
            laps_.back().outboundSeconds = elapsed_ - abeamAt_;
            stage_ = Stage::Turning;
        }
        break;
    case Stage::Turning:
        if (std::fabs(foldDegrees(state.heading - inbound)) < 15) {
            stage_ = Stage::Inbound;
            inboundFrom_ = elapsed_;
        }
        break;
    case Stage::Inbound: {
        Lap& lap = laps_.back();
        lap.inboundSeconds = elapsed_ - inboundFrom_;
        // Graded from the first moment on the course after the roll-out.
        lap.onCourse = lap.onCourse || std::fabs(deviation_) <= halfScaleDegrees;
        if (lap.onCourse && miles >= coneMiles) {
            lap.inboundGraded += step;
            if (std::fabs(deviation_) <= threeQuarterScaleDegrees)
                lap.inboundWithin += step;
        }
        if (passedFix(state, toGo)) {
            if (static_cast<int>(laps_.size()) >= holdLaps) {
                end(ExerciseEnd::Goal);
                return;
            }
            laps_.push_back({});
            stage_ = Stage::Outbound;
            abeamAt_ = -1;
        }
        break;
    }
    }
    lastToGo_ = toGo;
    haveToGo_ = true;
    if (const std::optional<ExerciseEnd> limit = limitReached(state))
        end(*limit);
}

void HoldGrader::judge(ExerciseResult& r) const
{
    const TurnSide side = exercise_.clockwise ? TurnSide::Right : TurnSide::Left;
    const auto inbound = static_cast<float>(exercise_.askedCourse);
    if (headingAtFix_ && flownEntry_) {
        const HoldEntry called = sectorEntry(*headingAtFix_, inbound, side);
        const bool passes = entryPasses(*flownEntry_, *headingAtFix_, inbound, side);
        r.criteria.push_back(
            {"Entry", entryName(*flownEntry_),
             entryName(called) + " (heading " + threeDigits(static_cast<int>(std::lround(*headingAtFix_)))
                 + " at the fix)",
             passes, passes ? 1.0 : 0.0, 30,
             "Flew a " + entryName(*flownEntry_) + " entry; the sector called for a " + entryName(called) + " entry."});
    } else {
        r.criteria.push_back({"Entry", "-", "-", false, 0, 30, "Never crossed the fix to enter the hold."});
    }
    const double rateOne = turningTime_ > 0 ? rateOneTime_ / turningTime_ : 1;
    r.criteria.push_back({"Rate-one turns", percent(rateOne), "\u2265 " + percent(rateOneShare),
                          rateOne >= rateOneShare, std::clamp(rateOne / rateOneShare, 0.0, 1.0), 10,
                          "Turned at rate one only " + percent(rateOne) + " of the turning time."});
    double shareSum = 0;
    for (int i = 0; i < holdLaps; ++i) {
        const std::string name = "Lap " + std::to_string(i + 1);
        const bool flown = i < static_cast<int>(laps_.size()) && laps_[static_cast<size_t>(i)].inboundSeconds > 0;
        const Lap lap = flown ? laps_[static_cast<size_t>(i)] : Lap{};
        const double off = std::fabs(lap.inboundSeconds - holdLegSeconds);
        r.criteria.push_back(
            {name + " inbound leg", flown ? minutesAndSeconds(lap.inboundSeconds) : "-",
             "1:00 \u00b1 " + std::to_string(static_cast<int>(holdLegLeewaySeconds)) + " s",
             flown && off <= holdLegLeewaySeconds, flown ? creditWithin(off, holdLegLeewaySeconds, 30) : 0, 10,
             flown ? name + "'s inbound leg lasted " + minutesAndSeconds(lap.inboundSeconds) + " (outbound "
                     + minutesAndSeconds(std::max(0.0, lap.outboundSeconds)) + " from abeam)."
                   : name + " was not flown."});
        const double share = lap.inboundGraded > 0 ? lap.inboundWithin / lap.inboundGraded : (flown ? 1 : 0);
        shareSum += share;
        r.criteria.push_back({name + " inbound within " + withUnit(threeQuarterScaleDegrees, false),
                              flown ? percent(share) : "-", "\u2265 " + percent(shareWithinThreeQuarters),
                              flown && share >= shareWithinThreeQuarters,
                              flown ? std::clamp((share - 0.5) / (shareWithinThreeQuarters - 0.5), 0.0, 1.0) : 0, 10,
                              name + ": inbound within " + withUnit(threeQuarterScaleDegrees, false) + " only "
                                  + percent(share) + " of the leg."});
    }
    r.shareWithin = shareSum / holdLaps;
}
