/*
 * Shows a running exercise in a window of its own. Each showExercise() takes one live status from
 * the grader and spreads it over the labels. Where the status carries bar figures, they go on to
 * DeviationBar, which stores them and paints from them later. No grader is kept, so the panel
 * shows the state of the last call until the next one. The pilot's name comes separately through
 * showPilot(), and the window's place is left to placeByParent().
 */
#include "exercisePanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "screenPlacement.h"
#include "steadyLabel.h"
#include "uiFonts.h"

// The deviation as a mark across full scale each side, the tolerance shaded green.
class DeviationBar : public QWidget {
public:
    explicit DeviationBar(QWidget* parent)
        : QWidget(parent)
    {
        setMinimumSize(200, 18);
    }

    // Takes all three figures in one unit. With a tolerance of 10 and a full scale of 10 the bar
    // runs to 20, so the limit lies halfway to each end.
    void show(float deviation, float tolerance, float fullScale)
    {
        deviation_ = deviation;
        tolerance_ = tolerance;
        // Where a standard's limit is its largest deviation too, the bar reaches past it, so that
        // a flight beyond the limit shows how far.
        fullScale_ = fullScale > tolerance ? fullScale : 2 * tolerance;
        // Only asks for a repaint: Qt calls paintEvent() later, which is why the figures are kept
        // in fields.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRectF area = rect().adjusted(1, 1, -1, -1);
        painter.fillRect(area, Qt::black);
        const double half = area.width() / 2;
        // Pixels for one unit of deviation. A widget 202 wide leaves an area of 200, so half is
        // 100; at full scale 10 that is 10 pixels a unit, and a tolerance of 5 shades 50 pixels
        // each side.
        const double perUnit = fullScale_ > 0 ? half / fullScale_ : 0;
        const double centre = area.center().x();
        painter.fillRect(QRectF(centre - tolerance_ * perUnit, area.top(), 2 * tolerance_ * perUnit, area.height()),
                         QColor(0, 96, 0));
        painter.setPen(Qt::white);
        painter.drawLine(QPointF(centre, area.top()), QPointF(centre, area.bottom()));
        // A deviation beyond full scale holds the mark at the end of the bar instead of letting it
        // leave the widget.
        const double at
            = centre + std::clamp(static_cast<double>(deviation_), -double{fullScale_}, double{fullScale_}) * perUnit;
        painter.fillRect(QRectF(at - 2, area.top(), 4, area.height()), Qt::yellow);
    }

private:
    float deviation_ = 0;
    float tolerance_ = 0;
    // Not zero, so that a paint before the first show() has a scale and puts the mark in the
    // centre.
    float fullScale_ = 1;
};

ExercisePanel::ExercisePanel(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName("exercisePanel");
    setWindowTitle("Quorvane - Exercise");
    setFont(uiFont(13));
    pilot_ = new QLabel(this);
    pilot_->setObjectName("exercisePilot");
    task_ = new QLabel(this);
    task_->setObjectName("exerciseTask");
    task_->setWordWrap(true);
    standard_ = new QLabel(this);
    standard_->setObjectName("exerciseStandard");
    standard_->setWordWrap(true);
    phase_ = new QLabel(this);
    phase_->setObjectName("exercisePhase");
    elapsed_ = new SteadyLabel("exerciseElapsed", this);
    deviation_ = new QLabel(this);
    deviation_->setObjectName("exerciseDeviation");
    deviation_->setWordWrap(true);
    bar_ = new DeviationBar(this);
    bar_->setObjectName("exerciseDeviationBar");
    auto* status = new QHBoxLayout;
    status->addWidget(phase_);
    status->addStretch();
    status->addWidget(elapsed_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pilot_);
    layout->addWidget(task_);
    layout->addWidget(standard_);
    layout->addLayout(status);
    layout->addWidget(deviation_);
    layout->addWidget(bar_);
    resize(360, 170);
}

void ExercisePanel::showExercise(const Grader& grader)
{
    // Taken once, so that phase, guidance and bar all tell of the same moment.
    const LiveStatus status = grader.liveStatus();
    task_->setText(QString::fromStdString(exerciseTask(grader.exercise())));
    standard_->setText(QString::fromStdString(gradedAgainstText(grader.exercise().standard, grader.exercise().kind)));
    phase_->setText(QString::fromStdString(status.phase));
    elapsed_->setText(QString::fromStdString(minutesAndSeconds(grader.elapsedSeconds())));
    deviation_->setText(QString::fromStdString(status.guidance));
    // The bar only while a deviation is graded: on the way to a hold's fix it would mislead.
    bar_->setVisible(status.bar.has_value());
    if (status.bar)
        bar_->show(status.bar->deviation, status.bar->tolerance, status.bar->fullScale);
}

void ExercisePanel::showPilot(const QString& pilot) { pilot_->setText("Pilot: " + pilot); }

void ExercisePanel::placeByMainWindow() { placeByParent(*this, smallWindowSides); }
