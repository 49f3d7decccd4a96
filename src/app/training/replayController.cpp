/*
 * Plays a logged flight back through the trainer. replay() builds a FlightReplay from the record;
 * after that the frame's advance() and the replay window's signals move it, and show() passes the
 * new moment to the map, the host, the exercise panel, the window and the debrief's picture.
 * replay_ tells whether a replay runs: replay() fills it and finish(), the way out shared by end()
 * and flyFrom(), empties it. The window is hidden between replays and keeps its connections.
 */
#include "replayController.h"

#include <QMessageBox>

#include "debriefDialog.h"
#include "exercisePanel.h"
#include "logbookWindow.h"
#include "mapWindow.h"
#include "recordedFlight.h"
#include "replayWindow.h"
#include "trainingHost.h"

namespace {

QString flightTitle(const FinishedFlight& flight)
{
    return QString("%1, %2, %3")
        .arg(QString::fromStdString(exerciseTitle(flight.result.exercise.kind)), QString::fromStdString(flight.pilot),
             localTimeText(flight.startUtc));
}

} // namespace

ReplayController::ReplayController(TrainingHost& host, QWidget& window, std::function<ExercisePanel&()> exercisePanel,
                                   FlyExerciseFrom flyExerciseFrom)
    : host_(host)
    , window_(window)
    , exercisePanel_(std::move(exercisePanel))
    , flyExerciseFrom_(std::move(flyExerciseFrom))
{
}

ReplayController::~ReplayController() = default;

void ReplayController::replay(const FinishedFlight& flight, DebriefDialog* debrief)
{
    // Made before end() below, so that a record that cannot be played leaves a replay already
    // running as it is.
    std::unique_ptr<FlightReplay> replay = FlightReplay::make(flight.result.exercise, flight.record);
    if (replay == nullptr) {
        QMessageBox::warning(&window_, "Quorvane - Replay",
                             QString("The flight %1 has no record to play back.").arg(flightTitle(flight)));
        return;
    }
    end();
    replay_ = std::move(replay);
    onMap_.emplace(replay_->grader());
    debriefPicture_.reset();
    // The whole flight is graded once for its picture, and show() then sets just the marker on it.
    // The dereference and ticks.back() need a record with ticks; one that make() refused has
    // returned above.
    if (debrief != nullptr)
        debriefPicture_ = debriefPicture(*regradeFlight(flight.result.exercise, flight.record),
                                         recordedState(flight.record.ticks.back()), debriefPictureSide);
    debrief_ = debrief;
    // No frame is timed yet: advance() counts zero seconds for the first one, however old lastMs_
    // is.
    started_ = false;
    host_.beginReplay();
    if (replayWindow_ == nullptr) {
        replayWindow_ = new ReplayWindow(&window_, FlightReplay::speeds);
        replayWindow_->placeByMainWindow();
        connectWindow();
    }
    replayWindow_->showFlight(flightTitle(flight), replay_->duration(), true);
    replayWindow_->showSpeed(replay_->speed());
    replayWindow_->showPlaying(false);
    replayWindow_->show();
    replayWindow_->raise();
    exercisePanel_().showPilot(QString::fromStdString(flight.pilot));
    exercisePanel_().show();
    show();
}

