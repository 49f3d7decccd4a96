/*
 * Turns JSON text into a checked Lesson, and a Lesson back into JSON text. Reading runs from
 * readLessonFile through readLesson, which parses, to readFields, readStep, readStart and
 * readLimits, which look at their JSON objects through an ObjectReader. A wrong value throws a
 * Fault, which readLesson turns into the one error message, while unknown fields merely collect in
 * a shared list of warnings. Order matters: the format comes first, the standard before the steps,
 * and a step's exercise kind before its start and limits, because the later checks depend on them.
 * Writing goes through writeLesson and startFields.
 */
#include "lessonFile.h"

#include <algorithm>
#include <cmath>

#include "angles.h"
#include "boundedFile.h"
#include "decimalText.h"
#include "lessonLimits.h"
#include "randomGenerator.h"
#include "shallowJson.h"
#include "storedNames.h"
#include "whereAmI.h"

using nlohmann::json;

namespace {

constexpr int maxSteps = 50;
constexpr size_t maxTitleLength = 200;
constexpr size_t maxTextLength = 4000;

// The first fault found, said in full by the reader.
struct Fault {
    std::string message;
};

std::string pathOf(const std::string& parent, const std::string& key)
{
    return parent.empty() ? key : parent + "." + key;
}

// What a value is, for a message: short, as the file has it.
std::string shown(const json& value)
{
    std::string text = value.dump();
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    return text;
}

std::string figure(double value)
{
    // Whole values lose their decimals, 20.0 giving "20", while 0.5 goes to shortestDecimals. The
    // cast needs a value that fits a long long; the largest bound used here is 4294967295.
    return std::floor(value) == value ? std::to_string(static_cast<long long>(value)) : shortestDecimals(value);
}

std::string range(double low, double high) { return figure(low) + " to " + figure(high); }

// One JSON object of the file, read field by field; the fields it does not know become warnings.
class ObjectReader {
public:
    // Keeps references to the object and to the warnings list, so both must outlive the reader.
    // The type is checked before a field is looked up; an empty path is the top level.
    ObjectReader(const json& object, std::string path, std::vector<std::string>& warnings)
        : object_(object)
        , path_(std::move(path))
        , warnings_(warnings)
    {
        if (!object_.is_object())
            throw Fault{(path_.empty() ? std::string("the file") : path_) + " must be a JSON object (it is "
                        + shown(object_) + ")"};
    }
    ObjectReader(const ObjectReader&) = delete;
    ObjectReader& operator=(const ObjectReader&) = delete;

    // Unknown fields can be told only once reading is over, so the check waits for the end of the
    // reader's scope. A nested reader ends first, and its warnings come before those of the object
    // around it. The destructor also runs when a Fault unwinds the stack, which is why readLesson
    // clears the list then.
    ~ObjectReader()
    {
        for (const auto& [key, value] : object_.items())
            if (std::find(known_.begin(), known_.end(), key) == known_.end())
                warnings_.push_back(pathOf(path_, key) + " is not a field here; ignored");
    }

    // Asking for a field is what marks it as known, even when it is absent. An optional field must
    // therefore be asked for wherever it is allowed, or the destructor will warn of it. A second
    // entry for the same key does no harm.
    bool has(const std::string& key)
    {
        known_.push_back(key);
        return object_.contains(key);
    }
    // Marks nothing as known, and throws the library's exception, not a Fault, for an absent key;
    // call has() or required() first.
    const json& at(const std::string& key) { return object_.at(key); }
    const json& object() const { return object_; }
    std::string path(const std::string& key) const { return pathOf(path_, key); }

    [[noreturn]] void fail(const std::string& key, const std::string& mustBe) const
    {
        throw Fault{path(key) + " must be " + mustBe + " (it is " + shown(object_.at(key)) + ")"};
    }

    const json& required(const std::string& key, const std::string& mustBe)
    {
        if (!has(key))
            throw Fault{path(key) + " is missing; it must be " + mustBe};
        return at(key);
    }

