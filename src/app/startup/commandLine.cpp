/*
 * Turns the program's arguments into a CommandLineRequest, which carries either an exit status or
 * what the trainer should start with. handleCommandLine wraps the raw arguments in a short-lived
 * QCoreApplication and passes them to readCommandLine. That checks in a fixed order: parse errors,
 * help, version, the logbook server, then the lesson file. A refusal goes through usageFailure,
 * which prints to standard error and yields the usage status.
 */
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
    return {usageError, std::nullopt, std::nullopt};
}

} // namespace

CommandLineRequest handleCommandLine(int argc, char** argv)
{
    // With nothing to parse no application object is made; the empty request starts the trainer.
    if (argc <= 1)
        return {};
    // The usage line names the program, however it was started.
    char programName[] = "quorvane";
    // QCoreApplication keeps hold of the count and the array, so both are declared before it and
    // outlive it. As copies, they leave the caller's argc and argv as they were.
    std::vector<char*> arguments(argv, argv + argc);
    arguments[0] = programName;
    int count = argc;
    // Gone when this function returns: Qt allows one application object at a time, and main makes
    // its QApplication afterwards.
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
    const QCommandLineOption logbook(
        "logbook",
        "Sends a copy of each flight of this run to the school's server: a postgresql:// address or libpq's "
        "key=value words, without a password.",
        "server");
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(logbook);
    parser.addPositionalArgument("lesson", "A lesson file (*.qvlesson) to open.", "[lesson.qvlesson]");
    // parse() only reports an error, where process() would itself end the program.
    if (!parser.parse(arguments))
        return usageFailure(parser.errorText());
    // Help and version come before the checks on the other arguments, so --help with two lesson
    // files still prints the help and gives status 0.
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return {0, std::nullopt, std::nullopt};
    }
    if (parser.isSet(version)) {
        std::printf("quorvane %s\n", qPrintable(QCoreApplication::applicationVersion()));
        return {0, std::nullopt, std::nullopt};
    }
    std::optional<SchoolServer> server;
    if (parser.isSet(logbook)) {
        // The text given is never repeated: it may hold a password.
        const QStringList given = parser.values(logbook);
        // Counts the options given, so even the same server named twice is refused.
        if (given.size() > 1)
            return usageFailure(
                QString("sends the flights to one school's server, but --logbook was given %1").arg(given.size()));
        Outcome<SchoolServer> named = schoolServer(given.constFirst().toStdString());
        if (!named)
            return usageFailure("--logbook: " + QString::fromStdString(named.message()));
        server = std::move(named.value());
    }
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        return {std::nullopt, std::nullopt, server};
    if (files.size() > 1)
        return usageFailure(
            QString("opens one lesson file at a time, but was given %1: %2").arg(files.size()).arg(quotedList(files)));
    // Comes before the suffix test, whose message quotes the argument; this one does not.
    if (isServerAddress(files.constFirst().toStdString()))
        return usageFailure("names a school's server after --logbook");
    if (!namesALesson(files.constFirst()))
        return usageFailure(
            QString("opens only lesson files (*.qvlesson), but was given '%1'").arg(files.constFirst()));
    return {std::nullopt, files.constFirst(), server};
}
