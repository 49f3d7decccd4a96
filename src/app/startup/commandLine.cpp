#include "commandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <vector>

namespace {

constexpr int usageError = 2;

} // namespace

std::optional<int> handleCommandLine(int argc, char** argv)
{
    if (argc <= 1)
        return std::nullopt;
    // The usage line names the program, however it was started.
    char programName[] = "quorvane";
    std::vector<char*> arguments(argv, argv + argc);
    arguments[0] = programName;
    int count = argc;
    QCoreApplication application(count, arguments.data());

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "A flight-navigation trainer for student pilots: intercept and track VOR radials and ADF bearings.");
    const QCommandLineOption help({"h", "help"}, "Prints this help and exits.");
    const QCommandLineOption version({"v", "version"}, "Prints the version and exits.");
    parser.addOption(help);
    parser.addOption(version);
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "quorvane: %s (see quorvane --help)\n", qPrintable(parser.errorText()));
        return usageError;
    }
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("quorvane %s\n", qPrintable(QCoreApplication::applicationVersion()));
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "quorvane: takes no arguments, but was given '%s' (see quorvane --help)\n",
                     qPrintable(parser.positionalArguments().constFirst()));
        return usageError;
    }
    return std::nullopt;
}
