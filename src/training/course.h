#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "lesson.h"

// A course's list of lessons, in its folder beside them.
inline constexpr const char* courseFileName = "course.json";

struct CourseLesson {
    std::string fileName; // bare, in the course's folder
    Lesson lesson;
};

struct Course {
    std::string title;
    std::vector<CourseLesson> lessons; // in the order a student flies them
};

// A course, or the one message that says why there is none; the course's and its lessons' unknown
// fields are named in warnings.
struct CourseReading {
    std::optional<Course> course;
    std::string error;
    std::vector<std::string> warnings;
};

// The course in a folder: its course.json and the lesson files it names there. A lesson that does
// not load fails the course with its message.
CourseReading readCourse(const std::filesystem::path& folder);
