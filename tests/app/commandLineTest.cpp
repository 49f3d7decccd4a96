#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include "commandLine.h"
#include "trainerVersion.h"

namespace {

// The trainer run with these arguments and no display at all, as from a console.
struct TrainerRun {
    int exitCode = -1;
    QString out;
    QString err;
};

TrainerRun runTrainer(const QStringList& arguments)
{
    QProcess trainer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "no-display-here");
    trainer.setProcessEnvironment(environment);
    trainer.start(QUORVANE_BINARY, arguments);
    EXPECT_TRUE(trainer.waitForFinished(60000));
    EXPECT_EQ(trainer.exitStatus(), QProcess::NormalExit);
    return {trainer.exitCode(), QString::fromLocal8Bit(trainer.readAllStandardOutput()),
            QString::fromLocal8Bit(trainer.readAllStandardError())};
}

TEST(CommandLine, HelpAndVersionPrintAndEndWithoutADisplay)
{
    for (const char* help : {"--help", "-h"}) {
        const TrainerRun run = runTrainer({help});
        EXPECT_EQ(run.exitCode, 0) << help;
        EXPECT_TRUE(run.out.startsWith("Usage: quorvane [options] [lesson.qvlesson]\n")) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains("--version")) << help;
        EXPECT_TRUE(run.out.contains("  lesson              A lesson file (*.qvlesson) to open"))
            << run.out.toStdString();
        EXPECT_TRUE(run.out.contains("--logbook <server>")) << run.out.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
    for (const char* version : {"--version", "-v"}) {
        const TrainerRun run = runTrainer({version});
        EXPECT_EQ(run.exitCode, 0) << version;
        EXPECT_EQ(run.out, QString("quorvane %1\n").arg(trainerVersion)) << version;
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
}

TEST(CommandLine, AnUnknownOptionOrAnArgumentThatIsNotOneLessonIsOneLineAndStatusTwo)
{
    struct Case {
        QStringList arguments;
        const char* message;
    };
    const Case cases[] = {
        {{"--bogus"}, "quorvane: Unknown option 'bogus'. (see quorvane --help)\n"},
        {{"extra"}, "quorvane: opens only lesson files (*.qvlesson), but was given 'extra' (see quorvane --help)\n"},
        {{"notes.txt"},
         "quorvane: opens only lesson files (*.qvlesson), but was given 'notes.txt' (see quorvane --help)\n"},
        {{"holds.qvlesson.bak"},
         "quorvane: opens only lesson files (*.qvlesson), but was given 'holds.qvlesson.bak' (see quorvane --help)\n"},
        {{"qvlesson"},
         "quorvane: opens only lesson files (*.qvlesson), but was given 'qvlesson' (see quorvane --help)\n"},
        {{""}, "quorvane: opens only lesson files (*.qvlesson), but was given '' (see quorvane --help)\n"},
        {{"a.qvlesson", "b.qvlesson"},
         "quorvane: opens one lesson file at a time, but was given 2: 'a.qvlesson', "
         "'b.qvlesson' (see quorvane --help)\n"},
        {{"a.qvlesson", "--", "notes.txt", "c"},
         "quorvane: opens one lesson file at a time, but was given 3: "
         "'a.qvlesson', 'notes.txt', 'c' (see quorvane --help)\n"},
        {{"--version", "extra"}, ""}, // the option answers first
        {{"--help", "a.qvlesson", "b.qvlesson"}, ""},
    };
    for (const Case& c : cases) {
        const TrainerRun run = runTrainer(c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        if (*c.message == '\0') {
            EXPECT_EQ(run.exitCode, 0) << what;
            continue;
        }
        EXPECT_EQ(run.exitCode, 2) << what;
        EXPECT_EQ(run.err, c.message) << what;
        EXPECT_TRUE(run.out.isEmpty()) << what;
    }
}

// The file need not exist: the command line only names it, and the trainer goes on to open its
// window, which here finds no display.
TEST(CommandLine, ALessonFileStartsTheTrainerWithoutBeingRead)
{
    for (const QStringList& arguments : {QStringList{"nowhere/radials.qvlesson"}, QStringList{"--", "-odd.qvlesson"}}) {
        const TrainerRun run = runTrainer(arguments);
        const std::string what = arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, 1) << what;
        EXPECT_EQ(run.err,
                  "quorvane: there is no Qt platform plugin \"no-display-here\" (QT_QPA_PLATFORM asks for it)\n")
            << what;
    }
}

TEST(CommandLine, TheLessonNamedIsHandedOnAsGiven)
{
    struct Case {
        QStringList arguments;
        const char* lessonToOpen;
    };
    const Case cases[] = {
        {{"quorvane", "radials.qvlesson"}, "radials.qvlesson"},
        {{"quorvane", "/home/ann/Lessons from Bob/HOLD.QVLESSON"}, "/home/ann/Lessons from Bob/HOLD.QVLESSON"},
        {{"quorvane", "--", "-odd.qvlesson"}, "-odd.qvlesson"},
        {{"quorvane", "../a b/É.QvLesson"}, "../a b/É.QvLesson"},
    };
    for (const Case& c : cases) {
        const CommandLineRequest request = readCommandLine(c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_FALSE(request.exitStatus.has_value()) << what;
        EXPECT_EQ(request.lessonToOpen, QString::fromUtf8(c.lessonToOpen)) << what;
    }
    const CommandLineRequest plain = readCommandLine({"quorvane"});
    EXPECT_FALSE(plain.exitStatus.has_value());
    EXPECT_FALSE(plain.lessonToOpen.has_value());
}

TEST(CommandLine, LogbookNamesTheSchoolsServerForTheRun)
{
    struct Case {
        QStringList arguments;
        const char* connection;
        std::optional<QString> lessonToOpen;
    };
    const Case cases[] = {
        {{"quorvane", "--logbook", "postgresql://10.0.0.5/school"}, "postgresql://10.0.0.5/school", std::nullopt},
        {{"quorvane", "--logbook=host=10.0.0.5 dbname=school user=ann sslmode=require", "radials.qvlesson"},
         "host=10.0.0.5 dbname=school user=ann sslmode=require",
         "radials.qvlesson"},
    };
    for (const Case& c : cases) {
        const CommandLineRequest request = readCommandLine(c.arguments);
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_FALSE(request.exitStatus.has_value());
        ASSERT_TRUE(request.schoolServer.has_value());
        EXPECT_EQ(request.schoolServer->connection, c.connection);
        EXPECT_FALSE(request.schoolServer->requireTls);
        EXPECT_EQ(request.lessonToOpen, c.lessonToOpen);
    }
    EXPECT_FALSE(readCommandLine({"quorvane", "radials.qvlesson"}).schoolServer.has_value());
}

// The text is never repeated: it may hold a password.
TEST(CommandLine, ABadServerIsOneLineAndStatusTwoThatNeverShowsThePassword)
{
    struct Case {
        QStringList arguments;
        const char* starts;
    };
    const Case cases[] = {
        {{"--logbook", "postgresql://ann:secret@10.0.0.5/school"}, "quorvane: --logbook: "},
        {{"--logbook", "host=10.0.0.5 password=secret"}, "quorvane: --logbook: "},
        {{"--logbook", "host=10.0.0.5 port"}, "quorvane: --logbook: "},
        {{"--logbook", "a", "--logbook", "b"},
         "quorvane: sends the flights to one school's server, but --logbook was given 2 (see quorvane --help)\n"},
        {{"postgresql://ann:secret@10.0.0.5/school"},
         "quorvane: names a school's server after --logbook (see quorvane --help)\n"},
        {{"--logbook"}, "quorvane: Missing value after '--logbook'. (see quorvane --help)\n"},
    };
    for (const Case& c : cases) {
        const TrainerRun run = runTrainer(c.arguments);
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.startsWith(c.starts)) << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith(" (see quorvane --help)\n")) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains("secret")) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

} // namespace
