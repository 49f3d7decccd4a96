#include "arcGrader.h"

#include <algorithm>
#include <cmath>

#include "angles.h"
#include "navigation.h"
#include "tolerances.h"

using namespace tolerances;

ArcGrader::ArcGrader(const Exercise& exercise, const SimulationState& state)
    : Grader(exercise, state)
{
    const float around = foldDegrees(static_cast<float>(exercise.toRadial - exercise.fromRadial));
    span_ = std::fabs(around);
}

float ArcGrader::halfScale() const { return inMiles() ? arcHoldMiles : halfScaleDegrees; }
float ArcGrader::threeQuarterScale() const { return inMiles() ? arcHoldMiles : threeQuarterScaleDegrees; }
float ArcGrader::fullScale() const { return inMiles() ? arcLimitMiles : fullScaleDegrees; }

float ArcGrader::aroundArc(float radial) const
{
    const float turned = foldDegrees(radial - static_cast<float>(exercise_.fromRadial));
    return exercise_.clockwise ? turned : -turned;
}

std::vector<TrackPoint> ArcGrader::idealPath() const
{
    const auto from = static_cast<float>(exercise_.fromRadial);
    std::vector<TrackPoint> path{fromStation(from, exercise_.arcMiles + 2)};
    const float way = exercise_.clockwise ? 1.0f : -1.0f;
    for (float turned = 0; turned < span_; turned += 5)
        path.push_back(fromStation(from + way * turned, exercise_.arcMiles));
    path.push_back(fromStation(static_cast<float>(exercise_.toRadial), exercise_.arcMiles));
    path.push_back(fromStation(0, 0));
    return path;
}

void ArcGrader::grade(const SimulationState& state, double step)
{
    const StationGeometry g = stationGeometry(state.aircraftX, state.aircraftY, station_);
    const float miles = g.distance / unitsPerMile_;
    const float radial = g.bearing + 180;
    const float off = miles - exercise_.arcMiles;
    const float tangent = radial + (exercise_.clockwise ? 90.0f : -90.0f);
    switch (leg_) {
    case Leg::ToArc:
        deviation_ = off;
        // On the arc: at its distance and flying round it.
        if (std::fabs(off) <= arcHoldMiles && std::fabs(foldDegrees(state.heading - tangent)) <= 45) {
            leg_ = Leg::Arc;
            establish(state);
            arcStart_ = elapsed_;
        }
        break;
    case Leg::Arc:
        deviation_ = off;
        arcTime_ += step;
        if (std::fabs(off) <= arcHoldMiles)
            arcWithin_ += step;
        arcLargest_ = std::max(arcLargest_, std::fabs(off));
        if (elapsed_ - arcStart_ <= arcLeadSeconds)
            leadError_ = std::max(leadError_, std::fabs(off));
        if (aroundArc(radial) >= span_) {
            leg_ = Leg::Inbound;
            arcEnd_ = elapsed_;
        }
        break;
    case Leg::Inbound: {
        deviation_ = -foldDegrees(radial - static_cast<float>(exercise_.toRadial));
        const float size = std::fabs(deviation_);
        if (inboundEstablished_ < 0 && size <= halfScaleDegrees) {
            inboundEstablished_ = elapsed_;
            obsWhenInbound_ = state.obsCourse;
        } else if (inboundEstablished_ >= 0 && miles >= coneMiles) {
            inboundTime_ += step;
            if (size <= threeQuarterScaleDegrees)
                inboundWithin_ += step;
            inboundLargest_ = std::max(inboundLargest_, size);
        }
        break;
    }
    }
    if (const std::optional<ExerciseEnd> limit = limitReached(state))
        end(*limit);
    else if (leg_ == Leg::Inbound && milesToGo(state, static_cast<float>(exercise_.askedCourse)) <= 0)
        end(ExerciseEnd::Goal);
}

