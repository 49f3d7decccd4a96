/*
 * Shows how a finished exercise was graded, beside a map picture of the flight. debriefPicture
 * draws the map, the ideal line and the flown track, and returns the projection with the image.
 * markedDebriefPicture uses that projection to ring a moment on a copy, which showPicture can put
 * into the open dialog. The dialog itself decides nothing about what follows: its buttons emit
 * signals for another exercise, the same one again or a replay.
 */
#include "debriefDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "bitmap.h"
#include "flightOnMap.h"
#include "mapDrawing.h"
#include "mapViewport.h"
#include "mapWindow.h"
#include "uiFonts.h"

namespace {

// One row for each criterion, in the result's order. The table is then made at least as large as
// its contents, so its minimum size depends on the texts and the font.
QTableWidget* criteriaTable(const ExerciseResult& result, QWidget* parent)
{
    auto* table = new QTableWidget(static_cast<int>(result.criteria.size()), 4, parent);
    table->setObjectName("criteriaTable");
    table->setHorizontalHeaderLabels({"Criterion", "Measured", "Tolerance", "Result"});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTabKeyNavigation(false); // Tab goes on to the buttons
    for (int row = 0; row < table->rowCount(); ++row) {
        const Criterion& c = result.criteria[static_cast<size_t>(row)];
        const QStringList cells{QString::fromStdString(c.name), QString::fromStdString(measuredText(c)),
                                QString::fromStdString(toleranceText(c)), QString::fromStdString(verdictText(c))};
        for (int column = 0; column < cells.size(); ++column)
            table->setItem(row, column, new QTableWidgetItem(cells[column]));
        // Whether a criterion is graded is asked first: one that is not gets grey, whatever its
        // passed flag says. Graded ones are green or red.
        const QColor verdict = !c.graded ? QColor(96, 96, 96) : (c.passed ? QColor(0, 128, 0) : QColor(192, 0, 0));
        table->item(row, 3)->setForeground(verdict);
    }
    // Must come before the minimum width is taken, which is the sum of the column widths.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    // Every column and row in view: the table is the debrief's point.
    table->setMinimumWidth(table->horizontalHeader()->length() + 2 * table->frameWidth() + 4);
    // The vertical header is hidden, but its length is still the sum of the row heights. The frame
    // counts twice, for top and bottom, and 4 pixels are to spare.
    table->setMinimumHeight(table->horizontalHeader()->height() + table->verticalHeader()->length()
                            + 2 * table->frameWidth() + 4);
    return table;
}

} // namespace

// Draws the flight into a square of side by side pixels, scaled to take in the ideal line, the
// corridor and the whole flown track.
DebriefPicture debriefPicture(const Grader& grader, const SimulationState& state, int side)
{
    MapSituation situation = mapSituation(state);
    situation.aircraftShown = false;
    // The station, course and wind come from the exercise and replace those of the state, so the
    // picture shows the task as it was set even if the state differs by now.
    situation.selectedStation = grader.exercise().station;
    situation.obsCourse = static_cast<float>(grader.exercise().askedCourse);
    situation.windDirection = grader.exercise().start.windDirection;
    situation.windSpeed = grader.exercise().start.windSpeed;
    const FlightOnMap flight(grader);
    situation.idealPath = flight.idealPath();
    situation.corridor = flight.corridor();

    WorldBounds bounds;
    // A mile of room around the line, the station at its near end and its name, and the corridor.
    const float mile = state.speedScale;
    for (const WorldPoint point : situation.idealPath) {
        // Two opposite corners are enough to take in a square around the point: with a mile of 2
        // units, the point (10, 10) adds (8, 8) and (12, 12).
        bounds.include({point.x - mile, point.y - mile});
        bounds.include({point.x + mile, point.y + mile});
    }
    for (const std::vector<WorldPoint>& outline : situation.corridor)
        for (const WorldPoint point : outline)
            bounds.include(point);
    // The track counts too, so a flight that strayed far from the line makes the scale smaller and
    // does not run off the picture.
    for (const WorldPoint point : flight.track().points)
        bounds.include(point);

    MapViewport viewport;
    viewport.resize(side, side);
    viewport.fit(bounds);
    // The map, the track and later the replay's ring all use this one projection; a different one
    // for any of them would shift it against the others.
    const MapProjection projection = viewport.projection(1);
    Bitmap image(side, side);
    // The map gets an empty trail because the flown track is drawn separately, after the map and
    // so on top of it.
    const TrailPoints noTrail;
    drawMap(image.canvas(), projection, situation, noTrail, 1);
    drawFlownTrack(image.canvas(), projection, flight.track(), 1);
    // A deep copy, so the returned image does not depend on the bitmap, which ends with this
    // function.
    return {image.image().copy(), projection};
}

