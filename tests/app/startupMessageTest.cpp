/*
 * Runs the built trainer as a process of its own, each time with a changed environment, and judges
 * it by its standard error and by whether it still runs. The plugin test lets the process end by
 * itself and reads its output afterwards. The font test collects output while the process runs and
 * has to kill it, since a trainer that works does not end.
 */
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(StartupMessage, APlatformPluginThatIsNotThereIsNamed)
{
    QProcess trainer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "bogus");
    trainer.setProcessEnvironment(environment);
    trainer.start(QUORVANE_BINARY, {});
    ASSERT_TRUE(trainer.waitForFinished(60000));
    EXPECT_EQ(trainer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(trainer.exitCode(), 1);
    // The whole output is compared, less the white space around it, so a second line from Qt or
    // the trainer would fail the test as well.
    EXPECT_EQ(QString::fromLocal8Bit(trainer.readAllStandardError()).trimmed(),
              R"(quorvane: there is no Qt platform plugin "bogus" (QT_QPA_PLATFORM asks for it))");
}

TEST(StartupMessage, AMissingFontIsNamedOnceAndTheTrainerKeepsRunning)
{
    // A font configuration with no fonts in it.
    QTemporaryDir fontless;
    ASSERT_TRUE(fontless.isValid());
    QFile configuration(fontless.filePath("fonts.conf"));
    ASSERT_TRUE(configuration.open(QIODevice::WriteOnly));
    // The one argument fills both places of %1: fonts and cache are looked for in the same empty
    // folder.
    configuration.write(QString("<?xml version=\"1.0\"?><fontconfig><dir>%1</dir><cachedir>%1</cachedir></fontconfig>")
                            .arg(fontless.path())
                            .toUtf8());
    configuration.close();

    QProcess trainer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("FONTCONFIG_FILE", configuration.fileName());
    environment.insert("XDG_DATA_HOME", fontless.filePath("data")); // the logbook, not the user's
    environment.insert("XDG_CONFIG_HOME", fontless.filePath("config"));
    trainer.setProcessEnvironment(environment);
    // waitForReadyRead() watches the current read channel, which is standard output unless set;
    // the message comes on the other one.
    trainer.setReadChannel(QProcess::StandardError);
    trainer.start(QUORVANE_BINARY, {});
    const QString expected = R"(quorvane: the font "Liberation Sans" is not installed, so texts are drawn in another )"
                             "and may be cut; it comes with the package fonts-liberation2";
    // Output may arrive in pieces, so they are joined until the message is whole. The loop also
    // ends when a minute brings nothing new or the process is gone.
    QString messages;
    while (!messages.contains(expected) && trainer.waitForReadyRead(60000))
        messages += QString::fromLocal8Bit(trainer.readAllStandardError());
    EXPECT_TRUE(messages.contains(expected)) << messages.toStdString();
    EXPECT_EQ(trainer.state(), QProcess::Running);
    trainer.kill();
    trainer.waitForFinished(60000);
    // What was written between the match and the kill is read too, or a second copy of the message
    // would escape the count.
    messages += QString::fromLocal8Bit(trainer.readAllStandardError());
    EXPECT_EQ(messages.count(expected), 1);
}

} // namespace
