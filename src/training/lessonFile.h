#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lesson.h"

// A lesson file is read whole, and none is larger than this.
inline constexpr std::size_t maxLessonBytes = std::size_t{1} << 20;

// A lesson, or the one message that says why there is none; fields the format does not know are
// named in warnings and ignored.
struct LessonReading {
    std::optional<Lesson> lesson;
    std::string error;
    std::vector<std::string> warnings;
};

// `fileName` names the file in the messages.
LessonReading readLesson(std::string_view text, const std::string& fileName);
LessonReading readLessonFile(const std::filesystem::path& path);
// The lesson as a file holds it, in the newest format.
std::string writeLesson(const Lesson& lesson);