QImage markedDebriefPicture(const DebriefPicture& picture, WorldPoint moment)
{
    // Painting on this copy detaches it from the original, which stays without a ring. Each moment
    // of a replay is therefore marked on the bare picture, and rings do not pile up.
    QImage marked = picture.image;
    QPainter painter(&marked);
    painter.setPen(QPen(QColor(0, 255, 255), 2));
    // The radius of 8.5 makes a ring 17 pixels across, centred on the moment.
    painter.drawEllipse(QPointF(picture.projection.pixelX(moment.x), picture.projection.pixelY(moment.y)), 8.5, 8.5);
    return marked;
}

DebriefDialog::DebriefDialog(const ExerciseResult& result, const QString& flownBy, const QImage& picture,
                             QWidget* parent)
    : QDialog(parent)
{
    setObjectName("debriefDialog");
    setWindowTitle("Quorvane - Debrief");
    setFont(uiFont(13));
    const QString title = QString::fromStdString(exerciseTitle(result.exercise.kind));
    const QString verdict = QString::fromStdString(verdictLine(result));
    // Without a score the line leaves that part out: "title: verdict" in place of "title: score
    // 91, verdict".
    auto* score = new QLabel(result.score ? QString("%1: score %2, %3").arg(title).arg(*result.score).arg(verdict)
                                          : QString("%1: %2").arg(title, verdict),
                             this);
    score->setObjectName("debriefScore");
    score->setFont(uiFont(15, QFont::Bold));
    auto* pilot = new QLabel(flownBy, this);
    pilot->setObjectName("debriefPilot");
    auto* reason = new QLabel(QString::fromStdString(result.reason), this);
    reason->setObjectName("debriefReason");
    reason->setWordWrap(true);
    auto* task = new QLabel(QString::fromStdString(exerciseTask(result.exercise))
                                + QString("  (start number %1, %2, %3)")
                                      .arg(result.exercise.startNumber)
                                      .arg(QString::fromStdString(exerciseWind(result.exercise)).toLower())
                                      .arg(QString::fromStdString(minutesAndSeconds(result.seconds))),
                            this);
    task->setWordWrap(true);
    auto* standard
        = new QLabel(QString::fromStdString(gradedAgainstText(result.exercise.standard, result.exercise.kind)), this);
    standard->setObjectName("debriefStandard");
    auto* image = new QLabel(this);
    picture_ = image;
    image->setObjectName("debriefPicture");
    image->setPixmap(QPixmap::fromImage(picture));
    image->setAccessibleName(
        "The flown track over the ideal line in magenta and the standard's limits as a shaded band: "
        "light blue inside the band, orange outside it, yellow where nothing judged it; a circle "
        "where established, a cross at the end");

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* again = buttons->addButton("Again", QDialogButtonBox::ActionRole);
    again->setObjectName("debriefAgainButton");
    QPushButton* fresh = buttons->addButton("New", QDialogButtonBox::ActionRole);
    fresh->setObjectName("debriefNewButton");
    QPushButton* replay = buttons->addButton("Replay", QDialogButtonBox::ActionRole);
    replay->setObjectName("debriefReplayButton");
    // Replay leaves the dialog open, unlike Again and New, so showPicture can go on marking the
    // moments in it.
    connect(replay, &QPushButton::clicked, this, &DebriefDialog::replayChosen);
    QPushButton* close = buttons->addButton("Close", QDialogButtonBox::RejectRole);
    close->setObjectName("debriefCloseButton");
    close->setDefault(true);
    // Accepted first and emitted after, so the dialog is already hidden when the next exercise is
    // set up. New keeps the same order.
    connect(again, &QPushButton::clicked, this, [this] {
        accept();
        emit againChosen();
    });
    connect(fresh, &QPushButton::clicked, this, [this] {
        accept();
        emit newChosen();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* columns = new QHBoxLayout;
    columns->addWidget(image, 0, Qt::AlignTop);
    columns->addWidget(criteriaTable(result, this), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(score);
    layout->addWidget(pilot);
    layout->addWidget(reason);
    layout->addWidget(task);
    layout->addWidget(standard);
    layout->addLayout(columns);
    layout->addWidget(buttons);
    // The width is fixed, and the height leaves 160 pixels for the lines and buttons around the
    // picture: a picture 360 high gives 900 by 520.
    resize(900, picture.height() + 160);
}

void DebriefDialog::setNextCaption(const QString& caption)
{
    // Finds the button by its object name, so the name given in the constructor must stay the same
    // as this one; findChild gives null for a name it does not find.
    findChild<QPushButton*>("debriefNewButton")->setText(caption);
}

void DebriefDialog::showPicture(const QImage& picture) { picture_->setPixmap(QPixmap::fromImage(picture)); }
