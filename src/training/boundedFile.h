#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// A file's whole text, or why it is not read: not a plain file, unreadable, or larger than the
// reader takes.
struct FileText {
    std::optional<std::string> text;
    std::string message;
};
// `maxBytes` is a whole number of megabytes.
FileText readBoundedFile(const std::filesystem::path& path, std::size_t maxBytes);
