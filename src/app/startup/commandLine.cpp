#include "commandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <vector>

namespace {

constexpr int usageError = 2;

// Desktops match the type's glob whatever the case, so a double-click on LESSON.QVLESSON opens it.
bool namesALesson(const QString& argument) { return argument.endsWith(".qvlesson", Qt::CaseInsensitive); }

QString quotedList(const QStringList& arguments)
{
    QStringList quoted;
    for (const QString& argument : arguments)
        quoted << QString("'%1'").arg(argument);
    return quoted.join(", ");
}

CommandLineRequest usageFailure(const QString& message)
{
    std::fprintf(stderr, "quorvane: %s (see quorvane --help)\n", qPrintable(message));
    return {usageError, std::nullopt};
}

} // namespace

CommandLineRequest handleCommandLine(int argc, char** argv)
{
    if (argc <= 1)
        return {};
    // The usage line names the program, however it was started.
    char programName[] = "quorvane";
    std::vector<char*> arguments(argv, argv + argc);
    arguments[0] = programName;
    int count = argc;
    QCoreApplication application(count, arguments.data());
    return readCommandLine(QCoreApplication::arguments());
}

CommandLineRequest readCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "A flight-navigation trainer for student pilots: intercept and track VOR radials and ADF bearings.");
    const QCommandLineOption help({"h", "help"}, "Prints this help and exits.");
    const QCommandLineOption version({"v", "version"}, "Prints the version and exits.");
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument("lesson", "A lesson file (*.qvlesson) to open.", "[lesson.qvlesson]");
    if (!parser.parse(arguments))
        return usageFailure(parser.errorText());
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return {0, std::nullopt};
    }
    if (parser.isSet(version)) {
        std::printf("quorvane %s\n", qPrintable(QCoreApplication::applicationVersion()));
        return {0, std::nullopt};
    }
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        return {};
    if (files.size() > 1)
        return usageFailure(
            QString("opens one lesson file at a time, but was given %1: %2").arg(files.size()).arg(quotedList(files)));
    if (!namesALesson(files.constFirst()))
        return usageFailure(
            QString("opens only lesson files (*.qvlesson), but was given '%1'").arg(files.constFirst()));
    return {std::nullopt, files.constFirst()};
}
