#pragma once

#include <QDialog>
#include <functional>

#include "exercises.h"

class QComboBox;
class QSpinBox;

// The brief of an exercise before it starts: the task in a pilot's words, the tolerances and the
// start number, with Start and Cancel; why this exercise, when the trainer chose it.
class ExerciseBrief : public QDialog {
public:
    // A start written out in full has no start number to show.
    ExerciseBrief(const Exercise& exercise, const QString& chosenBecause, QWidget* parent, bool fromStartNumber = true);
    const Exercise& exercise() const { return exercise_; }

private:
    Exercise exercise_;
};

// "Start number...": an exercise and the start number an instructor gives, opening at those given.
class StartNumberDialog : public QDialog {
public:
    StartNumberDialog(ExerciseKind kind, uint32_t startNumber, QWidget* parent);
    ExerciseKind kind() const;
    uint32_t startNumber() const;

private:
    QComboBox* exerciseBox_ = nullptr;
    QSpinBox* numberBox_ = nullptr;
};

// The highest start number the dialog takes.
inline constexpr int highestStartNumber = 999999;
