/*
 * Grades a DME arc leg by leg, then turns the figures gathered into live text and criteria. Each
 * grade call works out distance and radial from the station and moves leg_ at most one step, from
 * ToArc to Arc to Inbound and never back. The legs fill different members: arcStart_, leadError_
 * and arc_ belong to the arc, arcEnd_ and the inbound ones to what follows. judge reads the
 * optionals among them to tell a part never reached from one flown without error. idealPath and
 * corridor rest on the exercise and its limits, not on the legs flown.
 */
#include "arcGrader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "angles.h"
#include "navigation.h"
#include "tolerances.h"

using namespace tolerances;

namespace {

// Before the second radial the turn inbound may begin this many degrees round the arc early.
constexpr float inboundLeadDegrees = 15;
// The arc is graded from the end of the turn onto it, whatever the distance then.
constexpr float fromTheStart = std::numeric_limits<float>::infinity();

} // namespace

ArcGrader::ArcGrader(const Exercise& exercise, const SimulationState& state)
    : Grader(exercise, state)
{
    // The difference is wrapped before its size is taken: from radial 350 to 20 it is -330, which
    // wraps to 30. span_ holds only the size; the direction stays in exercise_.clockwise.
    const float around = signedDegrees(static_cast<float>(exercise.toRadial - exercise.fromRadial));
    span_ = std::fabs(around);
}

float ArcGrader::aroundArc(float radial) const
{
    // Positive is progress along the arc. With the first radial at 90 and an anticlockwise arc,
    // radial 80 gives 10, while radial 100 gives -10, which is still before the start.
    const float turned = signedDegrees(radial - static_cast<float>(exercise_.fromRadial));
    return exercise_.clockwise ? turned : -turned;
}

bool ArcGrader::leavingArc(float radial, float heading) const
{
    const float around = aroundArc(radial);
    // From the second radial on, the arc is over whatever the heading.
    if (around >= span_)
        return true;
    // A short arc shrinks the lead to half its span: for 20 degrees it is 10, not 15, so an early
    // turn is not accepted in the first half.
    const float lead = std::min(inboundLeadDegrees, span_ / 2);
    // Flying round the arc keeps the heading roughly square to the course inbound, so coming
    // within 45 degrees of it marks a real turn and not a small correction.
    const bool turnedInbound = std::fabs(signedDegrees(heading - static_cast<float>(exercise_.askedCourse))) <= 45;
    return around >= span_ - lead && turnedInbound;
}

std::vector<TrackPoint> ArcGrader::idealPath() const
{
    const auto from = static_cast<float>(exercise_.fromRadial);
    // The path begins two miles outside the arc on the first radial, to show the way in.
    std::vector<TrackPoint> path{fromStation(from, exercise_.arcMiles + 2)};
    const float way = exercise_.clockwise ? 1.0f : -1.0f;
    for (float turned = 0; turned < span_; turned += 5)
        path.push_back(fromStation(from + way * turned, exercise_.arcMiles));
    // The loop stops short of span_, so the end is added exactly: a span of 62 degrees gives
    // points at 0, 5 and so on to 60, then this one at 62.
    path.push_back(fromStation(static_cast<float>(exercise_.toRadial), exercise_.arcMiles));
    // At distance zero the radial does not matter: this is the station.
    path.push_back(fromStation(0, 0));
    return path;
}

Corridor ArcGrader::corridor() const
{
    Corridor band(station_, speedScale_);
    const float way = exercise_.clockwise ? 1.0f : -1.0f;
    const float arcLimit = limits_.arcMiles.figure();
    // A sector is given by its middle and half its width: a clockwise arc from 90 to 150 becomes
    // radial 120 with 30 degrees either side.
    band.addSector(static_cast<float>(exercise_.fromRadial) + way * span_ / 2, span_ / 2, exercise_.arcMiles, arcLimit);
    const float inboundReach = exercise_.arcMiles + arcLimit;
    // Equal middle and half depth make the wedge start at the station. With an arc at 10 miles and
    // a limit of 1, it is 5.5 miles either side of 5.5, so 0 to 11.
    band.addSector(static_cast<float>(exercise_.toRadial), limits_.trackDegrees.figure(), inboundReach / 2,
                   inboundReach / 2);
    // Radials change fast close to the station, and grade tracks nothing inbound within coneMiles,
    // so the circle accepts every radial there.
    band.addCircle(coneMiles);
    return band;
}

