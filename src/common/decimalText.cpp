/*
 * Both functions write into a local buffer with std::to_chars and copy the used part into a
 * string.
 */
#include "decimalText.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

// The largest double in fixed notation with 17 decimals, its sign and point.
using DecimalBuffer = std::array<char, 330>;

std::string written(const DecimalBuffer& buffer, std::to_chars_result result)
{
    // std::to_chars adds no terminator, so the length comes from its end pointer.
    return {buffer.data(), static_cast<size_t>(result.ptr - buffer.data())};
}

} // namespace

std::string fixedDecimals(double value, int decimals)
{
    DecimalBuffer buffer{};
    // Clamped to 17 decimals, the longest text is 328 characters and fits.
    return written(buffer,
                   std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                 std::clamp(decimals, 0, 17)));
}

std::string shortestDecimals(double value)
{
    DecimalBuffer buffer{};
    return written(buffer,
                   std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 6));
}