    double number(const std::string& key, double low, double high, std::optional<double> fallback = {})
    {
        const std::string mustBe = "a number from " + range(low, high);
        // A fallback forgives absence only: a value that is present but of the wrong type or out
        // of range still fails. Without a fallback, required() does the marking.
        if (fallback && !has(key))
            return *fallback;
        const json& value = required(key, mustBe);
        if (!value.is_number() || value.get<double>() < low || value.get<double>() > high)
            fail(key, mustBe);
        return value.get<double>();
    }

    // Returns a double so that it can carry start numbers up to 4294967295, beyond a 32-bit int.
    // Wholeness is judged by value and not by spelling: 120.0 passes and 120.5 fails.
    double wholeNumber(const std::string& key, double low, double high, std::optional<double> fallback = {})
    {
        const std::string mustBe = "a whole number from " + range(low, high);
        if (fallback && !has(key))
            return *fallback;
        const json& value = required(key, mustBe);
        if (!value.is_number() || value.get<double>() < low || value.get<double>() > high
            || std::floor(value.get<double>()) != value.get<double>())
            fail(key, mustBe);
        return value.get<double>();
    }

    int whole(const std::string& key, int low, int high, std::optional<int> fallback = {})
    {
        return static_cast<int>(wholeNumber(key, low, high, fallback));
    }

