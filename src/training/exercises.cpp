/*
 * Makes a training exercise from a start number, puts the simulation into its start, and words its
 * task, wind and tolerances for the pilot. makeExercise seeds a generator with the number and
 * draws station, course, place and wind from it in a fixed order; from the state it takes just the
 * station's position and the speed scale. applyExerciseStart later writes that start into the
 * state. The text functions work from a finished exercise or a set of limits and never touch the
 * state. What is printed as a tolerance comes from the limits gradedLimits picks, or from a
 * standard's limits when no exercise is at hand.
 */
#include "exercises.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "angles.h"
#include "decimalText.h"
#include "groundGrid.h"
#include "pilotControls.h"
#include "randomGenerator.h"
#include "randomPositions.h"
#include "tolerances.h"
#include "wind.h"

namespace {

// Top of the draw in abeamMiles, which takes 0.0 to 0.8 off it in tenths, so a start lies 0.6 to
// 1.4 miles from its line unless offForAbeam caps it.
constexpr float maxAbeamMiles = 1.4f;

// A place at a bearing (degrees clockwise from north, any number of turns) and distance from a
// station; +x is west. The bearing is folded to signed degrees before it is wrapped, which sets
// its last bits and so the start's place.
void placeFrom(ExerciseStart& start, const StationPosition& station, float bearing, float miles, float speedScale)
{
    // Callers pass plain sums, so 350 + 180 + 14 = 544 arrives here and leaves as 184.
    const float wrapped = wrapDegrees(signedDegrees(bearing));
    // East is negative x, hence the minus on the sine; north is positive y, so the cosine is
    // added.
    start.aircraftX = station.x - sinDeg(wrapped) * miles * speedScale;
    start.aircraftY = station.y + cosDeg(wrapped) * miles * speedScale;
}

// How far out along a radial the practice area reaches.
float milesInsideArea(const StationPosition& station, float radial, float speedScale)
{
    // Walks out in half-mile steps and tests the next step before taking it, so the result is the
    // last half mile still inside, or 0 when even the first is out. The speed scale must be above
    // zero, or the tested point never moves and the loop does not end.
    float miles = 0;
    while (true) {
        const float x = station.x - sinDeg(radial) * (miles + 0.5f) * speedScale;
        const float y = station.y + cosDeg(radial) * (miles + 0.5f) * speedScale;
        if (!withinStartArea(x, y, speedScale))
            return miles;
        miles += 0.5f;
    }
}

// Degrees off a line through the station that put a place `miles` out at `abeam` miles from it:
// a start a 45-degree intercept at rate one establishes on with a minute to spare, in any wind
// the exercises set.
float offForAbeam(float abeam, float miles) { return std::asin(std::min(abeam, 0.9f * miles) / miles) * radToDeg; }

// Miles abeam the line at the start, from this draw.
float abeamMiles(RandomGenerator& random) { return maxAbeamMiles - static_cast<float>(random.below(9)) / 10; }

} // namespace

bool withinStartArea(float x, float y, float speedScale)
{
    // The margin Grader::limitReached allows, less one mile, so a goal at this edge is reached
    // before the flight is ended as beyond the grid. A place exactly on the edge counts as inside.
    const float reach = (tolerances::beyondGridMiles - 1) * speedScale;
    return x >= groundGrid::low - reach && x <= groundGrid::high + reach && y >= groundGrid::low - reach
        && y <= groundGrid::high + reach;
}

