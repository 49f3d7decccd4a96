#pragma once

#include <array>

#include "grader.h"
#include "holdEntry.h"

// The hold at the station: to the fix, the entry the heading there calls for, then three laps of
// the pattern. The deviation is degrees off the inbound course's radial.
class HoldGrader : public Grader {
public:
    HoldGrader(const Exercise& exercise, const SimulationState& state);

    LiveStatus liveStatus() const override;
    // The racetrack for the asked course, side and speed, from the fix round to the fix, after
    // the entry the sector calls for once the fix is crossed.
    std::vector<TrackPoint> idealPath() const override;
    // The wedge about the inbound course, as long as the longest inbound leg that passes.
    Corridor corridor() const override;
    double timeLimit() const override { return tolerances::holdTimeLimitSeconds; }

protected:
    // Only the inbound legs are judged by the course.
    bool corridorJudges() const override { return stage_ == Stage::Inbound; }
    void grade(const SimulationState& state, double step) override;
    void judge(ExerciseResult& result) const override;

private:
    enum class Stage : uint8_t { ToFix, Entry, Outbound, Turning, Inbound };
    struct Lap {
        double outboundSeconds = -1; // from abeam the fix to the turn inbound
        double inboundSeconds = 0;   // from the roll-out inbound to the fix
        double inboundGraded = 0;    // from the roll-out, outside the cone over the fix
        double inboundWithin = 0;
        bool complete = false; // the fix crossed at the inbound leg's end
    };

    float holdingSide() const { return exercise_.clockwise ? 1.0f : -1.0f; }
    bool passedFix(const SimulationState& state, float toGo);
    // The entry's leg once the turn after the fix is done; nothing while it cannot yet be told.
    void judgeEntry(const SimulationState& state, float inbound);
    void beginLap();

    Stage stage_ = Stage::ToFix;
    float lastToGo_ = 0;
    bool haveToGo_ = false;
    float nearest_ = 1e9f; // miles, on the way to the fix
    float headingAtNearest_ = 0;
    std::optional<float> headingAtFix_;
    double entryStart_ = 0;
    std::array<float, 6> headings_{}; // the entry's heading each second, the last six
    long lastSecond_ = -1;
    int steadySeconds_ = 0;
    double headingSin_ = 0; // the entry's steady heading, summed a second at a time
    double headingCos_ = 0;
    std::optional<HoldEntry> flownEntry_;
    // Flying the outbound heading over the course line itself: the next turn tells a parallel
    // entry (the non-holding way) from a direct one (the holding way) or a teardrop (a short turn).
    bool entryByNextTurn_ = false;
    float entryTurn_ = 0; // degrees turned the holding way since
    float lastHeading_ = 0;
    double abeamAt_ = -1;
    double inboundFrom_ = -1;
    std::vector<Lap> laps_;
    double turningTime_ = 0;
    double rateOneTime_ = 0;
};
