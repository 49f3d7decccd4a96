/*
 * Pins down what the lesson and course readers accept, what they refuse and in which words. Most
 * cases are JSON text built in memory and given to readLesson, which returns either a lesson or
 * one error, with warnings beside it; cases about sizes, folders and missing files go through a
 * scratch folder on disk. Messages are compared whole, so a change of wording in a reader shows up
 * here. Lessons are also written out and read back, to keep writer and reader in step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "course.h"
#include "lessonFile.h"

namespace {

// A lesson whose step is given as a JSON object's text.
std::string lessonWithStep(const std::string& step)
{
    // The surrounding format and title are valid, so a refusal can only come from the step's text,
    // which goes in unchanged.
    return R"({"format": 1, "title": "T", "steps": [)" + step + "]}";
}

// Left without its braces so that a case can add a field after it. Its own figures are accepted,
// with the goal at 6 beyond the start at 2, so what a case adds is what gets refused.
const std::string goodStart
    = R"("station": 1, "radial": 90, "distance": 2, "heading": 90, "course": 90, "goalDistance": 6)";

// Reading stops at the first problem, and several texts hold more than one, so the cases also fix
// the order of the checks: format before title, then title, standard and passMark before steps,
// and in a start the station before the radial. The start with station 3 also lacks a radial, but
// just the station is reported.
TEST(LessonFile, BadFilesAreRefusedInOneMessageNamingTheFieldAndWhatItMustBe)
{
    struct Case {
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases{
        {"{\n  \"format\": 1,\n  \"title\": \"T\"\n  \"steps\": []\n}",
         "a.qvlesson, line 4, column 9: not a lesson file, the JSON is broken: syntax error while parsing object - "
         "unexpected string literal; expected '}'."},
        {"",
         "a.qvlesson, line 1, column 1: not a lesson file, the JSON is broken: syntax error while parsing value - "
         "unexpected end of input; expected '[', '{', or a literal."},
        {"[1]", "a.qvlesson: the file must be a JSON object (it is [1])."},
        {R"({"format": 1, "title": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "a.qvlesson: not a lesson file, its JSON is nested more than 32 deep."},
        {R"({"title": "T"})", "a.qvlesson: format is missing; it must be a whole number from 1 to 1000000000."},
        {R"({"format": 2, "title": "T"})",
         "a.qvlesson: written by a newer trainer (format 2); this trainer reads lesson files of format 1 and older."},
        {R"({"format": "1"})", "a.qvlesson: format must be a whole number from 1 to 1000000000 (it is \"1\")."},
        {R"({"format": 1, "steps": []})", "a.qvlesson: title is missing; it must be a text of 1 to 200 bytes."},
        {R"({"format": 1, "title": "T", "standard": "icao", "steps": []})",
         "a.qvlesson: standard must be \"trainer\", \"faa-ir\", \"easa-ir\" or \"ppl\" (it is \"icao\")."},
        {R"({"format": 1, "title": "T", "passMark": 101, "steps": []})",
         "a.qvlesson: passMark must be a whole number from 0 to 100 (it is 101)."},
        {R"({"format": 1, "title": "T", "steps": []})",
         "a.qvlesson: steps must be a list of 1 to 50 steps (it is [])."},
        {lessonWithStep(R"({"exercise": "spin", "startNumber": 1})"),
         "a.qvlesson: steps[0].exercise must be \"radial outbound\", \"course inbound\", \"adf bearing\", \"dme arc\" "
         "or \"hold\" (it is \"spin\")."},
        {lessonWithStep(R"({"exercise": "hold"})"), "a.qvlesson: steps[0] must have either startNumber or start."},
        {lessonWithStep(R"({"exercise": "hold", "startNumber": 1, "start": {}})"),
         "a.qvlesson: steps[0] must have either startNumber or start, not both."},
        {lessonWithStep(R"({"exercise": "hold", "startNumber": -1})"),
         "a.qvlesson: steps[0].startNumber must be a whole number from 0 to 4294967295 (it is -1)."},
        {lessonWithStep(R"({"exercise": "radial outbound", "start": {"station": 3}})"),
         "a.qvlesson: steps[0].start.station must be a whole number from 1 to 2 (it is 3)."},
        {lessonWithStep(R"({"exercise": "radial outbound", "start": {"station": 1, "radial": "090"}})"),
         "a.qvlesson: steps[0].start.radial must be a number from 0 to 360 (it is \"090\")."},
        {lessonWithStep(R"({"exercise": "radial outbound", "start": {"station": 1, "radial": 90, "distance": 2}})"),
         "a.qvlesson: steps[0].start.heading is missing; it must be a number from 0 to 360."},
        {lessonWithStep(R"({"exercise": "radial outbound", "start": {"station": 1, "radial": 90, "distance": 12, )"
                        R"("heading": 90}})"),
         "a.qvlesson: steps[0].start.distance must be a distance that keeps the aircraft inside the practice area "
         "(it is 12)."},
        {lessonWithStep(R"({"exercise": "radial outbound", "start": {)" + goodStart + R"(, "airspeed": 30}})"),
         "a.qvlesson: steps[0].start.airspeed must be a whole number from 60 to 600 (it is 30)."},
        {lessonWithStep(R"({"exercise": "radial outbound", "start": {"station": 1, "radial": 90, "distance": 2, )"
                        R"("heading": 90, "course": 90, "goalDistance": 2}})"),
         "a.qvlesson: steps[0].start.goalDistance must be farther out than the start's distance (it is 2)."},
        {lessonWithStep(R"({"exercise": "hold", "start": {"station": 1, "radial": 90, "distance": 2, )"
                        R"("heading": 270, "course": 90, "turn": "up"}})"),
         "a.qvlesson: steps[0].start.turn must be \"right\" or \"left\" (it is \"up\")."},
        {lessonWithStep(R"({"exercise": "dme arc", "start": {"station": 1, "radial": 90, "distance": 6, )"
                        R"("heading": 270, "arcRadius": 4, "fromRadial": 90, "toRadial": 30, "turn": "right"}})"),
         "a.qvlesson: steps[0].start.toRadial must be 10 to 170 degrees clockwise round the arc from fromRadial "
         "(it is 30)."},
        {lessonWithStep(R"({"exercise": "radial outbound", "start": {)" + goodStart
                        + R"(}, "limits": {"trackDegrees": 8}})"),
         "a.qvlesson: steps[0].limits.trackDegrees must be a number of degrees above 0 and at most the standard's "
         "7.5 (it is 8)."},
        {lessonWithStep(R"({"exercise": "radial outbound", "start": {)" + goodStart
                        + R"(}, "limits": {"establishSeconds": 90}})"),
         "a.qvlesson: steps[0].limits.establishSeconds must be a number of seconds above 0 and at most the "
         "standard's 180, a whole multiple of 60 (it is 90)."},
        {lessonWithStep(R"({"exercise": "radial outbound", "start": {)" + goodStart
                        + R"(}, "limits": {"arcMiles": 0.3}})"),
         "a.qvlesson: steps[0].limits.arcMiles is not a limit the radial outbound exercise grades by, so it cannot "
         "be tightened."},
        {lessonWithStep(R"({"exercise": "radial outbound", "note": 5, "startNumber": 1})"),
         "a.qvlesson: steps[0].note must be a text of 0 to 4000 bytes (it is 5)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const LessonReading reading = readLesson(c.text, "a.qvlesson");
        EXPECT_FALSE(reading.lesson);
        EXPECT_EQ(reading.error, c.message);
        EXPECT_TRUE(reading.warnings.empty());
    }
}

TEST(LessonFile, FieldsItDoesNotKnowAreNamedInWarningsAndIgnored)
{
    const LessonReading reading = readLesson(R"({"format": 1, "title": "T", "colour": "red", "steps": [)"
                                             R"({"exercise": "hold", "startNumber": 7, "wind": 3}]})",
                                             "a.qvlesson");
    ASSERT_TRUE(reading.lesson) << reading.error;
    EXPECT_EQ(reading.lesson->steps.at(0).startNumber, 7u);
    // The order counts: the step's unknown field is named before the lesson's, though colour comes
    // first in the text.
    EXPECT_EQ(reading.warnings,
              (std::vector<std::string>{"a.qvlesson: steps[0].wind is not a field here; ignored.",
                                        "a.qvlesson: colour is not a field here; ignored."}));
}

TEST(LessonFile, ALessonWrittenReadsBackTheSame)
{
    Lesson lesson;
    lesson.title = "Holds \u00e0 la carte";
    lesson.author = "An instructor";
    lesson.description = "Two steps";
    lesson.standard = Standard::EasaInstrument;
    lesson.passMark = 75;
    LessonStep drawn;
    drawn.kind = ExerciseKind::AdfBearing;
    // The largest number the reader accepts, 2^32 - 1, which a signed 32-bit field could not hold.
    drawn.startNumber = 4294967295u;
    drawn.note = "Drawn";
    // Both limits must pass the reader's own checks or the written text would be refused: at most
    // the standard's figure, and the seconds a multiple of 60, as 120 is.
    drawn.limits = {{"trackMiles", 0.25}, {"establishSeconds", 120}};
    LessonStep hold;
    hold.kind = ExerciseKind::Hold;
    hold.start = {.station = 2,
                  .radial = 93.4,
                  .distance = 3.3,
                  .heading = 273.4,
                  .airspeed = 140,
                  .windDirection = 200,
                  .windSpeed = 12,
                  .obs = 90,
                  .course = 90,
                  .rightTurns = false};
    LessonStep arc;
    arc.kind = ExerciseKind::DmeArc;
    // Turning left from radial 090 to 030 covers 60 degrees, within the 10 to 170 allowed; turning
    // right it would be 300 and the text would not read back. Airspeed, wind and obs keep their
    // defaults here, which must survive the trip as well.
    arc.start = {.station = 1,
                 .radial = 90,
                 .distance = 6,
                 .heading = 270,
                 .rightTurns = false,
                 .arcRadius = 4,
                 .fromRadial = 90,
                 .toRadial = 30};
    lesson.steps = {drawn, hold, arc};
    const LessonReading reading = readLesson(writeLesson(lesson), "a.qvlesson");
    ASSERT_TRUE(reading.lesson) << reading.error;
    EXPECT_EQ(*reading.lesson, lesson);
    EXPECT_TRUE(reading.warnings.empty());
    const std::filesystem::path folder = QUORVANE_SOURCE_LESSONS;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() != ".qvlesson")
            continue;
        const LessonReading shipped = readLessonFile(file.path());
        ASSERT_TRUE(shipped.lesson) << shipped.error;
        // Compares the two optionals, so a second read that fails counts as a difference without
        // being dereferenced.
        EXPECT_EQ(readLesson(writeLesson(*shipped.lesson), "again").lesson, shipped.lesson) << file.path();
    }
}

TEST(LessonFile, TheFormatsWorkedExampleLoads)
{
    std::ifstream page(std::filesystem::path(QUORVANE_SOURCE_LESSONS) / "../../docs/lessons.md");
    const std::string text{std::istreambuf_iterator<char>(page), {}};
    // The opening fence is 3 + 4 + 1 = 8 characters long, so from lands just after it, and the
    // search for the closing fence starts there. The first json block on the page is the one used,
    // so the worked example has to stay ahead of any other.
    const size_t from = text.find("```json\n") + 8;
    const LessonReading reading = readLesson(text.substr(from, text.find("```", from) - from), "example.qvlesson");
    ASSERT_TRUE(reading.lesson) << reading.error;
    EXPECT_TRUE(reading.warnings.empty());
    EXPECT_EQ(reading.lesson->steps.size(), 3u);
}

// A folder of its own for a test's files, gone after it.
struct ScratchFolder {
    // The test's name keeps tests from sharing a folder; it leaves out the suite, so tests of the
    // same name in two suites would share one. current_test_info() is null outside a running test,
    // so create this only in a test's body.
    std::filesystem::path path = std::filesystem::temp_directory_path()
        / ("quorvane-lessons-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
           + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ScratchFolder() { std::filesystem::create_directories(path); }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before a reader opens it. Opening truncates, so writing the same name again replaces the
    // earlier text, as the course test does with course.json.
    void write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }
};

TEST(LessonFile, OnlyAWholeFileOfAtMostAMegabyteIsRead)
{
    const ScratchFolder folder;
    // One byte over the limit. Spaces alone are not JSON either, so the messages below show that
    // the size is checked before parsing, both for a file and for text handed over directly.
    const std::string big(maxLessonBytes + 1, ' ');
    folder.write("big.qvlesson", big);
    EXPECT_EQ(readLessonFile(folder.path / "big.qvlesson").error,
              "big.qvlesson: larger than 1 MB, more than such a file holds; not read.");
    EXPECT_EQ(readLesson(big, "big.qvlesson").error,
              "big.qvlesson: larger than 1 MB, more than a lesson file holds; not read.");
    // A lesson's extension on a folder is not enough; a folder and a missing path get messages of
    // their own.
    std::filesystem::create_directory(folder.path / "folder.qvlesson");
    EXPECT_EQ(readLessonFile(folder.path / "folder.qvlesson").error, "folder.qvlesson: not a file.");
    EXPECT_EQ(readLessonFile(folder.path / "none.qvlesson").error, "none.qvlesson: no such file.");
}

TEST(Course, NamesOnlyLessonFilesInItsOwnFolder)
{
    const ScratchFolder folder;
    folder.write("one.qvlesson", lessonWithStep(R"({"exercise": "hold", "startNumber": 1})"));
    // The valid file stands first in the list, so the bad name is at index 1. The message ends
    // with the offending value as JSON.
    const std::string error = "course.json: lessons[1] must be the bare name of a .qvlesson file in the course's "
                              "folder, without a folder (it is ";
    // Each name is JSON text, put into the course and, unchanged, into the expected message, so
    // the quotes stay and the double backslash is one escaped backslash. No sub/one.qvlesson
    // exists, yet it is refused for its form: the name is checked before the file is looked for.
    for (const std::string name : {R"("../one.qvlesson")", R"("sub/one.qvlesson")", R"("sub\\one.qvlesson")",
                                   R"(".qvlesson")", R"("one.json")", "7"}) {
        folder.write("course.json", R"({"format": 1, "title": "C", "lessons": ["one.qvlesson", )" + name + "]}");
        EXPECT_EQ(readCourse(folder.path).error, error + name + ").") << name;
    }
    // A well-formed name whose file is missing refuses the whole course, with the lesson file's
    // name in front of the message instead of course.json.
    folder.write("course.json", R"({"format": 1, "title": "C", "lessons": ["one.qvlesson", "two.qvlesson"]})");
    EXPECT_EQ(readCourse(folder.path).error, "two.qvlesson: no such file.");
    folder.write("course.json", R"({"format": 1, "title": "C", "lessons": ["one.qvlesson"]})");
    const CourseReading reading = readCourse(folder.path);
    ASSERT_TRUE(reading.course) << reading.error;
    EXPECT_EQ(reading.course->lessons.at(0).fileName, "one.qvlesson");
}

} // namespace
