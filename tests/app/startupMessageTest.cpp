#include <QProcess>
#include <QProcessEnvironment>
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
    EXPECT_EQ(QString::fromLocal8Bit(trainer.readAllStandardError()).trimmed(),
              R"(quorvane: there is no Qt platform plugin "bogus" (QT_QPA_PLATFORM asks for it))");
}

} // namespace
