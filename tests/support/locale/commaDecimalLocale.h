#pragma once

#include <clocale>
#include <cstdio>
#include <string>

// The C library's locale switched to German, whose decimal separator is a comma, for as long as the
// object lives; Qt's own locale is left alone.
class CommaDecimalLocale {
public:
    static constexpr const char* name = "de_DE.UTF-8";
    static constexpr const char* howToInstall = "the locale de_DE.UTF-8 is missing; make it with "
                                                "localedef -i de_DE -f UTF-8 de_DE.UTF-8";

    CommaDecimalLocale()
        : previous_(std::setlocale(LC_ALL, nullptr))
    {
        active_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~CommaDecimalLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    // The locale is in force and printf writes 1.5 as "1,5".
    bool active() const
    {
        char text[8];
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        return active_ && std::string(text) == "1,5";
    }

private:
    std::string previous_;
    bool active_ = false;
};
