#include "trackingGrader.h"

#include <algorithm>
#include <cmath>

#include "angles.h"
#include "decimalText.h"
#include "groundGrid.h"
#include "navigation.h"
#include "tolerances.h"

using namespace tolerances;

TrackingGrader::TrackingGrader(const Exercise& exercise, const SimulationState& state)
    : Grader(exercise, state)
    , desiredTrack_(static_cast<float>(exercise.askedCourse))
{
}

float TrackingGrader::halfScale() const { return inMiles() ? halfScaleMiles : halfScaleDegrees; }
float TrackingGrader::threeQuarterScale() const
{
    return inMiles() ? threeQuarterScaleMiles : threeQuarterScaleDegrees;
}
float TrackingGrader::fullScale() const { return inMiles() ? fullScaleMiles : fullScaleDegrees; }

std::vector<TrackPoint> TrackingGrader::idealPath() const
{
    const auto asked = static_cast<float>(exercise_.askedCourse);
    if (exercise_.kind == ExerciseKind::RadialOutbound)
        return {fromStation(asked, exercise_.goalMiles), fromStation(asked, 0)};
    const float dx = exercise_.start.aircraftX - station_.x;
    const float dy = exercise_.start.aircraftY - station_.y;
    return {fromStation(asked + 180, std::hypot(dx, dy) / unitsPerMile_), fromStation(asked, 0)};
}

void TrackingGrader::grade(const SimulationState& state, double step)
{
    measure(state);
    if (!started_) {
        started_ = true;
        startSide_ = deviation_ < 0 ? -1.0f : 1.0f;
    }
    lastObs_ = state.obsCourse;

    const float size = std::fabs(deviation_);
    const double correction = foldDegrees(state.heading - desiredTrack_);
    if (phase_ == ExercisePhase::Intercepting && size <= halfScale()) {
        establish(state);
        obsWhenEstablished_ = state.obsCourse;
    } else if (phase_ == ExercisePhase::Established && (inMiles() || distanceMiles_ >= coneMiles)) {
        establishedTime_ += step;
        if (size <= threeQuarterScale())
            withinTime_ += step;
        largest_ = std::max(largest_, size);
        if (deviation_ * startSide_ < 0 && elapsed_ - establishedAfter_ < 120)
            overshoot_ = std::max(overshoot_, size);
        recordCorrection(correction, step);
    }
    if (const std::optional<ExerciseEnd> limit = limitReached(state))
        end(*limit);
    else if (goalReached(state))
        end(ExerciseEnd::Goal);
}

void TrackingGrader::recordCorrection(double correction, double step)
{
    // One bucket a second, each second's own; the buckets passed over since are emptied.
    const auto second = static_cast<long>(std::floor(elapsed_));
    for (long s = std::max(lastCorrectionSecond_ + 1, second - correctionBuckets + 1); s <= second; ++s)
        correctionSeconds_[static_cast<size_t>(s % correctionBuckets)] = {};
    lastCorrectionSecond_ = second;
    CorrectionSecond& bucket = correctionSeconds_[static_cast<size_t>(second % correctionBuckets)];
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
    return time > 0 ? sum / time : 0;
}

void TrackingGrader::measure(const SimulationState& state)
{
    const StationGeometry g = stationGeometry(state.aircraftX, state.aircraftY, station_);
    distanceMiles_ = g.distance / unitsPerMile_;
    const float radial = g.bearing + 180; // from the station to the aircraft
    const float wanted = exercise_.kind == ExerciseKind::RadialOutbound ? desiredTrack_ : desiredTrack_ + 180;
    const float off = foldDegrees(radial - wanted);
    // Right of the track, seen along it: outbound a radial clockwise of it, inbound anticlockwise.
    const float side = exercise_.kind == ExerciseKind::RadialOutbound ? off : -off;
    deviation_ = inMiles() ? distanceMiles_ * sinDeg(side) : side;
}

bool TrackingGrader::goalReached(const SimulationState& state) const
{
    if (exercise_.kind == ExerciseKind::RadialOutbound)
        return distanceMiles_ >= exercise_.goalMiles;
    // Abeam the station or past it along the course: the TO/FROM change for the asked course.
    return milesToGo(state, desiredTrack_) <= 0;
}

