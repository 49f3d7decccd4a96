/*
 * Grades a flight along a straight line to or from a station, in degrees off a radial or, on the
 * ADF exercise, in miles across the track. Each step first measures the signed deviation, which is
 * positive right of the track, then uses it to establish the aircraft or to add to the tracking,
 * overshoot and wind correction records. The step ends by checking for a limit or the goal.
 * Judging only reads those records and turns them into criteria, so whatever a criterion needs
 * must be gathered during the flight.
 */
#include "trackingGrader.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "angles.h"
#include "groundGrid.h"
#include "navigation.h"
#include "tolerances.h"

using namespace tolerances;

TrackingGrader::TrackingGrader(const Exercise& exercise, const SimulationState& state)
    : Grader(exercise, state)
    , desiredTrack_(static_cast<float>(exercise.askedCourse))
{
}

const Limit& TrackingGrader::interceptLimit() const
{
    // These figures also drive the flight's phases: a tighter intercept limit makes the aircraft
    // establish later, besides allowing less overshoot.
    return inMiles() ? limits_.interceptMiles : limits_.interceptDegrees;
}
const Limit& TrackingGrader::trackLimit() const { return inMiles() ? limits_.trackMiles : limits_.trackDegrees; }
const Limit& TrackingGrader::largestLimit() const { return inMiles() ? limits_.largestMiles : limits_.largestDegrees; }
float TrackingGrader::halfScale() const { return interceptLimit().figure(); }
float TrackingGrader::threeQuarterScale() const { return trackLimit().figure(); }
float TrackingGrader::fullScale() const { return largestLimit().figure(); }

float TrackingGrader::judgedRadial() const
{
    // A course of 90 is flown inbound on radial 270. The sum is not wrapped, so a course of 270
    // gives 450; measure() passes its difference through signedDegrees.
    return exercise_.kind == ExerciseKind::RadialOutbound ? desiredTrack_ : desiredTrack_ + 180;
}

float TrackingGrader::lineMiles() const
{
    if (exercise_.kind == ExerciseKind::RadialOutbound)
        return exercise_.goalMiles;
    // Start and station are in world units; dividing by speedScale_ gives miles, as in measure().
    const float dx = exercise_.start.aircraftX - station_.x;
    const float dy = exercise_.start.aircraftY - station_.y;
    return std::hypot(dx, dy) / speedScale_;
}

std::vector<TrackPoint> TrackingGrader::idealPath() const
{
    const auto asked = static_cast<float>(exercise_.askedCourse);
    // Inbound, the near end is the station itself, since zero miles along a radial is the same
    // point whatever the radial.
    return {fromStation(judgedRadial(), lineMiles()), fromStation(asked, 0)};
}

Corridor TrackingGrader::corridor() const
{
    Corridor band(station_, speedScale_);
    const float reach = lineMiles() + corridorEndMiles;
    if (inMiles()) {
        // Judged right up to the station, and on past it to abeam, where the flight ends.
        band.addStrip(judgedRadial(), trackLimit().figure(), reach, corridorEndMiles);
        return band;
    }
    band.addSector(judgedRadial(), trackLimit().figure(), reach / 2, reach / 2);
    // The wedge narrows to nothing at the station: at 7.5° it reaches only about 0.07 miles to
    // each side half a mile out. The circle has the radius inside which grade() stops tracking a
    // course.
    band.addCircle(coneMiles);
    return band;
}

void TrackingGrader::grade(const SimulationState& state, double step)
{
    // Must come first: the start side, the phase change, the tracking and the goal all read the
    // deviation or distance set here.
    measure(state);
    if (!started_) {
        started_ = true;
        // Taken on the first graded step, once a deviation exists. Exactly on the line counts as
        // right.
        startSide_ = deviation_ < 0 ? -1.0f : 1.0f;
    }

    const float size = std::fabs(deviation_);
    const double correction = signedDegrees(state.heading - desiredTrack_);
    // The step that establishes adds nothing to the tracking, which begins with the next one. The
    // OBS is sampled at this moment, so turning it later does not change its criterion.
    if (phase_ == ExercisePhase::Intercepting && size <= halfScale()) {
        establish(state);
        obsWhenEstablished_ = state.obsCourse;
    } else if (phase_ == ExercisePhase::Established && (inMiles() || distanceMiles_ >= coneMiles)) {
        tracking_.add(size, step, threeQuarterScale(), inMiles() ? captureMiles : captureDegrees);
        // The product is negative only across the line from the start: starting 20° left gives a
        // side of -1, so 3° right is an overshoot of 3. Crossings 120 seconds or more after
        // establishing are left to the tracking figures.
        if (deviation_ * startSide_ < 0 && elapsed_ - establishedAfter_.value_or(elapsed_) < 120)
            overshoot_ = std::max(overshoot_, size);
        recordCorrection(correction, step);
    }
    // A limit wins over the goal when both are reached in the same step.
    if (const std::optional<ExerciseEnd> limit = limitReached(state))
        end(*limit);
    else if (goalReached(state))
        end(ExerciseEnd::Goal);
}

