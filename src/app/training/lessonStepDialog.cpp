/*
 * Asks for the figures of a lesson step that starts from a given situation. The constructor fills
 * the fields with proposals worked out from that situation and keeps a copy of it. Choosing
 * another exercise runs showFieldsOfKind(), which enables the fields that exercise uses. step()
 * then puts the copy and the fields together, and is meant to be read once the dialog was
 * accepted.
 */
#include "lessonStepDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <cmath>

#include "uiFonts.h"

namespace {

// The range is set before the value: a new spin box ends at 99 and would cut a course of 270 down
// to that.
QSpinBox* wholeBox(int low, int high, int value, const char* name, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

} // namespace

LessonStepDialog::LessonStepDialog(const LessonStart& here, QWidget* parent)
    : QDialog(parent)
    , here_(here)
{
    setObjectName("lessonStepDialog");
    setWindowTitle("Quorvane - Save as lesson step");
    setFont(uiFont(13));
    kind_ = new QComboBox(this);
    kind_->setObjectName("lessonStepExercise");
    // Each item's index is its exercise's enum value. showFieldsOfKind() and step() cast the index
    // straight back, so the items must stay in enum order.
    for (int kind = 0; kind < exerciseKindCount; ++kind)
        kind_->addItem(QString::fromStdString(exerciseTitle(static_cast<ExerciseKind>(kind))));
    // The remainder comes after rounding: 359.6 rounds to 360, which must become 0 to fit the
    // range of 0 to 359.
    const int radial = static_cast<int>(std::lround(here.radial)) % 360;
    const int miles = static_cast<int>(std::lround(here.distance));
    course_ = wholeBox(0, 359, here.obs % 360, "lessonStepCourse", this);
    // Five miles further out than now, within the box: 8.4 NM gives 13, while 18 NM would give 23
    // and is held at 20.
    goal_ = wholeBox(1, 20, std::clamp(miles + 5, 1, 20), "lessonStepGoal", this);
    rightTurns_ = new QCheckBox("Right turns (round the arc: clockwise)", this);
    rightTurns_->setObjectName("lessonStepRightTurns");
    rightTurns_->setChecked(true);
    // Sixty degrees on, past north where needed: radial 330 gives 390, so 30.
    toRadial_ = wholeBox(0, 359, (radial + 60) % 360, "lessonStepToRadial", this);
    note_ = new QLineEdit(this);
    note_->setObjectName("lessonStepNote");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow("Exercise", kind_);
    form->addRow("Course (radial, course, QDM or inbound)", course_);
    form->addRow("Goal (NM out)", goal_);
    form->addRow(rightTurns_);
    form->addRow("Arc to radial", toRadial_);
    form->addRow("Note for the brief", note_);
    form->addRow(buttons);
    // Connected once the items and the fields exist, so the first state needs the direct call
    // below.
    connect(kind_, &QComboBox::currentIndexChanged, this, &LessonStepDialog::showFieldsOfKind);
    showFieldsOfKind();
}

// Only the figures the chosen exercise takes can be set.
void LessonStepDialog::showFieldsOfKind()
{
    const auto kind = static_cast<ExerciseKind>(kind_->currentIndex());
    course_->setEnabled(kind != ExerciseKind::DmeArc);
    goal_->setEnabled(kind == ExerciseKind::RadialOutbound);
    rightTurns_->setEnabled(kind == ExerciseKind::Hold || kind == ExerciseKind::DmeArc);
    toRadial_->setEnabled(kind == ExerciseKind::DmeArc);
}

// Disabled fields are read too, so a step also carries figures its exercise does not use.
LessonStep LessonStepDialog::step() const
{
    LessonStep step;
    step.kind = static_cast<ExerciseKind>(kind_->currentIndex());
    step.start = here_;
    LessonStart& start = step.start;
    start.course = course_->value();
    start.goalDistance = goal_->value();
    start.rightTurns = rightTurns_->isChecked();
    // The arc starts where the aircraft stands: its distance and its radial.
    start.arcRadius = static_cast<int>(std::lround(here_.distance));
    start.fromRadial = static_cast<int>(std::lround(here_.radial)) % 360;
    start.toRadial = toRadial_->value();
    step.note = note_->text().trimmed().toStdString();
    return step;
}
