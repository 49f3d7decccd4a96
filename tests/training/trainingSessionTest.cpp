/*
 * Checks how a training session runs one exercise or one position drill at a time and what it
 * records of them, and how results are written as CSV. The session tests share a fixture holding a
 * simulation with constant inputs, so each run starts alike. An exercise is started from the
 * simulation's state, observed with explicit times, and hands back its result from the one call
 * that ends it. Drills follow a cycle of asking, then answering or leaving, and are counted into a
 * series. The CSV test builds its results by hand and needs no session.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "commaDecimalLocale.h"
#include "exercises.h"
#include "segmentLists.h"
#include "simulation.h"
#include "trainingSession.h"

namespace {

struct Session : testing::Test {
    // Members are built in the order declared: the simulation's constructor takes the lists, and
    // the state reference binds to the simulation, so this order must be kept.
    SegmentLists lists;
    Simulation simulation{
        lists, {[] { return uint32_t{1000}; }, [] { return uint64_t{1} << 30; }}, TimeOfDay{12, 0, 0, 0}};
    SimulationState& state = simulation.state();
    TrainingSession session;

    Exercise started(ExerciseKind kind, uint32_t number)
    {
        // The exercise is placed into the state before the session starts, so the session begins
        // from the exercise's own starting position.
        const Exercise exercise = makeExercise(kind, number, state);
        applyExerciseStart(state, exercise);
        session.start(exercise, state);
        return exercise;
    }

    // A drill answered this far east of the aircraft.
    std::optional<PositionGrade> answeredOff(float miles)
    {
        // The answer is shifted along x only, so the miss equals the miles passed in. Multiplying
        // by speedScale gives world units, and answerDrill gets the same scale to turn them back.
        const TrackPoint truth{state.aircraftX, state.aircraftY};
        return session.answerDrill(truth, {truth.x + miles * state.speedScale, truth.y}, state.selectedStation(),
                                   state.speedScale);
    }
};

// A result is handed out once, by the call that ends the exercise. Later calls to abandon() or
// observe() return nothing.
TEST_F(Session, EveryExerciseIsRecordedOnceAsItEnds)
{
    EXPECT_FALSE(session.abandon("chosen from the Training menu")) << "none runs";
    started(ExerciseKind::RadialOutbound, 3);
    EXPECT_TRUE(session.running());
    EXPECT_FALSE(session.observe(state, 0));
    started(ExerciseKind::CourseInbound, 5); // the first abandoned for it
    const std::optional<ExerciseResult> abandoned = session.abandon("a position was recalled");
    ASSERT_TRUE(abandoned);
    EXPECT_EQ(abandoned->end, ExerciseEnd::Abandoned);
    // Number 5, not 3: starting the second exercise already ended the first, so the one abandoned
    // here is the later one.
    EXPECT_EQ(abandoned->exercise.startNumber, 5u);
    // The caller passes only the bare reason. The prefix and the full stop are added to it.
    EXPECT_EQ(abandoned->reason, "Abandoned: a position was recalled.");
    EXPECT_FALSE(session.running());
    EXPECT_FALSE(session.abandon("a random start was chosen")) << "abandoned once only";

    const Exercise last = started(ExerciseKind::CourseInbound, 3);
    EXPECT_FALSE(session.observe(state, 10));
    // 124.9 s after the previous observation, with the state unchanged, the exercise ends as
    // stalled. That is an end of its own, shown as not graded instead of passed or failed.
    const std::optional<ExerciseResult> stalled = session.observe(state, 134.9);
    ASSERT_TRUE(stalled);
    EXPECT_EQ(stalled->end, ExerciseEnd::Stalled);
    EXPECT_EQ(exerciseRow(*stalled).outcome, "not graded");
    EXPECT_FALSE(session.running());
    EXPECT_FALSE(session.observe(state, 135)) << "nothing runs after its end";
    // The finished exercise stays readable after nothing runs any more, and last() keeps its kind
    // and start number. The assertion guards the dereference on the next line.
    ASSERT_NE(session.finished(), nullptr);
    EXPECT_EQ(session.finished()->exercise().startNumber, 3u);
    ASSERT_TRUE(session.last());
    EXPECT_EQ(session.last()->kind, last.kind);
    EXPECT_EQ(session.last()->startNumber, last.startNumber);
    EXPECT_TRUE(session.drillResults().empty()) << "the exercises' results are the logbook's";
}

TEST_F(Session, EachDrillIsGradedOnceAndATenthRecordsTheSeries)
{
    EXPECT_FALSE(answeredOff(0)) << "no drill asked";
    session.askDrill();
    EXPECT_TRUE(session.askingDrill());
    const std::optional<PositionGrade> near = answeredOff(0.25f);
    ASSERT_TRUE(near);
    EXPECT_TRUE(near->passed);
    EXPECT_FALSE(session.askingDrill());
    EXPECT_FALSE(answeredOff(0)) << "answered once only";
    session.askDrill();
    // Leaving a drill takes back the question without counting it, so the count stays at the one
    // answered drill.
    session.leaveDrill(); // its window closed unanswered
    EXPECT_FALSE(answeredOff(0));
    EXPECT_EQ(session.drills().count(), 1);

    // Clears the drill already answered, so the loop below starts a series from zero.
    session.restartDrills();
    EXPECT_EQ(session.drills().count(), 0);
    for (int drill = 0; drill < whereAmIDrills; ++drill) {
        // Checked before each drill, the tenth included, so a series cannot be recorded early or
        // in part.
        EXPECT_TRUE(session.drillResults().empty()) << "before drill " << drill + 1;
        session.askDrill();
        // The first seven answers miss by 0.25 NM and pass. The last three miss by 1 NM and fail,
        // giving the 7 of 10 expected below.
        ASSERT_TRUE(answeredOff(drill < 7 ? 0.25f : 1.0f));
    }
    ASSERT_EQ(session.drillResults().size(), 1u);
    EXPECT_EQ(session.drillResults()[0].outcome, "7 of 10 within 0.50 NM");
    // Asking again after a full series starts a new count at zero, while the recorded result of
    // the finished series stays.
    session.askDrill(); // the next series
    EXPECT_EQ(session.drills().count(), 0);
    EXPECT_EQ(session.drillResults().size(), 1u);
}

std::vector<std::string> linesOf(const std::string& text)
{
    // Splits on line breaks and drops empty lines, so the final line break adds no extra entry to
    // the count.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

TEST(ResultsCsv, EveryCriterionAColumnWithItsUnitAndNothingWhereNothingWasMeasured)
{
    // Under a locale with a decimal comma, 301.6 could come out as 301,6 and split into two
    // columns. The export has to write a point whatever the locale.
    const CommaDecimalLocale german;
    // Without the locale in force the number checks below would pass without proving anything, so
    // the test stops here.
    ASSERT_TRUE(german.active()) << CommaDecimalLocale::howToInstall;
    ExerciseResult radial;
    radial.exercise.kind = ExerciseKind::RadialOutbound;
    radial.exercise.askedCourse = 90;
    radial.score = 82;
    radial.passed = true;
    radial.reason = "Within limits, just";
    radial.seconds = 301.6;
    radial.establishedAfter = 45.2;
    Criterion obs = makeCriterion("OBS course", Unit::Course, Bound::Around, 2, 91);
    obs.target = 90;
    obs.passed = true;
    // Its passed flag is left unset, and the row reads failed although 2.34 is below 10. The
    // export prints the flag and does not judge the value again.
    radial.criteria = {obs, makeCriterion("Largest deviation", Unit::Degrees, Bound::Below, 10, 2.34)};
    ExerciseResult bearing = radial;
    bearing.exercise.kind = ExerciseKind::AdfBearing;
    bearing.exercise.standard = Standard::FaaInstrument;
    bearing.score.reset();
    // The copy still has passed set from the radial, yet its row must read abandoned: how the
    // exercise ended takes precedence.
    bearing.end = ExerciseEnd::Abandoned;
    bearing.reason = "Abandoned: \"Again\".";
    bearing.establishedAfter.reset();
    // Made without a measured value, so the value's cell must be empty, not zero, while the limit
    // is still written as 0.40.
    bearing.criteria = {makeCriterion("Largest cross-track distance", Unit::NauticalMiles, Bound::Below, 0.4)};
    ResultRow flown = exerciseRow(radial);
    // exerciseRow() leaves the start time and pilot blank. They are filled in for one row only,
    // which is why the other begins with two bare commas.
    flown.startedUtc = "2026-12-25T21:40:00Z";
    flown.pilot = "Ann, \"the Ace\"";
    const std::vector<std::string> lines = linesOf(resultsCsv({flown, exerciseRow(bearing)}));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].starts_with("started (UTC),pilot,exercise,start number,")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("2026-12-25T21:40:00Z,\"Ann, \"\"the Ace\"\"\",Track a radial outbound,"))
        << lines[1];
    EXPECT_TRUE(lines[2].starts_with(",,ADF: track a bearing to the station in a crosswind,")) << lines[2];
    // The criteria columns are the union over all rows, in the order first met, with four for
    // each: value, target, limit and result.
    EXPECT_TRUE(lines[0].ends_with(",task,standard,standard's task,score,result,reason,seconds,established after (s),"
                                   "OBS course (course),OBS course target (course),OBS course limit (course),"
                                   "OBS course result,Largest deviation (degrees),Largest deviation target (degrees),"
                                   "Largest deviation limit (degrees),Largest deviation result,"
                                   "Largest cross-track distance (NM),Largest cross-track distance target (NM),"
                                   "Largest cross-track distance limit (NM),Largest cross-track distance result"))
        << lines[0];
    // Decimals follow the unit: a course is written as 91 with a limit of 2.0, and 2.34 degrees
    // becomes 2.3. The four closing commas are the cross-track columns, which only the bearing
    // has.
    EXPECT_TRUE(lines[1].ends_with(
        ",Trainer,,82,passed,\"Within limits, just\",301.6,45.2,91,90,2.0,passed,2.3,,10.0,failed,,,,"))
        << lines[1];
    // Never established, no score, and the other exercise's columns empty.
    EXPECT_TRUE(lines[2].ends_with(",FAA IR ACS,\"FAA IR ACS, Area V Task A\",,abandoned,\"Abandoned: "
                                   "\"\"Again\"\".\",301.6,,,,,,,,,,,,0.40,failed"))
        << lines[2];
}

} // namespace
