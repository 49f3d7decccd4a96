#pragma once

#include <QDialog>
#include <functional>

#include "whereAmI.h"

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;

// "Where am I?": the drill's count, the answer by radial and DME distance (or on the map), the
// reveal of each answer and, after ten, the summary.
class WhereAmIDialog : public QDialog {
public:
    explicit WhereAmIDialog(QWidget* parent);

    // A new drill is up: the answer is open.
    void showDrill(int number);
    void showGrade(const PositionGrade& grade, const DrillSeries& series);

    std::function<void(float radial, float miles)> onAnswer;
    std::function<void()> onAnswerOnMap;
    std::function<void()> onNext;

private:
    QLabel* drill_ = nullptr;
    QSpinBox* radial_ = nullptr;
    QDoubleSpinBox* miles_ = nullptr;
    QPushButton* answer_ = nullptr;
    QPushButton* onMap_ = nullptr;
    QLabel* grade_ = nullptr;
    QPushButton* next_ = nullptr;
};

// The summary line of a series.
QString seriesSummary(const DrillSeries& series);