void ArcGrader::grade(const SimulationState& state, double step)
{
    const StationGeometry g = stationGeometry(state.aircraftX, state.aircraftY, station_);
    const float miles = g.distance / speedScale_;
    // The opposite of the bearing to the station. The sum is not wrapped here, because each use of
    // radial or tangent ends in signedDegrees.
    const float radial = g.bearing + 180;
    const float off = miles - exercise_.arcMiles;
    // The heading that follows the arc: on radial 90 it is 180 clockwise and 0 anticlockwise.
    const float tangent = radial + (exercise_.clockwise ? 90.0f : -90.0f);
    switch (leg_) {
    case Leg::ToArc:
        deviation_ = off;
        // On the arc: at its distance and flying round it.
        if (std::fabs(off) <= limits_.arcMiles.figure() && std::fabs(signedDegrees(state.heading - tangent)) <= 45) {
            // Flying straight in along a radial is about 90 degrees off the tangent, so merely
            // crossing the arc's distance does not start this leg; the turn must be at least half
            // done.
            leg_ = Leg::Arc;
            establish(state);
            arcStart_ = elapsed_;
        }
        break;
    case Leg::Arc:
        deviation_ = off;
        // arcStart_ was set on entering this leg, so it has a value here. The first arcLeadSeconds
        // go to leadError_ alone, which keeps an overshoot in the turn out of the arc's share and
        // largest distance.
        if (elapsed_ - *arcStart_ <= arcLeadSeconds)
            leadError_ = std::max(leadError_, std::fabs(off));
        else
            arc_.add(std::fabs(off), step, limits_.arcMiles.figure(), fromTheStart);
        if (leavingArc(radial, state.heading)) {
            leg_ = Leg::Inbound;
            // The time allowed for establishing inbound is counted from here.
            arcEnd_ = elapsed_;
        }
        break;
    case Leg::Inbound: {
        // Positive is right of the track. Inbound on radial 0 the aircraft flies south, so radial
        // 5 lies to its left and gives -5.
        deviation_ = -signedDegrees(radial - static_cast<float>(exercise_.toRadial));
        const float size = std::fabs(deviation_);
        // Taken once, at the first moment within the intercept limit; drifting out again does not
        // undo it. The OBS is judged as set at that moment. Tracking starts on the next call and
        // pauses inside coneMiles.
        if (!inboundEstablished_ && size <= limits_.interceptDegrees.figure()) {
            inboundEstablished_ = elapsed_;
            obsWhenInbound_ = state.obsCourse;
        } else if (inboundEstablished_ && miles >= coneMiles) {
            inbound_.add(size, step, limits_.trackDegrees.figure(), captureDegrees);
        }
        break;
    }
    }
    // A limit reached on the same call as the goal wins. The goal needs the Inbound leg, so
    // passing the station earlier does not end the exercise as flown.
    if (const std::optional<ExerciseEnd> limit = limitReached(state))
        end(*limit);
    else if (leg_ == Leg::Inbound && milesToGo(state, static_cast<float>(exercise_.askedCourse)) <= 0)
        end(ExerciseEnd::Goal);
}

LiveStatus ArcGrader::liveStatus() const
{
    LiveStatus status;
    const std::string side = deviation_ >= 0 ? "outside the arc" : "inside the arc";
    const std::string offArc = figureText(std::fabs(deviation_), Unit::NauticalMiles) + " " + side;
    switch (leg_) {
    case Leg::ToArc:
        status.phase = "To the arc";
        status.guidance
            = offArc + "; turn onto it within " + figureText(limits_.arcMiles.figure(), Unit::NauticalMiles);
        status.bar = LiveStatus::Bar{deviation_, limits_.arcMiles.figure(), limits_.arcLargestMiles.figure()};
        break;
    case Leg::Arc:
        status.phase = "On the arc";
        status.guidance = offArc + ", within " + figureText(limits_.arcMiles.figure(), Unit::NauticalMiles)
            + " to pass, never " + figureText(limits_.arcLargestMiles.figure(), Unit::NauticalMiles);
        status.bar = LiveStatus::Bar{deviation_, limits_.arcMiles.figure(), limits_.arcLargestMiles.figure()};
        break;
    case Leg::Inbound: {
        const std::string offCourse = figureText(std::fabs(deviation_), Unit::Degrees) + " "
            + (deviation_ >= 0 ? "right of the track" : "left of the track");
        if (!inboundEstablished_) {
            // Counts down from the end of the arc. At zero the text changes to "time is up", but
            // the leg goes on.
            const double left = limits_.establishSeconds.value - (elapsed_ - arcEnd_);
            status.phase = "Intercepting inbound";
            status.guidance = offCourse + "; establish within "
                + figureText(limits_.interceptDegrees.figure(), Unit::Degrees) + " by "
                + minutesAndSeconds(limits_.establishSeconds.value) + " after the arc ("
                + (left > 0 ? minutesAndSeconds(left) + " left)" : "time is up)");
            // The bar's pass limit is the intercept one until established and the tracking one
            // afterwards.
            status.bar
                = LiveStatus::Bar{deviation_, limits_.interceptDegrees.figure(), limits_.largestDegrees.figure()};
        } else {
            status.phase = "Inbound";
            status.guidance
                = offCourse + ", within " + figureText(limits_.trackDegrees.figure(), Unit::Degrees) + " to pass";
            status.bar = LiveStatus::Bar{deviation_, limits_.trackDegrees.figure(), limits_.largestDegrees.figure()};
        }
        break;
    }
    }
    // Only the phase name is replaced; the guidance and bar of the last leg stay.
    if (phase_ == ExercisePhase::Done)
        status.phase = "Done";
    return status;
}