    // `needed` rules out both a missing and an empty text. An optional text that is missing comes
    // back empty, the same as one written as "", but a number or null in its place still fails.
    std::string text(const std::string& key, size_t longest, bool needed)
    {
        const std::string mustBe
            = std::string(needed ? "a text of 1" : "a text of 0") + " to " + std::to_string(longest) + " bytes";
        if (!needed && !has(key))
            return {};
        const json& value = required(key, mustBe);
        if (!value.is_string())
            fail(key, mustBe);
        const auto& s = value.get_ref<const std::string&>();
        if (s.size() > longest || (needed && s.empty()))
            fail(key, mustBe);
        return s;
    }

private:
    const json& object_;
    std::string path_;
    std::vector<std::string>& warnings_;
    std::vector<std::string> known_;
};

std::string kindWords()
{
    std::string words;
    // The opening quote carries the separator before it. Three names a, b and c would give "a",
    // "b" or "c". The loop relies on the kinds being numbered from 0 without gaps.
    for (int k = 0; k < exerciseKindCount; ++k)
        words += (k == 0                           ? "\""
                      : k + 1 == exerciseKindCount ? " or \""
                                                   : ", \"")
            + storedName(static_cast<ExerciseKind>(k)) + "\"";
    return words;
}

std::string standardWords()
{
    std::string words;
    for (int k = 0; k < standardCount; ++k)
        words += (k == 0                       ? "\""
                      : k + 1 == standardCount ? " or \""
                                               : ", \"")
            + storedName(static_cast<Standard>(k)) + "\"";
    return words;
}

bool readTurn(ObjectReader& start, const std::string& key)
{
    const std::string mustBe = "\"right\" or \"left\"";
    const json& value = start.required(key, mustBe);
    if (value != "right" && value != "left")
        start.fail(key, mustBe);
    return value == "right";
}

// A place the stations' exercises may reach, from a radial and distance of the station.
bool placeInside(const LessonStart& s, double radial, double miles, const SimulationState& stations)
{
    const TrackPoint p = pointOnRadial(stations.station(s.station), static_cast<float>(radial),
                                       static_cast<float>(miles), stations.speedScale);
    return withinStartArea(p.x, p.y, stations.speedScale);
}

// Reads the common fields, then those of the kind. Fields of another kind are never asked for, so
// a course given for a DME arc ends as a warning and not as an error.
LessonStart readStart(ObjectReader& start, ExerciseKind kind, const SimulationState& stations)
{
    LessonStart s;
    s.station = start.whole("station", 1, 2);
    s.radial = start.number("radial", 0, 360);
    s.distance = start.number("distance", 0, 20);
    s.heading = start.number("heading", 0, 360);
    s.airspeed = start.whole("airspeed", 60, 600, 120);
    s.windDirection = start.whole("windDirection", 0, 360, 0);
    s.windSpeed = start.whole("windSpeed", 0, 100, 0);
    s.obs = start.whole("obs", 0, 360, 0);
    // Station, radial and distance may each be in range and still put the aircraft outside
    // together, so this test has to follow all three.
    if (!placeInside(s, s.radial, s.distance, stations))
        start.fail("distance", "a distance that keeps the aircraft inside the practice area");
    if (kind == ExerciseKind::DmeArc) {
        s.arcRadius = start.whole("arcRadius", 1, 15);
        s.fromRadial = start.whole("fromRadial", 0, 360);
        s.toRadial = start.whole("toRadial", 0, 360);
        s.rightTurns = readTurn(start, "turn");
        const float way = s.rightTurns ? 1.0f : -1.0f;
        // The sign makes a turn in the stated direction positive. From radial 40 to 100 is 60
        // degrees: with a right turn it stays 60 and passes, with a left turn it becomes -60 and
        // is refused as under 10.
        const float around = way * signedDegrees(static_cast<float>(s.toRadial - s.fromRadial));
        if (around < 10 || around > 170)
            start.fail("toRadial",
                       std::string("10 to 170 degrees ") + (s.rightTurns ? "clockwise" : "anticlockwise")
                           + " round the arc from fromRadial");
        for (const int radial : {s.fromRadial, s.toRadial})
            if (!placeInside(s, radial, s.arcRadius, stations))
                start.fail("arcRadius", "a radius that keeps the arc inside the practice area");
        return s;
    }
    s.course = start.whole("course", 0, 360);
    if (kind == ExerciseKind::Hold)
        s.rightTurns = readTurn(start, "turn");
    if (kind == ExerciseKind::RadialOutbound) {
        s.goalDistance = start.whole("goalDistance", 1, 20);
        // An equal distance is refused too, as it would leave nothing to fly: from 5.5 miles a
        // goal of 5 fails and 6 passes.
        if (s.goalDistance <= s.distance)
            start.fail("goalDistance", "farther out than the start's distance");
        if (!placeInside(s, s.course, s.goalDistance, stations))
            start.fail("goalDistance", "a distance that keeps the goal inside the practice area");
    }
    return s;
}

// Goes through the names in the file instead of asking for known ones, because a limit that does
// not apply is an error here and not a warning: ignored, it would leave the step graded more
// loosely than the file asks.
std::map<std::string, double> readLimits(ObjectReader& limits, ExerciseKind kind, Standard standard)
{
    std::map<std::string, double> figures;
    const StandardLimits& standards = standardLimits(standard);
    for (const auto& [name, value] : limits.object().items()) {
        const TightenableLimit* limit = tightenableLimit(name);
        if (!limit || !gradedIn(*limit, kind))
            throw Fault{limits.path(name) + " is not a limit the " + storedName(kind)
                        + " exercise grades by, so it cannot be tightened"};
        const double loosest = (standards.*(limit->member)).value;
        const std::string mustBe = "a number of " + std::string(limit->unit) + " above 0 and at most the standard's "
            + shortestDecimals(loosest)
            + (limit->wholeMultiple > 0 ? ", a whole multiple of " + shortestDecimals(limit->wholeMultiple) : "");
        // The value is already at hand; the call is made for its marking, without which the
        // destructor would report this limit as ignored.
        limits.has(name);
        // With a multiple of 60, 120 leaves no remainder, while 90 leaves 30 and fails. A multiple
        // of 0 must skip the test, as fmod by zero gives NaN, which is unequal to 0 and would
        // refuse every figure.
        if (!value.is_number() || value.get<double>() <= 0 || value.get<double>() > loosest
            || (limit->wholeMultiple > 0 && std::fmod(value.get<double>(), limit->wholeMultiple) != 0))
            limits.fail(name, mustBe);
        figures[name] = value.get<double>();
    }
    return figures;
}

LessonStep readStep(const json& value, const std::string& path, Standard standard, const SimulationState& stations,
                    std::vector<std::string>& warnings)
{
    ObjectReader step(value, path, warnings);
    LessonStep s;
    const json& kindName = step.required("exercise", kindWords());
    const std::optional<ExerciseKind> kind
        = kindName.is_string() ? exerciseKindNamed(kindName.get<std::string>()) : std::nullopt;
    if (!kind)
        step.fail("exercise", kindWords());
    s.kind = *kind;
    const bool numbered = step.has("startNumber");
    const bool explicitStart = step.has("start");
    if (numbered == explicitStart)
        throw Fault{path + " must have either startNumber or start" + (numbered ? ", not both" : "")};
    if (numbered)
        s.startNumber = static_cast<uint32_t>(step.wholeNumber("startNumber", 0, 4294967295.0));
    else {
        ObjectReader start(step.at("start"), step.path("start"), warnings);
        s.start = readStart(start, s.kind, stations);
    }
    s.note = step.text("note", maxTextLength, false);
    if (step.has("limits")) {
        ObjectReader limits(step.at("limits"), step.path("limits"), warnings);
        s.limits = readLimits(limits, s.kind, standard);
    }
    return s;
}

Lesson readFields(const json& document, std::vector<std::string>& warnings)
{
    ObjectReader file(document, "", warnings);
    Lesson lesson;
    // A newer file may mean its other fields otherwise: its version is read first.
    lesson.formatVersion = static_cast<int>(file.wholeNumber("format", 1, 1e9));
    if (lesson.formatVersion > lessonFormatVersion)
        throw Fault{"written by a newer trainer (format " + std::to_string(lesson.formatVersion)
                    + "); this trainer reads lesson files of format " + std::to_string(lessonFormatVersion)
                    + " and older"};
    // An older format is accepted, and the lesson carries the newest number from here on, the one
    // writeLesson writes.
    lesson.formatVersion = lessonFormatVersion;
    lesson.title = file.text("title", maxTitleLength, true);
    lesson.author = file.text("author", maxTitleLength, false);
    lesson.description = file.text("description", maxTextLength, false);
    if (file.has("standard")) {
        const json& name = file.at("standard");
        const std::optional<Standard> standard
            = name.is_string() ? standardNamed(name.get<std::string>()) : std::nullopt;
        if (!standard)
            file.fail("standard", standardWords());
        lesson.standard = *standard;
    }
    lesson.passMark = file.whole("passMark", 0, 100, lesson.passMark);
    const std::string stepsMustBe = "a list of 1 to " + std::to_string(maxSteps) + " steps";
    const json& steps = file.required("steps", stepsMustBe);
    if (!steps.is_array() || steps.empty() || steps.size() > static_cast<size_t>(maxSteps))
        file.fail("steps", stepsMustBe);
    // Stations 1 and 2 stand where every trainer has them; a start is checked against them.
    SimulationState stations;
    RandomGenerator random;
    initSimulationState(stations, random);
    for (size_t i = 0; i < steps.size(); ++i)
        lesson.steps.push_back(
            readStep(steps[i], "steps[" + std::to_string(i) + "]", lesson.standard, stations, warnings));
    // `file` is destroyed on return, which adds the top level's warnings before readLesson puts
    // the file name in front of them.
    return lesson;
}

// Line and column, both from 1, of the byte the parser stopped at.
std::string lineAndColumn(std::string_view text, size_t byte)
{
    const std::string_view before = text.substr(0, std::min(byte, text.size()));
    const size_t lineStart = before.rfind('\n');
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    const std::string_view onLine = lineStart == std::string_view::npos ? before : before.substr(lineStart + 1);
    // Characters, not bytes: a UTF-8 continuation byte is no column of its own.
    const auto column = std::count_if(onLine.begin(), onLine.end(), [](char c) { return (c & 0xC0) != 0x80; });
    return "line " + std::to_string(line) + ", column " + std::to_string(std::max<long>(column, 1));
}

} // namespace

