/*
 * Asks Linux for the memory still available and for the local time of day. Memory comes from
 * /proc/meminfo, with sysinfo() as the fallback when that file or its MemAvailable line cannot be
 * read.
 */
#include "systemQueries.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <sys/sysinfo.h>

namespace {

// MemAvailable counts reclaimable cache too, which plain free memory does not.
bool readMemAvailable(uint64_t& bytes)
{
    std::FILE* file = std::fopen("/proc/meminfo", "r");
    if (file == nullptr)
        return false;
    char line[256];
    bool found = false;
    while (!found && std::fgets(line, sizeof line, file) != nullptr) {
        unsigned long long kib = 0;
        // The result is 1 only when the line starts with this label and a number follows; 2048 kB
        // gives 2097152 bytes.
        if (std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1) {
            bytes = static_cast<uint64_t>(kib) * 1024;
            found = true;
        }
    }
    std::fclose(file);
    return found;
}

} // namespace

uint64_t availableMemoryBytes()
{
    uint64_t bytes = 0;
    if (readMemAvailable(bytes))
        return bytes;
    struct sysinfo info { };
    if (sysinfo(&info) != 0)
        return UINT64_MAX; // unknown: never stop the trail for a failed query
    // The counts are in units of mem_unit bytes: 1000 free and 24 buffer units of 4096 give
    // 4194304.
    const uint64_t unit = info.mem_unit == 0 ? 1 : info.mem_unit;
    return (static_cast<uint64_t>(info.freeram) + info.bufferram) * unit;
}

TimeOfDay localTimeOfDay()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Taken from the same instant as the seconds, so the two agree. 567 ms into a second gives 56
    // hundredths.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(millis / 10)};
}
