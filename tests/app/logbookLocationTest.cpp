// Where the logbook goes: this computer alone, or with a copy of each flight for the school's
// server, chosen in the dialog and kept, or given for one run; the flights still waiting for a
// server that does not answer, marked and said in the Logbook window while the trainer flies on.
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "classPage.h"
#include "logbookWindow.h"
#include "readableDialogs.h"
#include "trainerFixture.h"

namespace {

// Nothing listens on port 1, so a connection is refused at once: no server is needed.
const char* const unreachable = "host=127.0.0.1 port=1 dbname=school user=ann connect_timeout=5";

struct LogbookLocationTest : TrainerFixture {
    QDialog* locationDialog()
    {
        control<QAction>("logbookLocationItem")->trigger();
        return latest<QDialog>("logbookLocationDialog");
    }

    // The dialog as a user fills it: a server, or this computer alone when none.
    QDialog* choose(const std::optional<QString>& connection, bool requireTls = false)
    {
        QDialog* dialog = locationDialog();
        if (connection) {
            dialog->findChild<QRadioButton*>("schoolLogbookChoice")->click();
            dialog->findChild<QLineEdit*>("schoolConnectionField")->setText(*connection);
            dialog->findChild<QCheckBox*>("requireTlsCheck")->setChecked(requireTls);
        } else {
            dialog->findChild<QRadioButton*>("localLogbookChoice")->click();
        }
        dialog->accept();
        return dialog;
    }

    // What the dialog shows when opened: the connection and the TLS flag, or none.
    std::optional<std::pair<QString, bool>> shownLocation()
    {
        QDialog* dialog = locationDialog();
        std::optional<std::pair<QString, bool>> shown;
        if (dialog->findChild<QRadioButton*>("schoolLogbookChoice")->isChecked())
            shown = std::pair(dialog->findChild<QLineEdit*>("schoolConnectionField")->text(),
                              dialog->findChild<QCheckBox*>("requireTlsCheck")->isChecked());
        EXPECT_NE(dialog->findChild<QRadioButton*>("localLogbookChoice")->isChecked(), shown.has_value());
        EXPECT_EQ(dialog->findChild<QLineEdit*>("schoolConnectionField")->isEnabled(), shown.has_value());
        dialog->reject();
        return shown;
    }

