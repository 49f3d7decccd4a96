#pragma once

#include <QDialog>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "flightKeeper.h"
#include "flightSender.h"
#include "sessionResults.h"

class ClassPage;
class QComboBox;
class QLabel;
class ProgressChart;
class QPushButton;
class QTabWidget;
class QTableWidget;

// The logbook table's columns, in order.
enum LogbookColumn {
    DateColumn,
    PilotColumn,
    ExerciseColumn,
    StandardColumn,
    StartColumn,
    ScoreColumn,
    ResultColumn,
    TimeColumn,
    ColumnCount
};

// "Quorvane - Logbook": the flights newest first, the logbook's and those kept for this run,
// filtered by pilot and exercise and sorted by any column, with this run's series of drills; a
// flight opens as its debrief, can be deleted after a confirmation, and the shown flights are
// exported with every criterion. Its Progress page charts one pilot's flights of one exercise.
// With a school's server, the flights still waiting to be sent are marked and why they wait is
// said, and a page shows the school's logbook: the class for an instructor, a student's own.
class LogbookWindow : public QDialog {
    Q_OBJECT

public:
    LogbookWindow(FlightKeeper& keeper, QWidget* parent);

    // Lists again, the current pilot's flights first shown; the drills are the run's.
    void showFlights(const QString& pilot, const std::vector<ResultRow>& drills);
    // Where the flights are sent besides this computer; none keeps them here alone.
    void sendTo(const std::optional<SchoolServer>& server);
    // How the sending stands, listed again when shown.
    void showSending(const SendingState& sending);
    // Writes the shown flights whole or not at all; why not, when not.
    std::optional<QString> exportTo(const QString& path) const;

signals:
    void debriefAsked(const FinishedFlight& flight);
    void replayAsked(const FinishedFlight& flight);

private:
    // A line of the table: a flight of the logbook by its id, or one kept by its place.
    struct Line {
        std::string id;
        std::optional<size_t> kept;
    };

    void fillFilters(const QString& pilot);
    void list();
    // What waits for the school's server, and why; nothing when nothing does.
    std::optional<QString> sendingNotice(size_t waiting) const;
    void chartProgress(const FlightFilter& filter);
    enum class ServerCopy { NotWaiting, Waiting };
    void addFlightLine(const FlightSummary& flight, const Line& line, ServerCopy copy = ServerCopy::NotWaiting);
    std::optional<Line> chosenLine() const;
    Outcome<FinishedFlight> flightOf(const Line& line) const;
    // "Track a radial outbound, Ann, 2026-12-25 22:40".
    QString chosenLineText() const;
    // Over the window, holding it up until read.
    void say(const QString& message);
    // The chosen flight read whole, or why not said.
    std::optional<FinishedFlight> chosenFlight();
    void openChosen();
    void deleteChosen();
    void exportChosen();

    FlightKeeper& keeper_;
    std::optional<SchoolServer> server_;
    SendingState sending_;
    std::vector<ResultRow> drills_;
    std::vector<Line> lines_;
    QLabel* notice_ = nullptr;
    QComboBox* pilotFilter_ = nullptr;
    QComboBox* exerciseFilter_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* progressHint_ = nullptr;
    ProgressChart* progress_ = nullptr;
    QTabWidget* pages_ = nullptr;
    ClassPage* classPage_ = nullptr; // a page only with a school's server
    QPushButton* openButton_ = nullptr;
    QPushButton* replayButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
};

// The pilots of the logbook and of the flights kept for the run, by name.
QStringList pilotsOf(const FlightKeeper& keeper);
// A flight's start as the trainer shows it, in local time: "2026-12-25 22:40".
QString localTimeText(std::chrono::sys_seconds time);
// A flight's start as the CSV and the logbook keep it: "2026-12-25T21:40:00Z".
std::string utcText(std::chrono::sys_seconds time);
