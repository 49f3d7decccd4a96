/*
 * Reads a regular file whole, up to a size limit, or returns a message with the file's name and
 * the reason. The type is settled before the file is opened, and the size by how much can be read.
 */
#include "boundedFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

FileText readBoundedFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    const std::string name = path.filename().string();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // Tested before error, which may be set for a missing file too.
    if (status.type() == std::filesystem::file_type::not_found)
        return {std::nullopt, name + ": no such file."};
    if (error)
        return {std::nullopt, name + ": cannot be read: " + error.message() + "."};
    // A folder or a pipe is never opened: a pipe would block the reader.
    if (status.type() != std::filesystem::file_type::regular)
        return {std::nullopt, name + ": not a file."};
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {std::nullopt, name + ": cannot be read: " + std::strerror(errno) + "."};
    // One byte over the limit is asked for: receiving it shows the file is too large, even if it
    // grew after the status call.
    std::string text(maxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short file sets the end and fail bits, not bad, so it passes.
    if (in.bad())
        return {std::nullopt, name + ": cannot be read: " + std::strerror(errno) + "."};
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxBytes)
        return {std::nullopt,
                name + ": larger than " + std::to_string(maxBytes >> 20)
                    + " MB, more than such a file holds; not read."};
    return {std::move(text), {}};
}
