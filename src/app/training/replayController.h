#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "debriefDialog.h"
#include "flightKeeper.h"
#include "flightOnMap.h"
#include "flightReplay.h"

class ExercisePanel;
class ReplayWindow;
class TrainingHost;
class QWidget;

// A logged flight played back on the trainer's own instruments, world view and map, and in the
// exercise panel, from its record alone, with the replay window to play, scrub and step it; its
// end puts the trainer back as it was, or flies on from the moment shown.
class ReplayController : public QObject {
public:
    // Asked to fly the exercise on from a moment: the flight recorded up to it.
    using FlyExerciseFrom = std::function<void(const Exercise& exercise, const FlightRecord& flownSoFar)>;

    // The panel is the training's, made when first asked for.
    ReplayController(TrainingHost& host, QWidget& window, std::function<ExercisePanel&()> exercisePanel,
                     FlyExerciseFrom flyExerciseFrom);
    ~ReplayController() override;

    bool replaying() const { return replay_ != nullptr; }
    // From its start, paused; the debrief it was asked from, if any, marks the moment on its
    // picture. A record that cannot be played is said and nothing changes.
    void replay(const FinishedFlight& flight, DebriefDialog* debrief);
    // One frame: the wall time since the last one played at the replay's speed.
    void advance(uint32_t nowMs);
    // Ends a running replay, the trainer as it was.
    void end();
    // Ends it, flying on from the moment.
    void flyFrom(const RecordedTick& moment);

private:
    void connectWindow();
    void show();
    void finish(const std::optional<RecordedTick>& flyFrom);

    TrainingHost& host_;
    QWidget& window_;
    std::function<ExercisePanel&()> exercisePanel_;
    FlyExerciseFrom flyExerciseFrom_;
    std::unique_ptr<FlightReplay> replay_;
    std::optional<DebriefPicture> debriefPicture_; // of the whole flight, for its debrief's marker
    std::optional<FlightOnMap> onMap_;             // up to the moment shown
    ReplayWindow* replayWindow_ = nullptr;         // made when the first replay starts
    QPointer<DebriefDialog> debrief_;
    uint32_t lastMs_ = 0;
    bool started_ = false; // the first frame takes the counter as it stands
};
