#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "flightKeeper.h"
#include "flightSender.h"
#include "lessonRuns.h"
#include "lessonSession.h"
#include "mapProjection.h"
#include "replayController.h"
#include "trainerFiles.h"
#include "trainingSession.h"

class DebriefDialog;
class ExercisePanel;
class LogbookWindow;
class MapWindow;
class QWidget;
class TrainerMenus;
class TrainerSettings;
class TrainingHost;
class WhereAmIDialog;

// The logbook opened on a thread of its own, so that its checks, which grow with the flights it
// holds, go on while the windows are built rather than before them.
std::future<FlightKeeper> openLogbookMeanwhile(const std::filesystem::path& path);

// The set exercises and the "where am I?" drills: the Training menu's choices, the pilot, the
// brief, the exercise panel, the debrief, the logbook and the drill's window over one training
// session, reaching the simulation, the VOR's switch, the world view and the map through the main
// window. Every flight is recorded as it is flown and kept in the logbook the moment it ends; with
// a school's server, a sender sends a copy of it there in the background.
class TrainingController : public QObject {
public:
    // The training windows open over the main window.
    // The pilot and the logbook's location are kept with the settings; the files' school's server
    // stands for this run over the settings' choice.
    // The course is read from its folder when the Course window opens. The logbook is the one
    // being opened meanwhile (openLogbookMeanwhile), taken when first needed.
    TrainingController(TrainingHost& host, TrainerMenus& menus, QWidget& window, const TrainerFiles& files,
                       TrainerSettings& settings, std::future<FlightKeeper> logbookOpening);

    // Waits for the logbook's opening to end, says why it cannot be written if it cannot, and
    // starts sending to the school's server; once, before anything reads or writes the logbook.
    void takeLogbook() { keeper(); }

    // Grades the tick of a running exercise, in which the selected station's identifier may have
    // been heard in full; the debrief once it ends.
    void observeExercise(bool identHeard);
    // Ends a running exercise, saying why; its result, when one ran.
    std::optional<ExerciseResult> abandonExercise(const std::string& why);
    // A map first opened while an exercise runs follows it from then on.
    void showOnNewMap(MapWindow& map);
    // None before the first exercise.
    const QWidget* exercisePanel() const;
    // Whether a replay shows a logged flight; the simulation then stands still.
    bool replaying() const { return replay_.replaying(); }
    void advanceReplay(uint32_t nowMs);
    // A running exercise is abandoned and kept; what the logbook could not take is said. The
    // sending ends: what waits is sent at the next start.
    void close();
    // A lesson file, read whole; what is wrong with it is said, and nothing of it starts.
    void openLesson(const std::filesystem::path& path);
    // Its steps in order, each with its brief and debrief, then its summary; another exercise
    // started meanwhile leaves it.
    void startLesson(Lesson lesson);

private:
    // The logbook's keeper, taken from its opening at the first call.
    FlightKeeper& keeper();
    void connectMenus(TrainerMenus& menus);
    // Why, when the trainer chose it.
    void chooseExercise(ExerciseKind kind, const QString& chosenBecause = {});
    // The exercise the pilot's flights show weakest.
    void choosePractiseNext();
    // Over the stations as they stand, graded against the chosen standard.
    Exercise exerciseFor(ExerciseKind kind, uint32_t startNumber) const;
    void chooseStartNumber();
    void briefAgain(const Exercise& exercise);
    void briefExercise(const Exercise& exercise, const QString& chosenBecause = {});
    void beginExercise(const Exercise& exercise);
    // A running exercise abandoned, the drills' window closed.
    void leaveOtherTraining();
    // The ADF exercise flies with the VOR off.
    void switchVorForExercise(const Exercise& exercise);
    void showExerciseBegun();
    void chooseLessonFile();
    // The situation now as a step of a new or existing lesson file.
    void saveLessonStep();
    void addLessonStep(const std::filesystem::path& path, const LessonStep& step);
    void showCourse();
    // The pilot's runs through lessons, the run's flights the logbook has not taken among them.
    std::vector<LessonRun> pilotsLessonRuns();
    void briefLessonStep();
    void leaveLesson();
    void showLessonSummary();
    void connectLessonDebrief(DebriefDialog& debrief, int step);
    // As it ended, with its pilot, start, record and lesson.
    FinishedFlight finishedFlight(const ExerciseResult& result) const;
    void offerExerciseFrom(const Exercise& exercise, const FlightRecord& flownSoFar);
    // Into the logbook, or kept until it can take it.
    void keepFlight(const ExerciseResult& result);
    void showDebrief(const FinishedFlight& flight, const QImage& picture);
    // Asks first when an exercise is being flown, which the replay abandons.
    void startReplay(const FinishedFlight& flight, DebriefDialog* debrief);
    // Made when first needed.
    ExercisePanel& shownExercisePanel();
    // Of the exercise that ended last, drawn from its grader.
    void showFlownDebrief(const ExerciseResult& result);
    // Drawn from the flight's record.
    void showLoggedDebrief(const FinishedFlight& flight);
    void choosePilot();
    void setPilot(const QString& pilot);
    // One message over the main window, which the trainer does not wait for.
    void say(const QString& message);
    // ... of a lesson, a course or a lesson file.
    void sayOfLesson(const QString& message);
    // Puts back what the exercise changed: the VOR's switch, the menu, the map's line.
    void leaveExercise();
    void refreshLogbook();
    void showLogbook();
    void chooseLogbookLocation();
    // Each flight kept from now on waits for this server, and a new sender sends what waits; none
    // keeps them on this computer alone.
    void sendTo(const std::optional<SchoolServer>& server);
    void showSending(const SendingState& sending);
    // "Where am I?": a drill at a random place at rest with the world view blanked and the map
    // answering; the answer revealed with the view put back; ten drills, then the summary.
    void askDrill();
    void answerOnMap();
    void answerDrill(WorldPoint answer);
    void endDrills();

    TrainingHost& host_;
    TrainerMenus& menus_;
    QWidget& window_;
    TrainerSettings& settings_;
    QString pilot_;
    Standard standard_;
    TrainingSession session_;
    std::future<FlightKeeper> logbookOpening_;
    std::optional<FlightKeeper> keeper_;        // once taken from its opening
    std::optional<SchoolServer> serverAtStart_; // sent to once the logbook is taken
    FlightRecorder recorder_;                   // the running exercise's
    std::chrono::sys_seconds startedUtc_{};     // the running exercise's
    ExercisePanel* exercisePanel_ = nullptr;    // made when the first exercise starts
    LogbookWindow* logbookWindow_ = nullptr;
    std::filesystem::path courseFolder_;
    ReplayController replay_;
    std::optional<bool> vorOnBeforeExercise_; // the ADF exercise switches the VOR off
    std::optional<LessonSession> lesson_;
    std::optional<FlightLesson> flyingLesson_; // the running exercise's, when it is a lesson's step
    WhereAmIDialog* whereAmI_ = nullptr;
    MarkedView viewBeforeDrill_;         // while a drill waits for its answer
    std::optional<SchoolServer> server_; // where the flights are sent besides the logbook
    int senderNumber_ = 0;               // the sender's, so that a replaced one's last words go unheard
    // Replaced senders, each ending on a thread of its own: a pass under way may wait on the network.
    std::vector<std::jthread> endingSenders_;
    // Last: it ends, and says nothing more, before anything it reports to goes.
    std::unique_ptr<FlightSender> sender_;
};
