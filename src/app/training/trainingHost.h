#pragma once

#include <optional>

#include "exercises.h"
#include "flightRecord.h"
#include "simulation.h"

class MapWindow;

// What the training windows need of the main window, which owns the simulation, the instruments,
// the world view and the map.
class TrainingHost {
public:
    virtual Simulation& simulation() = 0;
    // The exercise's start set through the operations a random start uses, each control following.
    virtual void placeAtExerciseStart(const Exercise& exercise) = 0;
    // A random start at rest in calm air, as the menu's.
    virtual void startCalmRandomPosition() = 0;
    // What the instrument panel shows, for the flight's record.
    virtual InstrumentSwitches instrumentSwitches() const = 0;
    virtual bool vorOn() const = 0;
    virtual void setVorOn(bool on) = 0;
    virtual MarkedView markedView() const = 0;
    virtual void showView(const MarkedView& view) = 0;
    // A replay: the simulation stands still while the window shows each recorded moment it is
    // given; its end puts back what the trainer was, or flies on from a moment of the record with
    // the aircraft, wind, OBS, station and switches as they were.
    virtual void beginReplay() = 0;
    virtual void showReplayed(const RecordedTick& moment) = 0;
    virtual void endReplay(const std::optional<RecordedTick>& flyFrom) = 0;
    // The map once it was made, else none.
    virtual MapWindow* mapWindow() = 0;
    // The map shown, made first when it never was.
    virtual MapWindow& openMap() = 0;

protected:
    ~TrainingHost() = default;
};