void ArcGrader::judge(ExerciseResult& r) const
{
    const bool onArc = arcStart_ >= 0;
    const double share = arcTime_ > 0 ? arcWithin_ / arcTime_ : 0;
    r.shareWithin = share;
    r.largestDeviation = arcLargest_;
    const std::string never = "Never on the arc.";
    r.criteria.push_back({"Turn onto the arc", onArc ? withUnit(leadError_, true) : "-",
                          "\u2264 " + withUnit(arcHoldMiles, true), onArc && leadError_ <= arcHoldMiles,
                          onArc ? creditWithin(leadError_, arcHoldMiles, arcHoldMiles) : 0, 15,
                          onArc ? "Turned onto the arc " + withUnit(leadError_, true) + " off its distance." : never});
    r.criteria.push_back({"On the arc within " + withUnit(arcHoldMiles, true), onArc ? percent(share) : "-",
                          "\u2265 " + percent(shareWithinThreeQuarters), onArc && share >= shareWithinThreeQuarters,
                          onArc ? std::clamp((share - 0.5) / (shareWithinThreeQuarters - 0.5), 0.0, 1.0) : 0, 30,
                          onArc ? "Distance within " + withUnit(arcHoldMiles, true) + " of the arc only "
                                  + percent(share) + " of the time."
                                : never});
    r.criteria.push_back({"Largest distance off the arc", onArc ? withUnit(arcLargest_, true) : "-",
                          "< " + withUnit(arcLimitMiles, true), onArc && arcLargest_ < arcLimitMiles,
                          onArc ? creditWithin(arcLargest_, arcLimitMiles, arcLimitMiles) : 0, 20,
                          onArc ? "Distance off the arc reached " + withUnit(arcLargest_, true) + "." : never});
    const bool inbound = inboundEstablished_ >= 0;
    const float obsOff = std::fabs(foldDegrees(obsWhenInbound_ - static_cast<float>(exercise_.askedCourse)));
    r.criteria.push_back({"OBS course", inbound ? threeDigits(static_cast<int>(std::lround(obsWhenInbound_))) : "-",
                          threeDigits(exercise_.askedCourse) + " \u00b1 " + withUnit(obsDegrees, false),
                          inbound && obsOff <= obsDegrees, inbound && obsOff <= obsDegrees ? 1.0 : 0.0, 5,
                          "The OBS was set to " + threeDigits(static_cast<int>(std::lround(obsWhenInbound_))) + ", not "
                              + threeDigits(exercise_.askedCourse) + "."});
    const double intercept = inbound ? inboundEstablished_ - arcEnd_ : -1;
    r.criteria.push_back({"Inbound established after the arc", inbound ? minutesAndSeconds(intercept) : "never",
                          "\u2264 " + minutesAndSeconds(establishSeconds), inbound && intercept <= establishSeconds,
                          inbound ? creditWithin(intercept, establishSeconds, establishSeconds) : 0, 10,
                          inbound ? "Established inbound only " + minutesAndSeconds(intercept) + " after the arc."
                                  : "Never established on the course inbound."});
    const double inboundShare = inboundTime_ > 0 ? inboundWithin_ / inboundTime_ : (inbound ? 1 : 0);
    r.criteria.push_back(
        {"Inbound within " + withUnit(threeQuarterScaleDegrees, false), inbound ? percent(inboundShare) : "-",
         "\u2265 " + percent(shareWithinThreeQuarters), inbound && inboundShare >= shareWithinThreeQuarters,
         inbound ? std::clamp((inboundShare - 0.5) / (shareWithinThreeQuarters - 0.5), 0.0, 1.0) : 0, 15,
         "Inbound within " + withUnit(threeQuarterScaleDegrees, false) + " only " + percent(inboundShare)
             + " of the time."});
    r.criteria.push_back({"Largest deviation inbound", inbound ? withUnit(inboundLargest_, false) : "-",
                          "< " + withUnit(fullScaleDegrees, false), inbound && inboundLargest_ < fullScaleDegrees,
                          inbound ? creditWithin(inboundLargest_, fullScaleDegrees, fullScaleDegrees) : 0, 5,
                          "Deviation inbound reached " + withUnit(inboundLargest_, false) + "."});
}
