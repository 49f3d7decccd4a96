/*
 * Builds each picture of the map from the simulation's state and from what the window keeps
 * itself: an exercise or a replayed flight, an answer, the pointer's place. The setters for an
 * exercise, answer mode and an answer store their value and redraw through showSituation, while a
 * replayed flight waits for the next call. The view's mouse signals go out again as the window's
 * own or update the status line. The free functions turn state into map data, readout texts and
 * window places.
 */
#include "mapWindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "angles.h"
#include "courseElements.h"
#include "mapView.h"
#include "morseCode.h"
#include "navigation.h"
#include "screenPlacement.h"
#include "stationIdents.h"
#include "steadyLabel.h"
#include "uiFonts.h"

namespace {

constexpr QSize firstSize{480, 480};
constexpr QSize smallestSize{240, 180}; // cut to on a small screen, rather than cover the main window's instruments
constexpr std::array mapSides{Side::Right, Side::Left, Side::Below, Side::Above, Side::OverView};

// Short enough to be read whole beside the DME readout at the first size.
const QString pointerHint = "Wheel: zoom, right drag: pan, drag the aircraft";

// Whole degrees as a pilot reads them: 001 to 360.
QString compassText(float degrees)
{
    // Rounding comes first, so 359.6 goes on as 360. The QDR arrives as bearing + 180 without
    // wrapping, so a bearing of 270 passes 450, and bringing it into range is left to
    // compassDigits.
    return QString::fromStdString(compassDigits(static_cast<int>(std::lround(degrees)))) + "\u00b0";
}

} // namespace

MapSituation mapSituation(const SimulationState& state)
{
    // The loop below indexes the map's station array by the simulation's station numbers, so a
    // difference between the two counts must stop the build.
    static_assert(mapStationCount == stationCount);
    MapSituation situation;
    situation.aircraft = {state.aircraftX, state.aircraftY};
    situation.heading = state.heading;
    // The state numbers its stations from 1, the map's array from 0.
    for (int station = 1; station <= stationCount; ++station)
        situation.stations[static_cast<size_t>(station - 1)] = {state.station(station).x, state.station(station).y};
    situation.selectedStation = state.stationIndex;
    situation.obsCourse = state.obsCourse;
    situation.windDirection = state.windDirection;
    situation.windSpeed = state.windSpeed;
    situation.speedScale = state.speedScale;
    return situation;
}

QString pointerReadout(WorldPoint point, const SimulationState& state)
{
    const StationGeometry geometry = stationGeometry(point.x, point.y, state.selectedStation());
    // World distances grow with speedScale, so dividing by it gives the miles shown: a distance of
    // 10 at a scale of 2 reads 5.0 NM.
    return QString("%1:  QDM %2   QDR %3   %4 NM")
        .arg(QString::fromStdString(stationName(state.stationIndex)), compassText(geometry.bearing),
             compassText(geometry.bearing + 180), QString::number(geometry.distance / state.speedScale, 'f', 1));
}

QString dmeReadout(const SimulationState& state, const DmeRate& dmeRate)
{
    // The sign tells closing from opening and is dropped here, so 120 knots towards or away from
    // the station both read 120.
    const auto knots = static_cast<int>(std::lround(std::fabs(dmeRate.closingKnots())));
    const int seconds = static_cast<int>(std::lround(dmeRate.secondsToStation()));
    return QString("DME %1 NM   GS %2 kt   %3")
        .arg(QString::number(state.stationDistance / state.speedScale, 'f', 1), QString::number(knots),
             QString::fromStdString(timeToStationText(seconds)));
}

