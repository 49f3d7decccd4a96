/*
 * Two dialogs that come before an exercise: one tells the pilot the task and what it is graded on,
 * the other asks for an exercise and a start number. Both only end accepted or rejected and start
 * nothing themselves. After the second is accepted, kind and startNumber read the choice straight
 * from its boxes, so the dialog must still exist then.
 */
#include "exerciseBrief.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "morseCode.h"
#include "stationIdents.h"
#include "uiFonts.h"

namespace {

QLabel* wrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Builds every label in any case and hides the two that do not always apply, the reason for the
// choice and the start number. A hidden label takes no room in the layout.
ExerciseBrief::ExerciseBrief(const Exercise& exercise, const QString& chosenBecause, QWidget* parent,
                             bool fromStartNumber)
    : QDialog(parent)
    , exercise_(exercise)
{
    setObjectName("exerciseBrief");
    setWindowTitle("Quorvane - " + QString::fromStdString(exerciseTitle(exercise.kind)));
    setFont(uiFont(13));
    auto* title = new QLabel(QString::fromStdString(exerciseTitle(exercise.kind)), this);
    title->setFont(uiFont(15, QFont::Bold));
    auto* task = wrappedLabel(QString::fromStdString(exerciseTask(exercise)), this);
    task->setObjectName("briefTask");
    // The text ends in ", on:" because the tolerances finish the sentence, so their label must
    // stay directly below this one. An exercise with limits of its own also mentions the lesson's
    // figures.
    auto* standard = wrappedLabel(QString::fromStdString(gradedAgainstText(exercise.standard, exercise.kind))
                                      + (exercise.limits ? " and the lesson's tighter figures" : "") + ", on:",
                                  this);
    standard->setObjectName("briefStandard");
    auto* tolerances = wrappedLabel(QString::fromStdString(exerciseTolerances(exercise)), this);
    tolerances->setObjectName("briefTolerances");
    // Exercises fly station 1 or 2, whose idents never change.
    auto* ident = new QLabel(QString("Identify station %1 by its ident: %2")
                                 .arg(exercise.station)
                                 .arg(QString::fromStdString(identLabel(fixedStationIdent(exercise.station)))),
                             this);
    ident->setObjectName("briefIdent");
    auto* wind = new QLabel(QString::fromStdString(exerciseWind(exercise)), this);
    wind->setObjectName("briefWind");
    auto* number = new QLabel(QString("Start number %1").arg(exercise.startNumber), this);
    number->setObjectName("briefStartNumber");
    // Shown only when the caller says that the exercise came from a start number.
    number->setVisible(fromStartNumber);
    auto* because = wrappedLabel(chosenBecause, this);
    because->setObjectName("briefChosenBecause");
    because->setVisible(!chosenBecause.isEmpty());

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* start = buttons->addButton("Start", QDialogButtonBox::AcceptRole);
    start->setObjectName("briefStartButton");
    start->setDefault(true);
    QPushButton* cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    cancel->setObjectName("briefCancelButton");
    // The box passes on its buttons by their roles, so Start ends the dialog as accepted and
    // Cancel as rejected without connections of their own.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(because);
    layout->addWidget(task);
    layout->addWidget(ident);
    layout->addWidget(wind);
    layout->addWidget(standard);
    layout->addWidget(tolerances);
    layout->addWidget(number);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

// Opens with the given exercise and number already filled in, so accepting it unchanged gives the
// same pair back.
StartNumberDialog::StartNumberDialog(ExerciseKind kind, uint32_t startNumber, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("startNumberDialog");
    setWindowTitle("Quorvane - Start number");
    setFont(uiFont(13));
    exerciseBox_ = new QComboBox(this);
    exerciseBox_->setObjectName("startNumberExercise");
    // Titles are added in the order of the enum, so an entry's index is its ExerciseKind; kind()
    // relies on this, and sorting the list would break it. Inside the loop the counter hides the
    // argument of the same name, which is used again below.
    for (int kind = 0; kind < exerciseKindCount; ++kind)
        exerciseBox_->addItem(QString::fromStdString(exerciseTitle(static_cast<ExerciseKind>(kind))));
    numberBox_ = new QSpinBox(this);
    numberBox_->setObjectName("startNumberBox");
    // Set before the value, because a spin box cuts a value to its range: with the default 0 to
    // 99, a start number of 5000 would become 99.
    numberBox_->setRange(0, highestStartNumber);
    exerciseBox_->setCurrentIndex(static_cast<int>(kind));
    numberBox_->setValue(static_cast<int>(startNumber));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow("Exercise", exerciseBox_);
    form->addRow("Start number", numberBox_);
    form->addRow(buttons);
}

ExerciseKind StartNumberDialog::kind() const { return static_cast<ExerciseKind>(exerciseBox_->currentIndex()); }

// The range starts at 0, so the cast never meets a negative number.
uint32_t StartNumberDialog::startNumber() const { return static_cast<uint32_t>(numberBox_->value()); }
