#pragma once

#include <QDialog>

#include "whereAmI.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Where am I?": the drill's count, the answer by radial and DME distance (or on the map), the
// reveal of each answer and, after ten, the summary. Its size stays as made, room kept for the
// longest grade and summary, so that it stays where it was placed.
class WhereAmIDialog : public QDialog {
    Q_OBJECT

public:
    explicit WhereAmIDialog(QWidget* parent);

    // A new drill is up: the answer is open, its fields empty.
    void showDrill(int number);
    void showGrade(const PositionGrade& grade, const DrillSeries& series);

signals:
    void answered(float radial, float miles);
    void answerOnMapChosen();
    void nextChosen();

private:
    void showAnswerReady();

    QLabel* drill_ = nullptr;
    QLineEdit* radial_ = nullptr;
    QLineEdit* miles_ = nullptr;
    QPushButton* answer_ = nullptr;
    QPushButton* onMap_ = nullptr;
    QLabel* grade_ = nullptr;
    QPushButton* next_ = nullptr;
};

// The summary line of a series.
QString seriesSummary(const DrillSeries& series);