MapWindow::MapWindow(const SimulationState& state, const DmeRate& dmeRate, const TrailPoints& trail, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , state_(state)
    , dmeRate_(dmeRate)
{
    setObjectName("mapWindow");
    setWindowTitle("Quorvane - Map");
    setFont(uiFont(13));

    followCheck_ = new QCheckBox("Follow aircraft", this);
    followCheck_->setObjectName("followCheck");
    fitButton_ = new QPushButton("Fit", this);
    fitButton_->setObjectName("fitButton");
    fitButton_->setAccessibleName("Fit the map to the grid, the stations and the track");
    view_ = new MapView(trail, this);
    view_->setObjectName("mapView");
    view_->setAccessibleName("Map");
    statusLine_ = new QLabel(pointerHint, this);
    statusLine_->setObjectName("mapStatus");
    statusLine_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusLine_->setMinimumWidth(1); // a long readout is cut, never widens the window
    dmeStatus_ = new SteadyLabel("dmeStatus", this);
    dmeStatus_->label().setFrameStyle(QFrame::Panel | QFrame::Sunken);
    dmeStatus_->label().setAccessibleName("DME");

    auto* tools = new QHBoxLayout;
    tools->setContentsMargins(0, 0, 0, 0);
    tools->addWidget(followCheck_);
    tools->addWidget(fitButton_);
    tools->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addLayout(tools);
    layout->addWidget(view_, 1);
    auto* status = new QHBoxLayout;
    status->setContentsMargins(0, 0, 0, 0);
    status->addWidget(statusLine_, 1);
    status->addWidget(dmeStatus_);
    layout->addLayout(status);
    resize(firstSize);

    connect(followCheck_, &QCheckBox::toggled, view_, &MapView::setFollowing);
    connect(fitButton_, &QPushButton::clicked, view_, &MapView::fitContents);
    // Following is ended through the check box, whose toggled signal then reaches the view, so the
    // two cannot disagree. The view reports every move of a drag, but an unticked box sends
    // nothing more.
    connect(view_, &MapView::mapDragged, this, [this] { followCheck_->setChecked(false); });
    connect(view_, &MapView::aircraftCarried, this, &MapWindow::aircraftCarried);
    connect(view_, &MapView::aircraftDropped, this, &MapWindow::aircraftDropped);
    connect(view_, &MapView::pointerMoved, this, &MapWindow::showPointer);
    connect(view_, &MapView::answered, this, &MapWindow::answered);
}

// Read only at the first showing; a call after that does not move the window.
void MapWindow::placeAt(const QRect& place) { keptPlace_ = place; }

// An answer already kept stays when the mode changes; showAnswer with none clears it.
void MapWindow::setAnswerMode(bool answering)
{
    answering_ = answering;
    view_->setAnswering(answering);
    // Following would show where the aircraft is.
    if (answering)
        followCheck_->setChecked(false);
    // Leaving answer mode frees the box again but does not tick it, so following has to be turned
    // on anew.
    followCheck_->setEnabled(!answering);
    showSituation();
}

void MapWindow::showAnswer(std::optional<WorldPoint> answer)
{
    answer_ = answer;
    showSituation();
}

void MapWindow::followExercise(const Grader* grader)
{
    exercise_ = grader;
    // followed_ holds a value exactly while exercise_ is set, and showSituation relies on that
    // when it dereferences it. It is built anew for each grader because it copies the corridor
    // only at construction.
    followed_.reset();
    if (grader != nullptr)
        followed_.emplace(*grader);
    showSituation();
}

void MapWindow::keepReplayedFlight(std::vector<WorldPoint> idealPath, std::vector<std::vector<WorldPoint>> corridor,
                                   std::optional<FlownTrack> track)
{
    // These are kept even while an exercise is followed, but showSituation draws them only when
    // there is none. Empty paths and no track take the replayed flight off the map again.
    idealPath_ = std::move(idealPath);
    corridor_ = std::move(corridor);
    flownTrack_ = std::move(track);
}

void MapWindow::showSituation()
{
    // Built whole at each call rather than patched; the view compares it with the last one and
    // skips the drawing when neither it nor the trail has changed.
    MapSituation situation = mapSituation(state_);
    if (exercise_ != nullptr) {
        followed_->update(*exercise_);
        situation.idealPath = followed_->idealPath();
        situation.corridor = followed_->corridor();
        situation.flownTrack = followed_->track();
    } else {
        situation.idealPath = idealPath_;
        situation.corridor = corridor_;
        situation.flownTrack = flownTrack_;
    }
    for (int station = 1; station <= stationCount; ++station)
        situation.identLabels[static_cast<size_t>(station - 1)] = identLabel(stationIdent(state_, station));
    situation.identToneOn = identToneOn_;
    // A screen reader's user reads the ident that is keyed.
    const QString name
        = QString("Map: %1, %2")
              .arg(QString::fromStdString(stationName(state_.stationIndex)),
                   QString::fromStdString(situation.identLabels[static_cast<size_t>(state_.stationIndex - 1)]));
    // This runs at every tick while the window is shown, so the name is set only when it differs,
    // which spares assistive software repeated notices of a change.
    if (view_->accessibleName() != name)
        view_->setAccessibleName(name);
    situation.answer = answer_;
    situation.aircraftShown = !answering_;
    situation.trackShown = !answering_;
    view_->showSituation(situation);
    // The readout depends on the selected station and the scale as well as on the pointer, so it
    // is refreshed even when the mouse rests. With no pointer, the hint set by showPointer stays.
    if (pointer_)
        statusLine_->setText(pointerReadout(*pointer_, state_));
    dmeStatus_->setText(dmeReadout(state_, dmeRate_));
}

void MapWindow::showPointer(std::optional<WorldPoint> point)
{
    pointer_ = point;
    statusLine_->setText(point ? pointerReadout(*point, state_) : pointerHint);
}

void MapWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first showing places and fits the map; later ones leave the window and the zoom as
    // the user had them.
    if (!placed_) {
        placed_ = true;
        if (keptPlace_)
            putWindowAt(*this, *keptPlace_);
        else
            placeBesideParent();
        // The view must have the stations and the aircraft before fitContents, which measures its
        // bounds from the situation last shown.
        showSituation();
        view_->fitContents();
    }
    emit shownChanged(true);
}

void MapWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit shownChanged(false);
}

MapPlaces mapPlaces(const MainWindowRows& main, QSize wanted, QSize smallest, const QRect& screen,
                    std::span<const QRect> taken)
{
    const QRect& frame = main.frame;
    // Only widths are compared here: whether the wanted width and the gap fit on the right or on
    // the left of the main window as it stands.
    const bool besideWhole = frame.right() + windowGap + wanted.width() <= screen.right()
        || frame.left() - windowGap - wanted.width() >= screen.left();
    // Example with a gap of 8: on a screen 1920 wide from 0, a frame 1200 wide at 400 and a map
    // 480 wide give 1600 + 8 + 480 - 1920 = 168. The frame moves to 232, and the map then ends
    // exactly at the screen's right edge.
    const int overRight = frame.right() + 1 + windowGap + wanted.width() - (screen.right() + 1);
    MainWindowRows moved = main;
    // The main window stays put if the map is too tall for the screen anyway, or if the shift
    // would push its left edge off the screen.
    if (!besideWhole && wanted.height() <= screen.height() && frame.left() - overRight >= screen.left())
        moved.frame.translate(-overRight, 0);
    return {moved.frame.topLeft(), placeByMainWindow(moved, wanted, smallest, screen, mapSides, taken)};
}

void MapWindow::placeBesideParent()
{
    const std::optional<PlacementScene> scene = placementScene(*this);
    if (!scene)
        return;
    // Places are worked out for whole frames, so the frame's extra size is added to both sizes;
    // setGeometry wants the window without its frame, hence windowInside.
    const MapPlaces places = mapPlaces(scene->main, size() + scene->frameExtra, smallestSize + scene->frameExtra,
                                       scene->screen, scene->taken);
    parentWidget()->move(places.main);
    setGeometry(scene->windowInside(places.map));
}