// Called once, when the window is made. Connecting again at a later replay would run the slots
// twice, and one press of Play would start and pause at once.
void ReplayController::connectWindow()
{
    connect(replayWindow_, &ReplayWindow::playToggled, this, [this] {
        if (replay_->playing())
            replay_->pause();
        else
            replay_->play();
        replayWindow_->showPlaying(replay_->playing());
    });
    connect(replayWindow_, &ReplayWindow::speedChosen, this, [this](int speed) {
        replay_->setSpeed(speed);
        replayWindow_->showSpeed(replay_->speed());
    });
    // Makes a slot of a move: scrubbed(12.3) seeks to 12.3 s and then shows that moment. With no
    // replay running the slot does nothing.
    const auto moved = [this](auto move) {
        return [this, move](auto... value) {
            if (!replay_)
                return;
            move(*replay_, value...);
            show();
        };
    };
    connect(replayWindow_, &ReplayWindow::scrubbed, this,
            moved([](FlightReplay& replay, double seconds) { replay.seek(seconds); }));
    connect(replayWindow_, &ReplayWindow::stepped, this,
            moved([](FlightReplay& replay, int seconds) { replay.step(seconds); }));
    connect(replayWindow_, &ReplayWindow::startChosen, this, moved([](FlightReplay& replay) { replay.seek(0); }));
    connect(replayWindow_, &ReplayWindow::endChosen, this,
            moved([](FlightReplay& replay) { replay.seek(replay.duration()); }));
    connect(replayWindow_, &ReplayWindow::flyFromHereChosen, this,
            [this] { flyFrom(replay_->record().ticks[replay_->tick()]); });
    connect(replayWindow_, &ReplayWindow::flyExerciseFromHereChosen, this, [this] {
        const std::vector<RecordedTick>& ticks = replay_->record().ticks;
        // Paused, not ended, so that the replay is still there if the offer is turned down. The
        // ticks handed on include the one shown: at tick 5 the range stops before index 6, giving
        // ticks 0 to 5.
        replay_->pause();
        replayWindow_->showPlaying(false);
        flyExerciseFrom_(
            replay_->exercise(),
            FlightRecord{{ticks.begin(), ticks.begin() + static_cast<std::ptrdiff_t>(replay_->tick()) + 1}});
    });
    connect(replayWindow_, &ReplayWindow::closed, this, &ReplayController::end);
}

void ReplayController::advance(uint32_t nowMs)
{
    if (!replay_)
        return;
    // The unsigned difference stays right when the counter wraps: from 4294967290 to 10 it is 16
    // ms, 0.016 s.
    const double wallSeconds = started_ ? static_cast<uint32_t>(nowMs - lastMs_) / 1000.0 : 0;
    started_ = true;
    lastMs_ = nowMs;
    const bool wasPlaying = replay_->playing();
    if (replay_->advance(wallSeconds))
        show();
    // The replay can stop itself inside advance(), without a press of the button, so the caption
    // follows here.
    if (wasPlaying && !replay_->playing())
        replayWindow_->showPlaying(false);
}

// The map takes the flight first, so that the frame drawn shows it with the moment.
void ReplayController::show()
{
    const RecordedTick& moment = replay_->record().ticks[replay_->tick()];
    const Grader& grader = replay_->grader();
    onMap_->update(grader);
    // The grader's track up to the moment, with the moment marked.
    FlownTrack track = onMap_->track();
    track.marked = WorldPoint{moment.aircraftX, moment.aircraftY};
    if (MapWindow* map = host_.mapWindow())
        map->keepReplayedFlight(onMap_->idealPath(), onMap_->corridor(), track);
    host_.showReplayed(moment);
    exercisePanel_().showExercise(grader);
    replayWindow_->showMoment(replay_->moment(), QString::fromStdString(grader.liveStatus().phase));
    if (debrief_ != nullptr && debriefPicture_)
        debrief_->showPicture(markedDebriefPicture(*debriefPicture_, *track.marked));
}

void ReplayController::end() { finish(std::nullopt); }

// The moment may lie in the replay's own record. The optional made for finish() holds a copy,
// which outlasts replay_.reset().
void ReplayController::flyFrom(const RecordedTick& moment) { finish(moment); }

void ReplayController::finish(const std::optional<RecordedTick>& flyFrom)
{
    if (!replay_)
        return;
    // Emptied before the host is told, so that replaying() is already false while endReplay()
    // runs.
    replay_.reset();
    onMap_.reset();
    if (MapWindow* map = host_.mapWindow())
        map->keepReplayedFlight({}, {}, std::nullopt);
    host_.endReplay(flyFrom);
    exercisePanel_().hide();
    replayWindow_->hide();
}