LiveStatus TrackingGrader::liveStatus() const
{
    LiveStatus status;
    const std::string side = deviation_ >= 0 ? "right of the track" : "left of the track";
    const std::string off = figureText(std::fabs(deviation_), unit()) + " " + side;
    if (phase_ == ExercisePhase::Intercepting) {
        status.phase = "Intercepting";
        const double left = limits_.establishSeconds.value - elapsed_;
        status.guidance = off + "; establish within " + figureText(halfScale(), unit()) + " by "
            + minutesAndSeconds(limits_.establishSeconds.value) + " ("
            + (left > 0 ? minutesAndSeconds(left) + " left)" : "time is up)");
        status.bar = LiveStatus::Bar{deviation_, halfScale(), fullScale()};
    } else {
        status.phase = phase_ == ExercisePhase::Done ? "Done" : "Established";
        status.guidance = off + ", within " + figureText(threeQuarterScale(), unit()) + " to pass";
        status.bar = LiveStatus::Bar{deviation_, threeQuarterScale(), fullScale()};
    }
    return status;
}

void TrackingGrader::recordCorrection(double correction, double step)
{
    // One bucket a second, each second's own; the buckets passed over since are emptied.
    const auto second = static_cast<long>(std::floor(elapsed_));
    // Going from second 10 to 13 clears 11, 12 and 13; a longer gap clears each of the 30 buckets
    // once. Within the same second the loop does not run, so the steps add up.
    for (long s = std::max(lastCorrectionSecond_ + 1, second - correctionBuckets + 1); s <= second; ++s)
        correctionSeconds_[static_cast<size_t>(s % correctionBuckets)] = {};
    lastCorrectionSecond_ = second;
    CorrectionSecond& bucket = correctionSeconds_[static_cast<size_t>(second % correctionBuckets)];
    // Weighted by time so that uneven steps count by their length: 4° for 1 s and 10° for 0.5 s
    // average 6°, not 7°.
    bucket.sum += correction * step;
    bucket.time += step;
}

double TrackingGrader::flownWindCorrection() const
{
    double sum = 0;
    double time = 0;
    for (const CorrectionSecond& bucket : correctionSeconds_) {
        sum += bucket.sum;
        time += bucket.time;
    }
    // Zero when nothing was recorded. Recording pauses with the tracking inside the cone, so a
    // course inbound is averaged over the last seconds before it.
    return time > 0 ? sum / time : 0;
}

void TrackingGrader::measure(const SimulationState& state)
{
    const StationGeometry g = stationGeometry(state.aircraftX, state.aircraftY, station_);
    distanceMiles_ = g.distance / speedScale_;
    const float radial = g.bearing + 180; // from the station to the aircraft
    const float off = signedDegrees(radial - judgedRadial());
    // Right of the track, seen along it: outbound a radial clockwise of it, inbound anticlockwise.
    const float side = exercise_.kind == ExerciseKind::RadialOutbound ? off : -off;
    // Cross-track distance is the distance times the sine of the angle: 10 miles out and 2° off is
    // about 0.35 miles. It also holds past the station, where the angle nears 180° and the sine is
    // small again.
    deviation_ = inMiles() ? distanceMiles_ * sinDeg(side) : side;
}

bool TrackingGrader::goalReached(const SimulationState& state) const
{
    // Outbound, distance alone ends the flight, even if the aircraft never established.
    if (exercise_.kind == ExerciseKind::RadialOutbound)
        return distanceMiles_ >= exercise_.goalMiles;
    // Abeam the station or past it along the course: the TO/FROM change for the asked course.
    return milesToGo(state, desiredTrack_) <= 0;
}

