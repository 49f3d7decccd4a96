/*
 * Asks a position drill with two spin boxes and reports through three callbacks that the owner
 * assigns. showDrill opens the answer buttons and closes Next; showGrade does the reverse and
 * writes the result. The spin boxes hold their values in range themselves, so an answer is passed
 * on without further checks.
 */
#include "whereAmIDialog.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "uiFonts.h"

// Ten drills might read "10 drills: 7 passed; miss 1.20 NM on average, 3.45 NM at worst; radial
// 4.5° off on average."
QString seriesSummary(const DrillSeries& series)
{
    return QString("%1 drills: %2 passed; miss %3 NM on average, %4 NM at worst; radial %5\u00b0 off on average.")
        .arg(series.count())
        .arg(series.passed())
        .arg(static_cast<double>(series.meanMissMiles()), 0, 'f', 2)
        .arg(static_cast<double>(series.worstMissMiles()), 0, 'f', 2)
        .arg(static_cast<double>(series.meanRadialErrorDegrees()), 0, 'f', 1);
}

WhereAmIDialog::WhereAmIDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("whereAmIDialog");
    setWindowTitle("Quorvane - Where am I?");
    setFont(uiFont(13));
    drill_ = new QLabel(this);
    drill_->setObjectName("whereAmIDrill");
    auto* ask = new QLabel("Read the instruments: on which radial of the selected station is the aircraft, and how "
                           "far from it?",
                           this);
    ask->setWordWrap(true);
    radial_ = new QSpinBox(this);
    radial_->setObjectName("answerRadial");
    radial_->setRange(0, 359);
    radial_->setSuffix("\u00b0");
    // Stepping up from 359 goes on to 0, as on a compass; 360 itself is out of range.
    radial_->setWrapping(true);
    miles_ = new QDoubleSpinBox(this);
    miles_->setObjectName("answerMiles");
    miles_->setRange(0, 30);
    miles_->setDecimals(1);
    miles_->setSingleStep(0.1);
    miles_->setSuffix(" NM");
    answer_ = new QPushButton("Answer", this);
    answer_->setObjectName("answerButton");
    answer_->setDefault(true);
    onMap_ = new QPushButton("Answer on the map", this);
    onMap_->setObjectName("answerOnMapButton");
    grade_ = new QLabel(this);
    grade_->setObjectName("whereAmIGrade");
    grade_->setWordWrap(true);
    next_ = new QPushButton("Next drill", this);
    next_->setObjectName("nextDrillButton");
    auto* form = new QFormLayout;
    form->addRow("Radial", radial_);
    form->addRow("DME distance", miles_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(answer_);
    buttons->addWidget(onMap_);
    buttons->addStretch();
    buttons->addWidget(next_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(drill_);
    layout->addWidget(ask);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(grade_);
    setMinimumWidth(420);
    // The callback is looked up at each click, so the owner may set it after construction; while
    // it is empty the click does nothing.
    connect(answer_, &QPushButton::clicked, this, [this] {
        if (onAnswer)
            onAnswer(static_cast<float>(radial_->value()), static_cast<float>(miles_->value()));
    });
    connect(onMap_, &QPushButton::clicked, this, [this] {
        if (onAnswerOnMap)
            onAnswerOnMap();
    });
    connect(next_, &QPushButton::clicked, this, [this] {
        if (onNext)
            onNext();
    });
}

// Only the buttons and the texts change here; the spin boxes keep the values of the last answer.
void WhereAmIDialog::showDrill(int number)
{
    drill_->setText(QString("Drill %1 of %2").arg(number).arg(whereAmIDrills));
    grade_->clear();
    answer_->setEnabled(true);
    onMap_->setEnabled(true);
    next_->setEnabled(false);
}

void WhereAmIDialog::showGrade(const PositionGrade& grade, const DrillSeries& series)
{
    QString text = QString("%1: %2 NM from where the aircraft is, its radial %3\u00b0 off.")
                       .arg(grade.passed ? "Passed" : "Failed")
                       .arg(static_cast<double>(grade.missMiles), 0, 'f', 2)
                       .arg(static_cast<double>(grade.radialErrorDegrees), 0, 'f', 1);
    // The summary joins the grade on a line of its own, only after the series' last drill.
    if (series.complete())
        text += "\n" + seriesSummary(series);
    grade_->setText(text);
    answer_->setEnabled(false);
    onMap_->setEnabled(false);
    next_->setEnabled(true);
    // The caption is set only here, so "New series" stays on the disabled button until the next
    // grade.
    next_->setText(series.complete() ? "New series" : "Next drill");
}
