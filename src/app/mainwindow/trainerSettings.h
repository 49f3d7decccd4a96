#pragma once

#include <QRect>
#include <QSettings>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "panelFaces.h"
#include "schoolServer.h"
#include "simulationState.h"
#include "standards.h"

class QWidget;

// The set-up a user leaves and finds again at the next start; each value as the trainer starts
// where none was kept.
struct TrainerSetUp {
    CourseFace courseFace = CourseFace::Vor;
    BearingFace bearingFace = BearingFace::Adf;
    bool mapOpen = false;
    bool stationIdent = false;
    // Where the windows stood (see windowPlace), already on one of today's screens.
    std::optional<QRect> mainWindowPlace;
    std::optional<QRect> mapPlace;
    std::array<PositionMemory, positionMemoryCount> memories{};
    int16_t savedSpeed = 0; // knots
    QString pilot;          // empty before one was chosen
    Standard standard = Standard::Trainer;
    // Where the logbook's copies go besides this computer; none keeps them here alone.
    std::optional<SchoolServer> schoolServer;
};

// The set-up kept in the settings file, read once when made and written at each change, so that
// a crash loses at most where a window was moved to. Each value is read on its own: one out of
// range or of the wrong kind leaves its default. A file that cannot be read is never written
// over; that, or the first write that fails, is said once, in a message over the window given.
class TrainerSettings {
public:
    TrainerSettings(const QString& path, QWidget& messageParent);

    const TrainerSetUp& setUp() const { return setUp_; }
    // Why the file goes unused, if it cannot be read; said when the window is there to say it over.
    void sayIfUnreadable();

    void keepCourseFace(CourseFace face);
    void keepBearingFace(BearingFace face);
    void keepMapOpen(bool open);
    void keepStationIdent(bool on);
    void keepMainWindowPlace(const QRect& place);
    void keepMapPlace(const QRect& place);
    void keepMemory(int number, const PositionMemory& memory);
    void keepSavedSpeed(int16_t knots);
    void keepPilot(const QString& pilot);
    void keepStandard(Standard standard);
    void keepSchoolServer(const std::optional<SchoolServer>& server);

private:
    using Values = std::vector<std::pair<QString, QString>>;
    void readSetUp();
    // Only the values that differ from the file's are written; none, and nothing is written.
    void store(const Values& values);
    void say(const QString& text);

    QSettings settings_;
    QWidget& messageParent_;
    TrainerSetUp setUp_;
    bool unreadable_ = false;
    bool said_ = false;
};
