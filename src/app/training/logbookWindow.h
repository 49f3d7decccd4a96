#pragma once

#include <QDialog>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "flightKeeper.h"
#include "sessionResults.h"

class QComboBox;
class QLabel;
class ProgressChart;
class QPushButton;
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
class LogbookWindow : public QDialog {
    Q_OBJECT

public:
    LogbookWindow(FlightKeeper& keeper, QWidget* parent);

    // Lists again, the current pilot's flights first shown; the drills are the run's.
    void showFlights(const QString& pilot, const std::vector<ResultRow>& drills);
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
    void chartProgress(const FlightFilter& filter);
    void addFlightLine(const FlightSummary& flight, const Line& line);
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
    std::vector<ResultRow> drills_;
    std::vector<Line> lines_;
    QLabel* notice_ = nullptr;
    QComboBox* pilotFilter_ = nullptr;
    QComboBox* exerciseFilter_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* progressHint_ = nullptr;
    ProgressChart* progress_ = nullptr;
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