void ArcGrader::judge(ExerciseResult& r) const
{
    // A measured figure is left empty for a part never reached, and the failure text then says
    // why.
    const bool onArc = arcStart_.has_value();
    const std::string never = "Never on the arc.";
    const Unit nm = Unit::NauticalMiles;
    // leadError_ starts at 0, so without the test of onArc a flight that never reached the arc
    // would show a perfect turn.
    r.criteria.push_back(judgedBy(
        limits_.arcMiles,
        criterionUpTo({"Turn onto the arc", nm, Bound::AtMost, limits_.arcMiles.figure(), 15},
                      onArc ? std::optional<double>(leadError_) : std::nullopt, limits_.arcMiles.figure(),
                      onArc ? "Turned onto the arc " + figureText(leadError_, nm) + " off its distance." : never)));
    const std::optional<double> share = arc_.sharePercent();
    // A missing share has two causes: the arc was never reached, or it was left before the lead
    // time was over and arc_ received nothing.
    const std::string notTracked = onArc ? "Left the arc within its first half minute." : never;
    r.criteria.push_back(
        judgedBy(limits_.arcMiles,
                 shareCriterion("On the arc within " + figureText(limits_.arcMiles.figure(), nm), share, 30,
                                share ? "Distance within " + figureText(limits_.arcMiles.figure(), nm)
                                        + " of the arc only " + figureText(*share, Unit::Percent) + " of the time."
                                      : notTracked)));
    const std::optional<double> largest = arc_.largest();
    r.criteria.push_back(judgedBy(
        limits_.arcLargestMiles,
        criterionUpTo({"Largest distance off the arc", nm, Bound::Below, limits_.arcLargestMiles.figure(), 20}, largest,
                      limits_.arcLargestMiles.figure(),
                      largest ? "Distance off the arc reached " + figureText(*largest, nm) + "." : notTracked)));
    const bool inbound = inboundEstablished_.has_value();
    r.criteria.push_back(judgedBy(
        limits_.obsDegrees,
        obsCriterion(inbound ? std::optional<float>(obsWhenInbound_) : std::nullopt, exercise_.askedCourse, 5)));
    // arcEnd_ holds -1 until the arc is left, but inboundEstablished_ is set only on the leg after
    // that, so the difference is real: leaving at 400 s and established at 445 s gives 45.
    const std::optional<double> intercept
        = inbound ? std::optional<double>(*inboundEstablished_ - arcEnd_) : std::nullopt;
    r.criteria.push_back(
        judgedBy(limits_.establishSeconds,
                 criterionUpTo({"Inbound established after the arc", Unit::Seconds, Bound::AtMost,
                                limits_.establishSeconds.value, 10},
                               intercept, limits_.establishSeconds.value,
                               inbound ? "Established inbound only " + minutesAndSeconds(*intercept) + " after the arc."
                                       : "Never established on the course inbound.")));
    // Established inbound right at the station leaves nothing to track: nothing off the course.
    const std::optional<double> inboundShare
        = inbound_.tracked() ? inbound_.sharePercent() : (inbound ? std::optional<double>(100) : std::nullopt);
    r.criteria.push_back(judgedBy(
        limits_.trackDegrees,
        shareCriterion("Inbound within " + figureText(limits_.trackDegrees.figure(), Unit::Degrees), inboundShare, 15,
                       inboundShare ? "Inbound within " + figureText(limits_.trackDegrees.figure(), Unit::Degrees)
                               + " only " + figureText(*inboundShare, Unit::Percent) + " of the time."
                                    : "Never established on the course inbound.")));
    // The same fallback as for the share: 0 degrees when established with nothing tracked, empty
    // when never established.
    const std::optional<double> inboundLargest
        = inbound_.tracked() ? inbound_.largest() : (inbound ? std::optional<double>(0) : std::nullopt);
    r.criteria.push_back(judgedBy(
        limits_.largestDegrees,
        criterionUpTo({"Largest deviation inbound", Unit::Degrees, Bound::Below, limits_.largestDegrees.figure(), 5},
                      inboundLargest, limits_.largestDegrees.figure(),
                      inboundLargest ? "Deviation inbound reached " + figureText(*inboundLargest, Unit::Degrees) + "."
                                     : "Never established on the course inbound.")));
}
