#pragma once

#include <QWidget>
#include <optional>

#include "dmeRate.h"
#include "flightOnMap.h"
#include "mapDrawing.h"
#include "mapProjection.h"
#include "screenPlacement.h"
#include "simulationState.h"
#include "trailPoints.h"

class MapView;
class QCheckBox;
class QLabel;
class QPushButton;
class SteadyLabel;

// The map's own window: "Follow aircraft" and "Fit" above the map, and a status line under it
// that reads the pointer's bearing and distance to the selected station. Resizable and modeless;
// closing it only hides it. A drag of the aircraft is reported; the receiver moves it.
class MapWindow : public QWidget {
    Q_OBJECT

public:
    MapWindow(const SimulationState& state, const DmeRate& dmeRate, const TrailPoints& trail, QWidget* parent);

    // Where it stands at its first showing, instead of beside the main window: where it stood at
    // the end of an earlier run (see windowPlace).
    void placeAt(const QRect& place);
    // The map redrawn from the simulation; the tick calls it while the window is shown.
    void showSituation();
    // Whether a tone of the selected station's identifier sounds, for the next showing.
    void showIdentTone(bool on) { identToneOn_ = on; }
    // A set exercise followed while it runs, drawn from its grader at every showing: the line to
    // fly, its corridor and the track flown in place of the trail; none ends it. The grader must
    // outlive the following.
    void followExercise(const Grader* grader);
    // A replayed flight's line to fly, its corridor and its track in place of the trail, while
    // one is replayed; drawn with the frame the replay shows next.
    void keepReplayedFlight(std::vector<WorldPoint> idealPath, std::vector<std::vector<WorldPoint>> corridor,
                            std::optional<FlownTrack> track);
    // "Where am I?": while answering, neither aircraft nor track, and a left click answers; the
    // answer then shown with its radial.
    void setAnswerMode(bool answering);
    void showAnswer(std::optional<WorldPoint> answer);
    const std::optional<WorldPoint>& answer() const { return answer_; }

signals:
    void answered(WorldPoint point);
    // The aircraft carried to a world point, then dropped.
    void aircraftCarried(WorldPoint point);
    void aircraftDropped();
    // Whenever the window is shown or hidden.
    void shownChanged(bool shown);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void placeBesideParent();
    void showPointer(std::optional<WorldPoint> point);

    const SimulationState& state_;
    const DmeRate& dmeRate_;
    MapView* view_ = nullptr;
    QCheckBox* followCheck_ = nullptr;
    QPushButton* fitButton_ = nullptr;
    QLabel* statusLine_ = nullptr;
    SteadyLabel* dmeStatus_ = nullptr;
    std::optional<WorldPoint> pointer_; // the world point under the pointer, while it is on the map
    const Grader* exercise_ = nullptr;
    std::optional<FlightOnMap> followed_; // the exercise's, kept up at every showing
    std::vector<WorldPoint> idealPath_;
    std::vector<std::vector<WorldPoint>> corridor_;
    std::optional<FlownTrack> flownTrack_;
    std::optional<WorldPoint> answer_;
    bool identToneOn_ = false;
    bool answering_ = false;
    bool placed_ = false;            // beside the main window, at its first showing
    std::optional<QRect> keptPlace_; // where it goes then instead
};

// What the map shows of the simulation's state.
MapSituation mapSituation(const SimulationState& state);

// Where the main window (its frame's top-left corner) and the map's frame go: beside the main
// window where the screen has room, else with the main window moved left just enough for the map on
// its right where the screen is wide enough for both, else by the main window as placeByMainWindow
// places it, clear of the other windows taken, as small as the smallest size where it must be.
struct MapPlaces {
    QPoint main;
    QRect map;
};
MapPlaces mapPlaces(const MainWindowRows& main, QSize wanted, QSize smallest, const QRect& screen,
                    std::span<const QRect> taken = {});

// The status line for a point of the world: its bearing to the selected station (QDM), the radial
// it lies on (QDR) and its distance.
QString pointerReadout(WorldPoint point, const SimulationState& state);

// The DME's distance to the selected station, the groundspeed it measures and the time to the
// station while closing.
QString dmeReadout(const SimulationState& state, const DmeRate& dmeRate);
