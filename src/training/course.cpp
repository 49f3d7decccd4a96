/*
 * Loads a course from its folder: the list file is read, parsed and checked, then each lesson is
 * read in the order listed. The first failure ends the reading with its message, and
 * reading.course is set only at the end, so part of a course is never returned. Warnings gather on
 * the way and may stand beside an error. lessonListFault must run first, since the conversions in
 * readCourse rely on the types it checks.
 */
#include "course.h"

#include "boundedFile.h"
#include "lessonFile.h"
#include "shallowJson.h"

using nlohmann::json;

namespace {

// A name the folder holds, never a way out of it.
bool bareLessonName(const std::string& name)
{
    const std::string ending = ".qvlesson";
    // The length test refuses a bare ".qvlesson". "../a.qvlesson" fails on its leading dot,
    // "sub/a.qvlesson" on its slash.
    return name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0
        && name.front() != '.' && name.find_first_of("/\\") == std::string::npos
        && name.find('\0') == std::string::npos;
}

std::string lessonListFault(const json& document)
{
    if (!document.is_object())
        return "the file must be a JSON object";
    // contains comes first because indexing a const document by a missing key is undefined. A
    // format of 1.0 is refused, not being an integer.
    if (!document.contains("format") || !document["format"].is_number_integer() || document["format"] != 1)
        return "format must be 1";
    if (!document.contains("title") || !document["title"].is_string() || document["title"].empty())
        return "title must be a text";
    if (!document.contains("lessons") || !document["lessons"].is_array() || document["lessons"].empty())
        return "lessons must be a list of lesson file names";
    for (size_t i = 0; i < document["lessons"].size(); ++i) {
        const json& name = document["lessons"][i];
        // The type is tested first, since get throws on anything but a string. The index in the
        // message counts from zero.
        if (!name.is_string() || !bareLessonName(name.get<std::string>()))
            return "lessons[" + std::to_string(i)
                + "] must be the bare name of a .qvlesson file in the course's folder, without a folder (it is "
                + name.dump() + ")";
    }
    // Empty means no fault.
    return {};
}

} // namespace

CourseReading readCourse(const std::filesystem::path& folder)
{
    CourseReading reading;
    const FileText list = readBoundedFile(folder / courseFileName, maxLessonBytes);
    if (!list.text) {
        // This message already begins with the file's name; the later ones add it.
        reading.error = list.message;
        return reading;
    }
    json document;
    try {
        document = parseShallowJson(*list.text);
    } catch (const json::parse_error&) {
        reading.error = std::string(courseFileName) + ": not a course file, the JSON is broken.";
        return reading;
    } catch (const JsonTooDeep&) {
        reading.error = std::string(courseFileName) + ": not a course file, the JSON is broken.";
        return reading;
    }
    if (const std::string fault = lessonListFault(document); !fault.empty()) {
        reading.error = std::string(courseFileName) + ": " + fault + ".";
        return reading;
    }
    // An unknown field only warns, so it does not stop the course from loading.
    for (const auto& [key, value] : document.items())
        if (key != "format" && key != "title" && key != "lessons")
            reading.warnings.push_back(std::string(courseFileName) + ": " + key + " is not a field here; ignored.");
    Course course;
    course.title = document["title"].get<std::string>();
    // A name listed twice is read and added twice.
    for (const json& name : document["lessons"]) {
        LessonReading lesson = readLessonFile(folder / name.get<std::string>());
        if (!lesson.lesson) {
            reading.error = lesson.error;
            return reading;
        }
        reading.warnings.insert(reading.warnings.end(), lesson.warnings.begin(), lesson.warnings.end());
        course.lessons.push_back({name.get<std::string>(), std::move(*lesson.lesson)});
    }
    reading.course = std::move(course);
    return reading;
}