// The order of the draws is part of the result. Adding, removing or moving a call to random
// changes the values drawn after it, and the same start number would then name a different
// exercise.
Exercise makeExercise(ExerciseKind kind, uint32_t startNumber, const SimulationState& state)
{
    RandomGenerator random;
    random.setSeed(startNumber);
    Exercise exercise;
    exercise.kind = kind;
    exercise.startNumber = startNumber;
    exercise.station = 1 + static_cast<int>(random.below(2));
    exercise.askedCourse = static_cast<int>(random.below(360));
    // For the line exercises this is the side of the line the start lies on; the hold and the arc
    // use the same draw for their way round.
    const float side = random.below(2) == 0 ? -1.0f : 1.0f;
    const auto asked = static_cast<float>(exercise.askedCourse);
    const StationPosition& station = state.station(exercise.station);
    ExerciseStart& start = exercise.start;
    // A multiple of ten from 0 to 350, drawn independently of the asked course, so the pilot
    // usually has to set the OBS.
    start.obsCourse = static_cast<float>(10 * random.below(36));
    // Parallel to the line, which leaves the turn to an intercept heading to the pilot. The hold
    // and the arc replace it below with a heading to the station.
    start.heading = asked;
    switch (kind) {
    case ExerciseKind::RadialOutbound: {
        // 1.5 to 4.0 miles out, in tenths.
        const float miles = 1.5f + static_cast<float>(random.below(26)) / 10;
        // Close in, the cap in offForAbeam matters: 1.4 miles abeam at 1.5 miles out is cut to
        // 1.35, and asin(0.9) puts the start about 64 degrees off the radial. Without a cap, an
        // abeam distance larger than the distance out would have no arcsine.
        const float off = offForAbeam(abeamMiles(random), miles);
        placeFrom(start, station, asked + side * off, miles, state.speedScale);
        // Far enough for a few minutes of tracking after the intercept, short of the area's edge.
        exercise.goalMiles = std::min(std::round(miles) + 6 + static_cast<float>(random.below(3)),
                                      std::floor(milesInsideArea(station, asked, state.speedScale)));
        start.windSpeed = static_cast<int16_t>(random.below(26));
        // Gives 10 to 360 in tens, so a north wind is drawn as 360 and not as 0.
        start.windDirection = static_cast<int16_t>(10 * random.below(36) + 10);
        break;
    }
    case ExerciseKind::CourseInbound: {
        // Room to intercept before the station, and to track it after.
        const float miles = 5.5f + static_cast<float>(random.below(21)) / 10;
        // From 5.5 miles out the cap no longer bites: 1.4 miles abeam is about 15 degrees off at
        // 5.5 miles and about 11 at 7.5.
        const float off = offForAbeam(abeamMiles(random), miles);
        // An aircraft flying a course inbound is on the opposite side of the station. For course
        // 090 the start lies around bearing 270, west of the station, and the heading of 090 set
        // above has the station ahead.
        placeFrom(start, station, asked + 180 + side * off, miles, state.speedScale);
        start.windSpeed = static_cast<int16_t>(random.below(26));
        start.windDirection = static_cast<int16_t>(10 * random.below(36) + 10);
        break;
    }
    case ExerciseKind::AdfBearing: {
        const float miles = 5.5f + static_cast<float>(random.below(21)) / 10;
        const float off = offForAbeam(abeamMiles(random), miles);
        // Same geometry as the inbound course, since a QDM is also flown toward the station.
        placeFrom(start, station, asked + 180 + side * off, miles, state.speedScale);
        // A crosswind, from one side or the other of the track.
        const float across = random.below(2) == 0 ? -90.0f : 90.0f;
        // 15 to 25 knots, never calm, because the task is to hold the track against a crosswind.
        start.windSpeed = static_cast<int16_t>(15 + random.below(11));
        // The last draw swings the wind up to 15 degrees either way from square across the track.
        // With 020 asked, the side -90 and a draw of 5, the sum is 20 - 90 + 5 - 15 = -80, which
        // wraps to 280.
        const float from = wrapDegrees(asked + across + static_cast<float>(random.below(31)) - 15);
        start.windDirection = static_cast<int16_t>(from == 0 ? 360 : std::lround(from));
        break;
    }
    case ExerciseKind::Hold: {
        exercise.clockwise = side > 0;
        const float miles = 4 + static_cast<float>(random.below(21)) / 10;
        // Drawn apart from the asked inbound course, so the aircraft can arrive from any direction
        // and the entry sector varies with the start number.
        const auto bearing = static_cast<float>(random.below(360));
        placeFrom(start, station, bearing, miles, state.speedScale);
        // The reciprocal of the bearing points straight at the station, so in calm air the
        // aircraft reaches it without a turn.
        start.heading = wrapDegrees(bearing + 180);
        start.windSpeed = static_cast<int16_t>(random.below(21));
        start.windDirection = static_cast<int16_t>(10 * random.below(36) + 10);
        break;
    }
    case ExerciseKind::DmeArc: {
        exercise.arcMiles = 4 + static_cast<float>(random.below(3));
        // Has to be taken before askedCourse is overwritten below with the course inbound at the
        // arc's end.
        exercise.fromRadial = exercise.askedCourse;
        exercise.clockwise = side > 0;
        const int span = 30 + static_cast<int>(random.below(31));
        // Going anticlockwise adds 360 less the span, which keeps the sum from going negative
        // before the remainder is taken: from radial 010 over 40 degrees, 10 + 320 = 330.
        exercise.toRadial = (exercise.fromRadial + (exercise.clockwise ? span : 360 - span)) % 360;
        // The course inbound along the radial where the arc ends: radial 330 gives 510 % 360 =
        // 150.
        exercise.askedCourse = (exercise.toRadial + 180) % 360;
        // Two miles outside the arc on its first radial. With the heading set below to the
        // station, flying straight on leads to the arc.
        placeFrom(start, station, static_cast<float>(exercise.fromRadial), exercise.arcMiles + 2, state.speedScale);
        start.heading = static_cast<float>((exercise.fromRadial + 180) % 360);
        start.windSpeed = static_cast<int16_t>(random.below(16));
        start.windDirection = static_cast<int16_t>(10 * random.below(36) + 10);
        break;
    }
    }
    if (start.windDirection == 0)
        start.windDirection = 360;
    return exercise;
}