    QByteArray settingsText() const
    {
        QFile file(trainerFilesIn(home.path()).settings);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void restartWith(const TrainerFiles& files)
    {
        window->close();
        window.reset();
        window = std::make_unique<MainWindow>(machine.services(), files);
        control<QTimer>("simulatorTimer")->stop();
        window->show();
    }

    void abandoned(int item)
    {
        control<QAction>(("exercise" + std::to_string(item) + "Item").c_str())->trigger();
        latest<QDialog>("exerciseBrief")->findChild<QPushButton*>("briefStartButton")->click();
        tick(1000);
        control<QAction>("abandonItem")->trigger();
        latest<QDialog>("debriefDialog")->close();
    }

    // The sender's and the reader's threads answer through the event loop.
    static bool answered(const std::function<bool()>& done)
    {
        const QDeadlineTimer deadline(20000);
        while (!done() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        return done();
    }
};

TEST_F(LogbookLocationTest, TheChoiceIsKeptOverARestartAndThisComputerIsTheDefault)
{
    EXPECT_EQ(shownLocation(), std::nullopt);
    const QString server = "postgresql://ann@127.0.0.1:1/school";
    QDialog* dialog = choose(server, true);
    EXPECT_FALSE(dialog->isVisible());
    restart();
    EXPECT_EQ(shownLocation(), std::pair(server, true));
    EXPECT_TRUE(settingsText().contains("server=postgresql://ann@127.0.0.1:1/school\n")) << settingsText().data();

    choose(std::nullopt);
    restart();
    EXPECT_EQ(shownLocation(), std::nullopt);
    expectLabelsReadable(*locationDialog());
}

TEST_F(LogbookLocationTest, AConnectionLibpqCannotReadOrOneHoldingAPasswordIsSaidAndTheDialogStaysOpen)
{
    choose(QString(unreachable));
    const QByteArray kept = settingsText();
    for (const char* connection :
         {"", "host=127.0.0.1 port", "dbname='school", "postgresql://ann:secret@127.0.0.1/school",
          "host=127.0.0.1 password=secret dbname=school", "no such words"}) {
        SCOPED_TRACE(connection);
        QDialog* dialog = choose(QString(connection));
        const auto* problem = dialog->findChild<QLabel*>("logbookLocationProblem");
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(problem->text().isEmpty());
        EXPECT_FALSE(problem->text().contains("secret")) << problem->text().toStdString();
        expectLabelsReadable(*dialog);
        // Typing on takes the problem away; the last server stands until one is taken.
        dialog->findChild<QLineEdit*>("schoolConnectionField")->setText("");
        QTest::keyClicks(dialog->findChild<QLineEdit*>("schoolConnectionField"), "h");
        EXPECT_TRUE(problem->text().isEmpty());
        dialog->reject();
        EXPECT_EQ(settingsText(), kept);
    }
    EXPECT_EQ(shownLocation(), std::pair(QString(unreachable), false));
}

// A file edited by hand is read as the dialog would have taken it.
TEST_F(LogbookLocationTest, AKeptServerIsCheckedAgainWhenRead)
{
    struct Case {
        const char* file;
        std::optional<std::pair<QString, bool>> shown;
    };
    const Case cases[] = {
        {"[logbook]\nserver=host=127.0.0.1 port=1\nrequireTls=true\n",
         std::pair(QString("host=127.0.0.1 port=1"), true)},
        {"[logbook]\nserver=host=127.0.0.1 port=1\nrequireTls=maybe\n",
         std::pair(QString("host=127.0.0.1 port=1"), false)},
        {"[logbook]\nserver=\"postgresql://ann:secret@127.0.0.1:1/school\"\n", std::nullopt},
        {"[logbook]\nserver=host=127.0.0.1 port\n", std::nullopt},
        {"[logbook]\nserver=\nrequireTls=true\n", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        window->close();
        window.reset();
        QFile file(trainerFilesIn(home.path()).settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.file);
        file.close();
        start();
        EXPECT_EQ(shownLocation(), c.shown);
    }
}

TEST_F(LogbookLocationTest, AServerGivenForTheRunStandsOverTheSettingsWithoutBeingKept)
{
    TrainerFiles files = trainerFilesIn(home.path());
    files.schoolServer = SchoolServer{"postgresql://bob@127.0.0.1:1/school"};
    restartWith(files);
    EXPECT_EQ(shownLocation(), std::pair(QString("postgresql://bob@127.0.0.1:1/school"), false));
    EXPECT_FALSE(settingsText().contains("server")) << settingsText().data();
    restart();
    EXPECT_EQ(shownLocation(), std::nullopt);
}

TEST_F(LogbookLocationTest, FlightsWaitingForAServerThatDoesNotAnswerAreMarkedAndSaidWithoutADialog)
{
    abandoned(3); // flown before: it stays on this computer alone
    choose(QString(unreachable));
    abandoned(1);
    abandoned(2);
    EXPECT_TRUE(window->findChildren<QMessageBox*>("logbookMessage").isEmpty());

    control<QAction>("logbookItem")->trigger();
    const auto* notice = control<QLabel>("logbookNotice");
    ASSERT_TRUE(answered([notice] { return notice->text().contains("They are sent when the server is back."); }))
        << notice->text().toStdString();
    EXPECT_TRUE(notice->isVisible());
    // The server named once, by the sender's problem.
    EXPECT_TRUE(notice->text().startsWith("2 flights wait to be sent. ")) << notice->text().toStdString();
    EXPECT_EQ(notice->text().count(QString::fromStdString(schoolServer(unreachable).value().shown())), 1)
        << notice->text().toStdString();
    // Its lines laid out whole once the window has laid itself out again.
    EXPECT_TRUE(answered([notice] { return notice->height() >= notice->heightForWidth(notice->width()); }));
    const QTableWidget* table = control<QTableWidget>("logbookTable");
    ASSERT_EQ(table->rowCount(), 3);
    for (int row = 0; row < table->rowCount(); ++row) {
        const bool waits
            = table->item(row, ExerciseColumn)->text() != "ADF: track a bearing to the station in a crosswind";
        SCOPED_TRACE(table->item(row, ExerciseColumn)->text().toStdString());
        EXPECT_EQ(table->item(row, DateColumn)->text().endsWith(" \u2191"), waits);
        for (int column = 0; column < ColumnCount; ++column)
            EXPECT_EQ(table->item(row, column)->toolTip() == "Not yet on the school's server", waits);
    }

    // The school's page says in a line of its own that it cannot read the server.
    auto* pages = control<QTabWidget>("logbookPages");
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(2), "&School");
    const auto* status = control<QLabel>("classStatus");
    ASSERT_TRUE(answered([status] { return status->text() != "Reading the school's logbook..."; }));
    EXPECT_TRUE(status->styleSheet().contains("color")) << status->text().toStdString();
    EXPECT_TRUE(window->findChildren<QMessageBox*>().isEmpty());

    // They wait on this computer, over a restart, until the server takes them.
    restart();
    control<QAction>("logbookItem")->trigger();
    table = control<QTableWidget>("logbookTable");
    EXPECT_TRUE(table->item(0, DateColumn)->text().endsWith(" \u2191"));
    choose(std::nullopt);
    EXPECT_FALSE(control<QLabel>("logbookNotice")->isVisible());
    EXPECT_EQ(control<QTabWidget>("logbookPages")->count(), 2);
    for (int row = 0; row < table->rowCount(); ++row)
        EXPECT_FALSE(table->item(row, DateColumn)->text().endsWith(" \u2191")) << row;

    // The school chosen again at a corrected address: what still waits goes there.
    choose(QString(unreachable).replace("port=1", "port=2"));
    table = control<QTableWidget>("logbookTable");
    int waiting = 0;
    for (int row = 0; row < table->rowCount(); ++row)
        waiting += table->item(row, DateColumn)->text().endsWith(" \u2191") ? 1 : 0;
    EXPECT_EQ(waiting, 2);
}

// An instructor's login reads the whole class, and the page is named for it.
TEST_F(LogbookLocationTest, ThePageIsTheClassForALoginThatReadsIt)
{
    choose(QString(unreachable));
    control<QAction>("logbookItem")->trigger();
    auto* pages = control<QTabWidget>("logbookPages");
    control<ClassPage>("classPage")->showClass({true, {}, {}});
    EXPECT_EQ(pages->tabText(2), "&Class");
    control<ClassPage>("classPage")->showClass({false, {}, {}});
    EXPECT_EQ(pages->tabText(2), "&School");
}

} // namespace