void TrackingGrader::judge(ExerciseResult& r) const
{
    const bool established = establishedAfter_.has_value();
    // Established and tracked are separate: a flight can end after establishing but before the
    // line is captured. The dereferences of share and largest below rely on this flag.
    const bool tracked = tracking_.tracked();
    const bool miles = inMiles();
    const Unit u = unit();
    const std::string what = miles ? "Cross-track distance" : "Deviation";
    const std::string never
        = established ? "Never tracked the line after establishing." : "Never established, so never tracked.";

    const double establishSeconds = limits_.establishSeconds.value;
    // The ADF exercise gets no OBS criterion. Elsewhere an unestablished flight passes none,
    // because the stored OBS is still its initial 0 and would read as a real course.
    if (!miles)
        r.criteria.push_back(
            judgedBy(limits_.obsDegrees,
                     obsCriterion(established ? std::optional<float>(obsWhenEstablished_) : std::nullopt,
                                  exercise_.askedCourse, 10)));
    r.criteria.push_back(
        judgedBy(limits_.establishSeconds,
                 criterionUpTo({"Time to established", Unit::Seconds, Bound::AtMost, establishSeconds, 15},
                               establishedAfter_, establishSeconds,
                               established ? "Established only after " + minutesAndSeconds(*establishedAfter_)
                                       + ", later than " + minutesAndSeconds(establishSeconds) + "."
                                           : "Never established within " + figureText(halfScale(), u) + ".")));
    const std::optional<double> share = tracking_.sharePercent();
    r.criteria.push_back(
        judgedBy(trackLimit(),
                 shareCriterion("Within " + figureText(threeQuarterScale(), u), share, 30,
                                tracked ? what + " within " + figureText(threeQuarterScale(), u) + " only "
                                        + figureText(*share, Unit::Percent) + " of the time once established."
                                        : never)));
    const std::optional<double> largest = tracking_.largest();
    r.criteria.push_back(
        judgedBy(largestLimit(),
                 criterionUpTo({"Largest " + std::string(miles ? "cross-track distance" : "deviation"), u, Bound::Below,
                                fullScale(), 20},
                               largest, fullScale(),
                               tracked ? what + " reached " + figureText(*largest, u)
                                       + " once established; full scale is " + figureText(fullScale(), u) + "."
                                       : never)));
    // An established flight that never crossed the line has a measured overshoot of zero, not a
    // missing one.
    const std::optional<double> overshoot = established ? std::optional<double>(overshoot_) : std::nullopt;
    r.criteria.push_back(
        judgedBy(interceptLimit(),
                 criterionUpTo({"Overshoot on the intercept", u, Bound::Below, halfScale(), 10}, overshoot, halfScale(),
                               established ? "Overshot the " + std::string(miles ? "track" : "radial") + " by "
                                       + figureText(overshoot_, u) + "."
                                           : never)));
    const double needed = neededWindCorrection();
    const double windLimit = limits_.windCorrectionDegrees.value;
    Criterion wind = judgedBy(limits_.windCorrectionDegrees,
                              makeCriterion("Wind correction", Unit::Degrees, Bound::Around, windLimit));
    wind.target = needed;
    wind.weight = 15;
    if (established) {
        const double flown = flownWindCorrection();
        // Both angles are signed, so correcting to the wrong side costs the full difference: 6°
        // needed and -3° flown is an error of 9°.
        const double error = std::fabs(flown - needed);
        wind.measured = flown;
        wind.passed = error <= windLimit;
        wind.credit = creditWithin(error, windLimit, 10);
        // Target and measured must already be set, as the text is built from the criterion itself.
        wind.failure = "Wind correction " + measuredText(wind) + " where the wind needed " + toleranceText(wind) + ".";
    } else {
        wind.failure = never;
    }
    r.criteria.push_back(wind);
}

double TrackingGrader::neededWindCorrection() const
{
    // Into the wind by the angle whose sine is the crosswind over the airspeed.
    const ExerciseStart& s = exercise_.start;
    // Without airspeed the division below has no meaning, so no correction is asked for.
    if (s.windSpeed == 0 || s.airspeed <= 0)
        return 0;
    // Positive for wind from the right: on a track of 270, wind from 360 at 20 against an airspeed
    // of 100 gives 0.2, or about 11.5° right. The clamp keeps asin defined when the crosswind
    // exceeds the airspeed, giving 90°.
    const double crosswind = s.windSpeed * std::sin((s.windDirection - desiredTrack_) * std::numbers::pi / 180);
    return std::asin(std::clamp(crosswind / s.airspeed, -1.0, 1.0)) * 180 / std::numbers::pi;
}
