#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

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
        EXPECT_TRUE(run.out.startsWith("Usage: quorvane [options]\n")) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains("--version")) << help;
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
    for (const char* version : {"--version", "-v"}) {
        const TrainerRun run = runTrainer({version});
        EXPECT_EQ(run.exitCode, 0) << version;
        EXPECT_EQ(run.out, QString("quorvane %1\n").arg(trainerVersion)) << version;
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
}

TEST(CommandLine, AnUnknownOptionOrAnArgumentIsOneLineAndStatusTwo)
{
    struct Case {
        QStringList arguments;
        const char* message;
    };
    const Case cases[] = {
        {{"--bogus"}, "quorvane: Unknown option 'bogus'. (see quorvane --help)\n"},
        {{"extra"}, "quorvane: takes no arguments, but was given 'extra' (see quorvane --help)\n"},
        {{"--version", "extra"}, ""}, // the option answers first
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

} // namespace
