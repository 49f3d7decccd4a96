#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "exercises.h"
#include "logbook.h"

class QLabel;
class QScrollArea;

// A pilot's progress in one exercise as pictures a student reads without the table: the score
// over the flights, passed, failed and unscored flights marked apart, and each criterion's
// measured value over the flights against the band its limit allows.
class ProgressChart : public QWidget {
public:
    explicit ProgressChart(QWidget* parent = nullptr);

    // The flights oldest first, as the logbook's progress gives them.
    void showProgress(const std::vector<ProgressFlight>& flights, const std::string& pilot, ExerciseKind kind);

private:
    QLabel* emptyText_ = nullptr;
    QScrollArea* charts_ = nullptr;
};
