#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "schoolReader.h"

class ProgressChart;
class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QSplitter;
class QTableWidget;

// The logbook window's page of the school's logbook: a student's own flights there, or, for an
// instructor's login, the whole class, each pilot as each login sent them by each exercise: the flights, the latest and
// best score, passed or not, and who is stuck; flights counted between two dates; the chosen
// pilot's progress in the chosen exercise. Everything is read on the reader's thread: the page
// says that it is reading, and what failed, in a line of its own.
class ClassPage : public QWidget {
    Q_OBJECT

public:
    explicit ClassPage(QWidget* parent = nullptr);
    ~ClassPage() override;

    // Reads from this server from now on, and reads the class at once; none leaves the page empty.
    void readFrom(const std::optional<SchoolServer>& server);
    // The class again, as the dates ask; nothing without a server.
    void readClass();
    // The flights that started from the first day chosen until the end of the last one, local time.
    ClassFilter filter() const;

    void showReading();
    void showClass(const ClassReading& reading);
    void showFailure(const QString& message);

signals:
    // Whether the login reads the whole class, once a reading says so.
    void loginKnown(bool readsWholeClass);

private:
    // A row of the table: a pilot's name as one login sent it.
    struct Sender {
        std::string pilot;
        std::string student;
        friend bool operator==(const Sender&, const Sender&) = default;
    };
    struct Chosen {
        Sender sender;
        ExerciseKind exercise;
        friend bool operator==(const Chosen&, const Chosen&) = default;
    };
    std::optional<Chosen> chosenCell() const;
    void chartChosen();
    void showProgress(const std::vector<ProgressFlight>& flights, const std::string& pilot, ExerciseKind exercise);

    std::unique_ptr<SchoolReader> reader_;
    std::vector<Sender> rows_;
    QCheckBox* fromCheck_ = nullptr;
    QDateEdit* fromDate_ = nullptr;
    QCheckBox* untilCheck_ = nullptr;
    QDateEdit* untilDate_ = nullptr;
    QPushButton* readButton_ = nullptr;
    QLabel* status_ = nullptr;
    QTableWidget* table_ = nullptr;
    QSplitter* split_ = nullptr; // the table above the progress
    QLabel* progressHint_ = nullptr;
    ProgressChart* progress_ = nullptr;
};

// Three flights of one exercise and not one passed: the pilot needs the instructor.
inline constexpr int stuckAfterFlights = 3;
bool isStuck(const ClassCell& cell);