void TrackingGrader::judge(ExerciseResult& r) const
{
    r.shareWithin = establishedTime_ > 0 ? withinTime_ / establishedTime_ : 0;
    r.largestDeviation = largest_;
    const bool established = establishedAfter_ >= 0;
    const bool miles = inMiles();
    const std::string what = miles ? "Cross-track distance" : "Deviation";

    if (!miles) {
        const float obs = established ? obsWhenEstablished_ : lastObs_;
        const float off = std::fabs(foldDegrees(obs - static_cast<float>(exercise_.askedCourse)));
        r.criteria.push_back({"OBS course", threeDigits(static_cast<int>(std::lround(obs))),
                              threeDigits(exercise_.askedCourse) + " ± " + withUnit(obsDegrees, false),
                              off <= obsDegrees, off <= obsDegrees ? 1.0 : 0.0, 10,
                              "The OBS was set to " + threeDigits(static_cast<int>(std::lround(obs))) + ", not "
                                  + threeDigits(exercise_.askedCourse) + "."});
    }
    r.criteria.push_back({"Time to established", established ? minutesAndSeconds(establishedAfter_) : "never",
                          "≤ " + minutesAndSeconds(establishSeconds),
                          established && establishedAfter_ <= establishSeconds,
                          established ? creditWithin(establishedAfter_, establishSeconds, establishSeconds) : 0, 15,
                          established ? "Established only after " + minutesAndSeconds(establishedAfter_)
                                  + ", later than " + minutesAndSeconds(establishSeconds) + "."
                                      : "Never established within " + withUnit(halfScale(), miles) + "."});
    const std::string never = "Never established, so never tracked.";
    r.criteria.push_back(
        {"Within " + withUnit(threeQuarterScale(), miles), established ? percent(r.shareWithin) : "-",
         "≥ " + percent(shareWithinThreeQuarters), established && r.shareWithin >= shareWithinThreeQuarters,
         established ? std::clamp((r.shareWithin - 0.5) / (shareWithinThreeQuarters - 0.5), 0.0, 1.0) : 0, 30,
         established ? what + " within " + withUnit(threeQuarterScale(), miles) + " only " + percent(r.shareWithin)
                 + " of the time once established."
                     : never});
    r.criteria.push_back({"Largest " + std::string(miles ? "cross-track distance" : "deviation"),
                          established ? withUnit(largest_, miles) : "-", "< " + withUnit(fullScale(), miles),
                          established && largest_ < fullScale(),
                          established ? creditWithin(largest_, fullScale(), fullScale()) : 0, 20,
                          established ? what + " reached " + withUnit(largest_, miles)
                                  + " once established; full scale is " + withUnit(fullScale(), miles) + "."
                                      : never});
    r.criteria.push_back({"Overshoot on the intercept", established ? withUnit(overshoot_, miles) : "-",
                          "< " + withUnit(halfScale(), miles), established && overshoot_ < halfScale(),
                          established ? creditWithin(overshoot_, halfScale(), halfScale()) : 0, 10,
                          established ? "Overshot the " + std::string(miles ? "track" : "radial") + " by "
                                  + withUnit(overshoot_, miles) + "."
                                      : never});
    const auto needed = static_cast<float>(neededWindCorrection());
    const auto flown = static_cast<float>(flownWindCorrection());
    const float error = std::fabs(flown - needed);
    const auto signedDegrees = [](float degrees) {
        const std::string whole = fixedDecimals(degrees, 0);
        return (whole.front() == '-' ? whole : "+" + whole) + "°";
    };
    const std::string correction = signedDegrees(flown) + " against " + signedDegrees(needed);
    r.criteria.push_back({"Wind correction", correction, "± " + withUnit(windCorrectionDegrees, false),
                          error <= windCorrectionDegrees, creditWithin(error, windCorrectionDegrees, 10), 15,
                          std::string("Wind correction ") + correction + " the wind needed."});
}

double TrackingGrader::neededWindCorrection() const
{
    // Into the wind by the angle whose sine is the crosswind over the airspeed.
    const ExerciseStart& s = exercise_.start;
    if (s.windSpeed == 0 || s.airspeed <= 0)
        return 0;
    const double crosswind = s.windSpeed * std::sin((s.windDirection - desiredTrack_) * M_PI / 180);
    return std::asin(std::clamp(crosswind / s.airspeed, -1.0, 1.0)) * 180 / M_PI;
}