// When the exercise has limits of its own, the reference points into it, so the exercise must
// outlive the use of the result and must not be a temporary.
const StandardLimits& gradedLimits(const Exercise& exercise)
{
    return exercise.limits ? *exercise.limits : standardLimits(exercise.standard);
}

void applyExerciseStart(SimulationState& state, const Exercise& exercise)
{
    const ExerciseStart& start = exercise.start;
    state.aircraftX = start.aircraftX;
    state.aircraftY = start.aircraftY;
    state.heading = start.heading;
    setAirspeed(state, start.airspeed);
    // An exercise start carries no turn, so one left over from the flight before is cleared here.
    setTurnRateNumber(state, 0);
    setWind(state, start.windSpeed, start.windDirection);
    state.obsCourse = start.obsCourse;
    selectStation(state, exercise.station);
}

std::string exerciseTitle(ExerciseKind kind)
{
    switch (kind) {
    case ExerciseKind::RadialOutbound:
        return "Track a radial outbound";
    case ExerciseKind::CourseInbound:
        return "Track a course inbound to the station";
    case ExerciseKind::AdfBearing:
        return "ADF: track a bearing to the station in a crosswind";
    case ExerciseKind::DmeArc:
        return "DME arc";
    case ExerciseKind::Hold:
        return "Hold at the station";
    }
    // Reached only by a value outside the enum. With no default case, a compiler that warns about
    // switches can point out a kind added to the enum but not here.
    return {};
}

std::string exerciseTask(const Exercise& e)
{
    const std::string station = "station " + std::to_string(e.station);
    switch (e.kind) {
    case ExerciseKind::RadialOutbound:
        // The casts to int here and for the arc lose nothing, as makeExercise gives both distances
        // in whole miles.
        return "Intercept and track the " + threeDigits(e.askedCourse) + " radial outbound from " + station + " to "
            + std::to_string(static_cast<int>(e.goalMiles)) + " NM.";
    case ExerciseKind::CourseInbound:
        return "Intercept the " + threeDigits(e.askedCourse) + " course inbound to " + station
            + " and track it to station passage.";
    case ExerciseKind::AdfBearing:
        return "Track the QDM " + threeDigits(e.askedCourse) + " to " + station + " with the VOR off.";
    case ExerciseKind::Hold:
        return "Hold at " + station + ", inbound course " + threeDigits(e.askedCourse) + ", "
            + (e.clockwise ? "right" : "left") + " turns, one-minute legs.";
    case ExerciseKind::DmeArc:
        return "Fly the " + std::to_string(static_cast<int>(e.arcMiles)) + " NM arc around " + station + " "
            + (e.clockwise ? "clockwise" : "anticlockwise") + " from radial " + threeDigits(e.fromRadial)
            + " to radial " + threeDigits(e.toRadial) + ", then intercept the " + threeDigits(e.askedCourse)
            + " course inbound.";
    }
    return {};
}

std::string exerciseWind(const Exercise& exercise)
{
    const ExerciseStart& s = exercise.start;
    // The direction is drawn even when the speed comes out as 0, so the speed alone decides
    // whether it is told.
    if (s.windSpeed == 0)
        return "Wind calm";
    // A wind from the north is "360", as a pilot is told it.
    const std::string from = compassDigits(s.windDirection);
    return "Wind " + from + "\u00b0 at " + std::to_string(s.windSpeed) + " kt";
}