LessonReading readLesson(std::string_view text, const std::string& fileName)
{
    LessonReading reading;
    if (text.size() > maxLessonBytes) {
        reading.error = fileName + ": larger than 1 MB, more than a lesson file holds; not read.";
        return reading;
    }
    json document;
    try {
        document = parseShallowJson(text);
    } catch (const JsonTooDeep&) {
        reading.error
            = fileName + ": not a lesson file, its JSON is nested more than " + std::to_string(maxJsonDepth) + " deep.";
        return reading;
    } catch (const json::parse_error& e) {
        // The library's sentence after its own position.
        std::string why = e.what();
        const size_t column = why.find("column ");
        const size_t colon = why.find(": ", column == std::string::npos ? 0 : column);
        why = colon == std::string::npos ? why : why.substr(colon + 2);
        reading.error
            = fileName + ", " + lineAndColumn(text, e.byte) + ": not a lesson file, the JSON is broken: " + why + ".";
        return reading;
    }
    try {
        Lesson lesson = readFields(document, reading.warnings);
        reading.lesson = std::move(lesson);
    } catch (const Fault& fault) {
        reading.error = fileName + ": " + fault.message + ".";
        // Warnings gathered before the fault belong to a lesson that was not made; the caller gets
        // the error alone.
        reading.warnings.clear();
        return reading;
    }
    for (std::string& warning : reading.warnings)
        warning = fileName + ": " + warning + ".";
    return reading;
}

