// The instruments as a screen reader meets them: through the desktop's accessibility bus, read by
// another process, each a dial whose description and text are the reading the trainer computes,
// announcing a change at most once a second. Runs on X, with the bus, as withAccessibilityBus.sh
// sets them up.
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

#include "instrumentReading.h"
#include "trainerFixture.h"

namespace {

constexpr int answerMilliseconds = 10000; // beyond the reader's own time-outs

struct InstrumentsOverAtspi : TrainerFixture {
    QProcess reader;

    InstrumentsOverAtspi()
    {
        // The bridge joins the bus after start-up; only then does the tick announce.
        QElapsedTimer waited;
        waited.start();
        while (!QAccessible::isActive() && waited.elapsed() < answerMilliseconds)
            processEventsFor(20);
        reader.start(QUORVANE_ATSPI_READER, {QString::number(QCoreApplication::applicationPid())});
        reader.waitForStarted(answerMilliseconds);
    }

    ~InstrumentsOverAtspi() override
    {
        if (reader.state() != QProcess::NotRunning)
            reader.kill();
        reader.waitForFinished(answerMilliseconds);
    }

    void SetUp() override
    {
        ASSERT_TRUE(QAccessible::isActive()) << "no assistive bus: run under withAccessibilityBus.sh";
        ASSERT_EQ(nextAnswer().toStdString(), "ready");
    }

    // The reader ends cleanly when its commands end.
    void TearDown() override
    {
        reader.closeWriteChannel();
        EXPECT_TRUE(reader.waitForFinished(answerMilliseconds));
        EXPECT_EQ(reader.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    }

    static void processEventsFor(int milliseconds)
    {
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // The trainer goes on answering the bus while the reader works.
    QString nextAnswer()
    {
        QElapsedTimer waited;
        waited.start();
        while (!reader.canReadLine() && reader.state() == QProcess::Running && waited.elapsed() < answerMilliseconds) {
            QEventLoop loop;
            QObject::connect(&reader, &QProcess::readyReadStandardOutput, &loop, &QEventLoop::quit);
            QObject::connect(&reader, &QProcess::finished, &loop, &QEventLoop::quit);
            QTimer::singleShot(100, &loop, &QEventLoop::quit);
            loop.exec();
        }
        if (!reader.canReadLine())
            return "no answer: " + reader.errorString() + " " + QString::fromUtf8(reader.readAllStandardError());
        return QString::fromUtf8(reader.readLine()).chopped(1);
    }

    QStringList ask(const QString& command)
    {
        reader.write((command + "\n").toUtf8());
        const QString answer = nextAnswer();
        EXPECT_FALSE(answer.startsWith("error") || answer.startsWith("no answer"))
            << command.toStdString() << ": " << answer.toStdString();
        return answer.split('\t');
    }

    QString readingOf(const char* instrument) const
    {
        return QString::fromStdString(instrumentReading(control<InstrumentGauge>(instrument)->core().properties()));
    }

    // How many changes of the instrument's description the reader has heard, and the text last put in.
    std::pair<int, QString> heardFrom(const char* name, int awaited)
    {
        const QStringList answer = ask(QString("wait %1 %2").arg(name).arg(awaited));
        return {answer.value(0).toInt(), answer.value(1)};
    }
};

TEST_F(InstrumentsOverAtspi, EachIsADialReadingWhatItShows)
{
    showReadingScene();
    const struct {
        const char* objectName;
        const char* accessibleName;
        const char* reading;
    } instruments[] = {
        {"headingIndicator", "Heading indicator", "heading 224, bug 90"},
        {"vorIndicator", "VOR", "course 275, TO, needle 5 degrees left, DME 1.4"},
        {"adfIndicator", "ADF", "bearing 46"},
        {"windIndicator", "Wind", "wind 270 at 15"},
    };
    for (const auto& instrument : instruments) {
        ASSERT_EQ(readingOf(instrument.objectName).toStdString(), instrument.reading);
        const QStringList heard = ask(QString("read ") + instrument.accessibleName);
        ASSERT_EQ(heard.size(), 3) << instrument.accessibleName;
        EXPECT_EQ(heard[0].toStdString(), "dial") << instrument.accessibleName;
        EXPECT_EQ(heard[1].toStdString(), instrument.reading) << instrument.accessibleName << ": description";
        EXPECT_EQ(heard[2].toStdString(), instrument.reading) << instrument.accessibleName << ": text";
    }
}

TEST_F(InstrumentsOverAtspi, FollowsTheObsSetThroughTheBusOnceASecond)
{
    tick();
    const int before = heardFrom("VOR", 0).first;

    ASSERT_EQ(ask("set OBS course 276").value(0).toStdString(), "ok");
    tick(1000);
    auto [changes, said] = heardFrom("VOR", before + 1);
    EXPECT_EQ(changes, before + 1);
    EXPECT_EQ(said.toStdString(), readingOf("vorIndicator").toStdString());
    EXPECT_TRUE(said.startsWith("course 276, ")) << said.toStdString();
    EXPECT_EQ(ask("read VOR").value(1).toStdString(), readingOf("vorIndicator").toStdString());

    // Turned again within the second: the reading follows at once, its announcement only once the
    // second is over.
    ASSERT_EQ(ask("set OBS course 277").value(0).toStdString(), "ok");
    tick(50);
    EXPECT_EQ(ask("read VOR").value(2).toStdString(), readingOf("vorIndicator").toStdString());
    EXPECT_EQ(heardFrom("VOR", before + 1).first, before + 1);
    tick(900);
    EXPECT_EQ(heardFrom("VOR", before + 1).first, before + 1);
    tick(50);
    std::tie(changes, said) = heardFrom("VOR", before + 2);
    EXPECT_EQ(changes, before + 2);
    EXPECT_TRUE(said.startsWith("course 277, ")) << said.toStdString();
    EXPECT_EQ(ask("read VOR").value(1).toStdString(), readingOf("vorIndicator").toStdString());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