namespace {

// The hold and the arc return texts of their own; the three line exercises share the lines built
// at the end. No text ends in a newline, which tolerancesUnder relies on when it adds a line.
std::string gradedTolerances(ExerciseKind kind, const StandardLimits& l)
{
    using namespace tolerances;
    // Cut to whole minutes, so the limit should be a multiple of 60: 300 s and 330 s would both
    // read 5.
    const std::string minutes = std::to_string(static_cast<int>(l.establishSeconds.value / 60));
    const auto nm = [](const Limit& limit) { return fixedDecimals(limit.figure(), 1) + " NM"; };
    const auto degrees = [](const Limit& limit) { return shortestDecimals(limit.figure()) + "\u00b0"; };
    // A line judged by a figure the standard does not set says whose it is.
    const auto whose = [](std::initializer_list<Limit> limits) {
        // One trainer's limit among those a line rests on is enough to mark the line, and the mark
        // is added once however many there are.
        for (const Limit& limit : limits)
            if (limit.trainers)
                return std::string(" (trainer's limit)");
        return std::string();
    };
    // The 90 % is part of the literal here and in the arc's text, while the line exercises print
    // theirs from shareWithinThreeQuarters. A change to that constant does not reach these two
    // texts.
    if (kind == ExerciseKind::Hold)
        return "The entry the sector calls for (within 5\u00b0 of a sector's edge either neighbour)\n"
               "Three laps: rate-one turns, outbound one minute from abeam the station, the inbound leg about "
               "a minute (\u00b1 "
            + std::to_string(static_cast<int>(l.holdLegLeewaySeconds.value)) + " s)"
            + whose({l.rateOneShare, l.holdLegSeconds, l.holdLegLeewaySeconds}) + "\nInbound within "
            + degrees(l.holdCourseDegrees) + " at least 90 % of each inbound leg, from the roll-out"
            + whose({l.holdCourseDegrees}) + "\nA lap the time cuts off is not graded; the hold has "
            + std::to_string(static_cast<int>(holdTimeLimitSeconds / 60)) + " minutes";
    // The arc is told in miles up to the turn inbound and in degrees after it.
    if (kind == ExerciseKind::DmeArc)
        return "Turned onto the arc within " + nm(l.arcMiles) + " of its distance over its first "
            + std::to_string(static_cast<int>(arcLeadSeconds)) + " s" + whose({l.arcMiles})
            + "\nFrom then until the turn inbound: within " + nm(l.arcMiles) + " at least 90 % of the time, never "
            + shortestDecimals(l.arcLargestMiles.figure()) + " NM off" + whose({l.arcMiles, l.arcLargestMiles})
            + "\nThen the course inbound: OBS within " + degrees(l.obsDegrees) + ", established within " + minutes
            + " minutes of leaving the arc, within " + degrees(l.trackDegrees) + " at least 90 % of the time, never "
            + shortestDecimals(l.largestDegrees.figure()) + "\u00b0 off"
            + whose({l.obsDegrees, l.establishSeconds, l.trackDegrees, l.largestDegrees});
    const bool miles = kind == ExerciseKind::AdfBearing;
    // One flag chooses both the limit and its unit, so a figure in miles cannot be printed with a
    // degree sign.
    const auto scale = [miles](const Limit& inDegrees, const Limit& inMiles) { return miles ? inMiles : inDegrees; };
    const auto figure = [miles, &nm, &degrees](const Limit& limit) { return miles ? nm(limit) : degrees(limit); };
    const Limit intercept = scale(l.interceptDegrees, l.interceptMiles);
    const Limit track = scale(l.trackDegrees, l.trackMiles);
    const Limit largest = scale(l.largestDegrees, l.largestMiles);
    std::string lines;
    // The ADF exercise is flown with the VOR off, so it has no OBS line.
    if (!miles)
        lines += "OBS set to the asked course within " + degrees(l.obsDegrees) + " when established"
            + whose({l.obsDegrees}) + "\n";
    lines += "Established (within " + figure(intercept) + ") within " + minutes + " minutes"
        + whose({intercept, l.establishSeconds}) + "\n";
    lines += "Then, from the first closest approach to the line, within " + figure(track) + " at least "
        + std::to_string(static_cast<int>(shareWithinThreeQuarters * 100)) + " % of the time" + whose({track}) + "\n";
    lines += "Never off by " + figure(largest) + " or more once established" + whose({largest}) + "\n";
    // Overshoot is held to the same figure as being established, so one limit is printed on both
    // lines.
    lines += "Overshoot on the intercept under " + figure(intercept) + whose({intercept}) + "\n";
    lines += "Wind correction at the end within " + std::to_string(static_cast<int>(l.windCorrectionDegrees.value))
        + "\u00b0 of what the wind needs" + whose({l.windCorrectionDegrees});
    return lines;
}

std::string tolerancesUnder(ExerciseKind kind, const StandardLimits& limits)
{
    // The heading line added below starts with a newline of its own, and appears only when the
    // limits carry a heading figure.
    std::string lines = gradedTolerances(kind, limits);
    // A checkride asks it of every heading flown; no exercise here is graded on one alone.
    if (limits.headingDegrees)
        lines += "\nThe standard holds headings within " + shortestDecimals(*limits.headingDegrees)
            + "\u00b0 too; the trainer does not grade them";
    return lines;
}

} // namespace

std::string exerciseTolerances(ExerciseKind kind, Standard standard)
{
    return tolerancesUnder(kind, standardLimits(standard));
}

// Shows a lesson's tighter limits when the exercise has them. The grader asks gradedLimits too, so
// pilot and grader go by the same figures.
std::string exerciseTolerances(const Exercise& exercise)
{
    return tolerancesUnder(exercise.kind, gradedLimits(exercise));
}