LessonReading readLessonFile(const std::filesystem::path& path)
{
    FileText file = readBoundedFile(path, maxLessonBytes);
    if (!file.text) {
        LessonReading reading;
        reading.error = file.message;
        return reading;
    }
    return readLesson(*file.text, path.filename().string());
}

namespace {

// Has to mirror readStart: a field written for the wrong kind would come back as a warning, and a
// required one left out as an error. ordered_json keeps the fields in this order, where plain json
// would sort them by name.
nlohmann::ordered_json startFields(const LessonStep& step)
{
    const LessonStart& s = step.start;
    nlohmann::ordered_json start{{"station", s.station},     {"radial", s.radial},
                                 {"distance", s.distance},   {"heading", s.heading},
                                 {"airspeed", s.airspeed},   {"windDirection", s.windDirection},
                                 {"windSpeed", s.windSpeed}, {"obs", s.obs}};
    if (step.kind == ExerciseKind::DmeArc) {
        start["arcRadius"] = s.arcRadius;
        start["fromRadial"] = s.fromRadial;
        start["toRadial"] = s.toRadial;
    } else {
        start["course"] = s.course;
    }
    if (step.kind == ExerciseKind::RadialOutbound)
        start["goalDistance"] = s.goalDistance;
    if (step.kind == ExerciseKind::DmeArc || step.kind == ExerciseKind::Hold)
        start["turn"] = s.rightTurns ? "right" : "left";
    return start;
}

} // namespace

std::string writeLesson(const Lesson& lesson)
{
    nlohmann::ordered_json file{{"format", lessonFormatVersion},
                                {"title", lesson.title},
                                {"author", lesson.author},
                                {"description", lesson.description},
                                {"standard", storedName(lesson.standard)},
                                {"passMark", lesson.passMark}};
    nlohmann::ordered_json steps = nlohmann::ordered_json::array();
    for (const LessonStep& step : lesson.steps) {
        nlohmann::ordered_json s{{"exercise", storedName(step.kind)}};
        // Just one of the two is written, since readStep refuses a step that has both.
        if (step.startNumber)
            s["startNumber"] = *step.startNumber;
        else
            s["start"] = startFields(step);
        if (!step.note.empty())
            s["note"] = step.note;
        if (!step.limits.empty())
            s["limits"] = step.limits;
        steps.push_back(std::move(s));
    }
    file["steps"] = std::move(steps);
    return file.dump(2) + "\n";
}
