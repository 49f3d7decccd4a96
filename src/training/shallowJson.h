#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

// Nesting a lesson or a course never needs; deeper JSON would exhaust the stack of the code that
// walks it.
inline constexpr int maxJsonDepth = 32;

struct JsonTooDeep { };

// Parses JSON, throwing nlohmann's parse_error for broken JSON and JsonTooDeep past maxJsonDepth.
inline nlohmann::json parseShallowJson(std::string_view text)
{
    return nlohmann::json::parse(text, [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > maxJsonDepth)
            throw JsonTooDeep{};
        return true;
    });
}
