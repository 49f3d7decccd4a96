#pragma once

#include <QDialog>

#include "lesson.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// What the step saved where the aircraft stands asks: the exercise, its course, the radial
// outbound's goal, the turns of a hold or an arc and the arc's last radial, and a note for the
// brief. The start is the situation now.
class LessonStepDialog : public QDialog {
    Q_OBJECT

public:
    LessonStepDialog(const LessonStart& here, QWidget* parent);

    LessonStep step() const;

private:
    void showFieldsOfKind();

    LessonStart here_;
    QComboBox* kind_ = nullptr;
    QSpinBox* course_ = nullptr;
    QSpinBox* goal_ = nullptr;
    QCheckBox* rightTurns_ = nullptr;
    QSpinBox* toRadial_ = nullptr;
    QLineEdit* note_ = nullptr;
};
