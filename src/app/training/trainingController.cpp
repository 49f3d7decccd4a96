/*
 * Joins the Training menu, the exercise session, the replay, lessons, drills and the logbook. An
 * exercise passes from a brief to beginExercise(), is graded and recorded frame by frame in
 * observeExercise(), and on ending goes through keepFlight(), leaveExercise() and a debrief.
 * Starting one first ends whatever else runs, and the flight ended is kept from the shared
 * recorder_, startedUtc_ and flyingLesson_, so these change after that. Briefs open without
 * blocking, so their slots run later. The logbook is reached through keeper(), which waits for its
 * opening at the first call.
 */
#include "trainingController.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QUuid>

#include "courseWindow.h"
#include "debriefDialog.h"
#include "exerciseBrief.h"
#include "exercisePanel.h"
#include "lessonFile.h"
#include "lessonStepDialog.h"
#include "lessonSummaryDialog.h"
#include "logbookLocationDialog.h"
#include "logbookWindow.h"
#include "mapWindow.h"
#include "navigation.h"
#include "pilotDialog.h"
#include "practiseNext.h"
#include "recordedFlight.h"
#include "screenPlacement.h"
#include "trainerMenus.h"
#include "trainerSettings.h"
#include "trainingHost.h"
#include "warningBox.h"
#include "whereAmIDialog.h"
#include "wholeFile.h"

namespace {

QString flownBy(const std::string& pilot, std::chrono::sys_seconds startUtc)
{
    return QString("Flown by %1 on %2").arg(QString::fromStdString(pilot), localTimeText(startUtc));
}

} // namespace

std::future<FlightKeeper> openLogbookMeanwhile(const std::filesystem::path& path)
{
    // Opened when first needed instead, should no thread be had for it.
    return std::async(std::launch::async | std::launch::deferred, [path] { return FlightKeeper(path); });
}

// A pilot not yet set up falls back to the login name, and a school server given in the files
// comes before the one in the settings. The server is just remembered here: sending starts in
// keeper(), once the logbook is open. The replay gets the panel as a function, so that no panel is
// made before it is needed.
TrainingController::TrainingController(TrainingHost& host, TrainerMenus& menus, QWidget& window,
                                       const TrainerFiles& files, TrainerSettings& settings,
                                       std::future<FlightKeeper> logbookOpening)
    : host_(host)
    , menus_(menus)
    , window_(window)
    , settings_(settings)
    , pilot_(settings.setUp().pilot.isEmpty() ? loginName() : settings.setUp().pilot)
    , standard_(settings.setUp().standard)
    , logbookOpening_(std::move(logbookOpening))
    , serverAtStart_(files.schoolServer ? files.schoolServer : settings.setUp().schoolServer)
    , courseFolder_(files.course)
    , replay_(
          host, window, [this]() -> ExercisePanel& { return shownExercisePanel(); },
          [this](const Exercise& exercise, const FlightRecord& flownSoFar) { offerExerciseFrom(exercise, flownSoFar); })
{
    connectMenus(menus);
    menus.showStandard(standard_);
}

FlightKeeper& TrainingController::keeper()
{
    if (keeper_)
        return *keeper_;
    // Waits here if the opening is still under way. A future gives its result once, which is why
    // the keeper is stored and later calls return above.
    keeper_.emplace(logbookOpening_.get());
    if (!keeper_->openingNotice().empty())
        say(QString::fromStdString(keeper_->openingNotice())
            + (keeper_->logbook() == nullptr ? " This run's flights are kept until the trainer closes." : ""));
    // sendTo() calls keeper() itself. That works because keeper_ is already filled, so this line
    // must stay after the emplace.
    sendTo(serverAtStart_);
    return *keeper_;
}

void TrainingController::connectMenus(TrainerMenus& menus)
{
    connect(&menus, &TrainerMenus::exerciseChosen, this, [this](ExerciseKind kind) { chooseExercise(kind); });
    connect(&menus, &TrainerMenus::practiseNextChosen, this, &TrainingController::choosePractiseNext);
    // The last exercise may be the running one; Start in the brief then abandons it and begins it
    // afresh.
    connect(&menus, &TrainerMenus::againChosen, this, [this] {
        if (session_.last())
            briefAgain(*session_.last());
    });
    connect(&menus, &TrainerMenus::startNumberChosen, this, &TrainingController::chooseStartNumber);
    // Abandoning from the menu is the one way that shows a debrief. The other callers of
    // abandonExercise() are about to start something else or to close, and leave the result in the
    // logbook.
    connect(&menus, &TrainerMenus::abandonChosen, this, [this] {
        if (const std::optional<ExerciseResult> result = abandonExercise("chosen from the Training menu"))
            showFlownDebrief(*result);
    });
    // Reaches exercises made from now on, since exerciseFor() copies the standard into each. The
    // one being flown keeps the standard it started with.
    connect(&menus, &TrainerMenus::standardChosen, this, [this](Standard standard) {
        standard_ = standard;
        settings_.keepStandard(standard);
    });
    connect(&menus, &TrainerMenus::pilotChosen, this, &TrainingController::choosePilot);
    connect(&menus, &TrainerMenus::logbookChosen, this, &TrainingController::showLogbook);
    connect(&menus, &TrainerMenus::logbookLocationChosen, this, &TrainingController::chooseLogbookLocation);
    connect(&menus, &TrainerMenus::openLessonChosen, this, &TrainingController::chooseLessonFile);
    connect(&menus, &TrainerMenus::courseChosen, this, &TrainingController::showCourse);
    connect(&menus, &TrainerMenus::saveLessonStepChosen, this, &TrainingController::saveLessonStep);
    // The count starts again from the menu, while "next" in the dialog calls askDrill() alone and
    // goes on with the set.
    connect(&menus, &TrainerMenus::whereAmIChosen, this, [this] {
        session_.restartDrills();
        askDrill();
    });
}

// A map opened during an exercise missed the followExercise() of its beginning, so it is told
// here.
void TrainingController::showOnNewMap(MapWindow& map)
{
    if (session_.running())
        map.followExercise(session_.grader());
}

const QWidget* TrainingController::exercisePanel() const { return exercisePanel_; }

// Makes the panel at the first call and places it that once. It does not show it: the callers do.
ExercisePanel& TrainingController::shownExercisePanel()
{
    if (exercisePanel_ == nullptr) {
        exercisePanel_ = new ExercisePanel(&window_);
        exercisePanel_->placeByMainWindow();
    }
    return *exercisePanel_;
}

void TrainingController::chooseExercise(ExerciseKind kind, const QString& chosenBecause)
{
    // below() excludes its bound, so the 1 added lets the highest start number be drawn as well.
    const uint32_t number = host_.simulation().random().below(highestStartNumber + 1);
    briefExercise(exerciseFor(kind, number), chosenBecause);
}

// Built over the stations as they stand at the call, with the standard chosen now. Kind and number
// are what a start is asked for by, so the same pair can be given again.
Exercise TrainingController::exerciseFor(ExerciseKind kind, uint32_t startNumber) const
{
    Exercise exercise = makeExercise(kind, startNumber, host_.simulation().state());
    exercise.standard = standard_;
    return exercise;
}

void TrainingController::choosePractiseNext()
{
    std::vector<FlightSummary> flights;
    if (const Logbook* logbook = keeper().logbook()) {
        Outcome<std::vector<FlightSummary>> listed = logbook->flights({pilot_.toStdString(), std::nullopt});
        // A list that cannot be read ends the choice: advice drawn from the unwritten flights
        // alone would pass over what the logbook holds. Having no logbook at all is different, and
        // those flights are then what there is to go by.
        if (!listed) {
            say(QString::fromStdString(listed.message()));
            return;
        }
        flights = std::move(listed.value());
    }
    // The run's flights the logbook has not taken are the newest.
    for (const FinishedFlight& kept : keeper().unwritten())
        if (kept.pilot == pilot_.toStdString())
            flights.insert(flights.begin(), summaryOf(kept));
    chooseExercise(practiseNext(flights), QString::fromStdString(practiseNextRule()));
}

// At the running or last exercise, so that its start can be given again or changed by one.
void TrainingController::chooseStartNumber()
{
    const std::optional<Exercise>& last = session_.last();
    auto* dialog = last ? new StartNumberDialog(last->kind, last->startNumber, &window_)
                        : new StartNumberDialog(ExerciseKind::RadialOutbound, 0, &window_);
    // The dialog deletes itself on closing, and open() returns at once. The slot may still read
    // it, because accepted is emitted before the deferred deletion takes place.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this,
            [this, dialog] { briefExercise(exerciseFor(dialog->kind(), dialog->startNumber())); });
    dialog->open();
}

// The same start once more, made afresh over the stations as they stand now and graded against
// the standard chosen now.
void TrainingController::briefAgain(const Exercise& exercise)
{
    briefExercise(exerciseFor(exercise.kind, exercise.startNumber));
}

// The brief waits for Start while the trainer flies on.
void TrainingController::briefExercise(const Exercise& exercise, const QString& chosenBecause)
{
    auto* brief = new ExerciseBrief(exercise, chosenBecause, &window_);
    brief->setAttribute(Qt::WA_DeleteOnClose);
    connect(brief, &QDialog::accepted, this, [this, brief] {
        // Comes before leaveLesson(): beginning may abandon a lesson's flight, and keepFlight()
        // needs that flight's tag and the lesson still in place. Cleared first, the flight would
        // be logged as one outside the lesson.
        beginExercise(brief->exercise());
        leaveLesson();
    });
    brief->open();
}

void TrainingController::showCourse()
{
    if (courseFolder_.empty()) {
        sayOfLesson("The trainer's course is not installed: there is no folder of its lessons.");
        return;
    }
    CourseReading reading = readCourse(courseFolder_);
    if (!reading.course) {
        sayOfLesson(QString::fromStdString(reading.error));
        return;
    }
    auto* course = new CourseWindow(std::move(*reading.course), &window_);
    course->setAttribute(Qt::WA_DeleteOnClose);
    course->showProgress(pilotsLessonRuns());
    connect(course, &CourseWindow::lessonChosen, this, [this](const Lesson& lesson) { startLesson(lesson); });
    course->show();
}

// Gathers the pilot's lesson flights from the logbook and from those not yet written to it. A
// failed read is said, and the unwritten ones are still used, so the course opens with the
// progress that can be shown.
std::vector<LessonRun> TrainingController::pilotsLessonRuns()
{
    std::vector<LessonFlight> flights;
    if (const Logbook* logbook = keeper().logbook()) {
        Outcome<std::vector<LessonFlight>> read = logbook->lessonFlights(pilot_.toStdString());
        if (!read)
            say(QString::fromStdString(read.message()));
        else
            flights = std::move(read.value());
    }
    for (const FinishedFlight& kept : keeper().unwritten())
        if (kept.pilot == pilot_.toStdString() && kept.lesson)
            flights.push_back({*kept.lesson, kept.startUtc, kept.result.score});
    return lessonRuns(flights);
}

void TrainingController::saveLessonStep()
{
    const SimulationState& state = host_.simulation().state();
    if (state.stationIndex == 3) {
        sayOfLesson("A lesson's steps start from station 1 or 2: select one of them first.");
        return;
    }
    // The start is taken from the state as the dialog opens. The trainer flies on meanwhile, and
    // the step keeps the position it was asked for at.
    auto* dialog = new LessonStepDialog(startHere(state, state.stationIndex), &window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // Copied out of the dialog, which is deleted on closing while the file dialog still waits
        // for a name.
        const LessonStep step = dialog->step();
        auto* files
            = new QFileDialog(&window_, "Quorvane - Add the step to a lesson", QString(), "Lessons (*.qvlesson)");
        files->setObjectName("saveLessonDialog");
        files->setAttribute(Qt::WA_DeleteOnClose);
        files->setAcceptMode(QFileDialog::AcceptSave);
        files->setDefaultSuffix("qvlesson");
        files->setOption(QFileDialog::DontConfirmOverwrite); // the step is added to it, not written over it
        connect(files, &QFileDialog::fileSelected, this,
                [this, step](const QString& file) { addLessonStep(std::filesystem::path(file.toStdString()), step); });
        files->open();
    });
    dialog->open();
}

// A new lesson of the one step, named after its file, or the step added to the lesson the file
// holds. A file that is not a lesson this trainer reads whole is left as it is.
void TrainingController::addLessonStep(const std::filesystem::path& path, const LessonStep& step)
{
    // These values serve a new file; an existing lesson replaces them whole below, so its own
    // title and standard stay.
    Lesson lesson;
    lesson.title = path.stem().string();
    lesson.standard = standard_;
    if (std::filesystem::exists(path)) {
        LessonReading reading = readLessonFile(path);
        // A warning is enough to refuse here, though openLesson() flies such a lesson: the file is
        // rewritten from what was read, and what the reader passed over would be lost.
        if (!reading.lesson || !reading.warnings.empty()) {
            const std::string why = reading.lesson ? reading.warnings.front() : reading.error;
            sayOfLesson(QString::fromStdString(why) + " The file is left as it is, and the step is not saved.");
            return;
        }
        lesson = std::move(*reading.lesson);
    }
    lesson.steps.push_back(step);
    const std::string text = writeLesson(lesson);
    // What the file will hold must read back: a step out of the practice area, say, is refused.
    if (const LessonReading check = readLesson(text, path.filename().string()); !check.lesson) {
        sayOfLesson(QString::fromStdString(check.error) + " The step is not saved.");
        return;
    }
    if (const std::optional<QString> failure
        = writeWholeFile(QString::fromStdString(path.string()), QByteArrayView(text.data(), std::ssize(text))))
        sayOfLesson(*failure);
}

void TrainingController::chooseLessonFile()
{
    auto* dialog = new QFileDialog(&window_, "Quorvane - Open lesson", QString(), "Lessons (*.qvlesson)");
    dialog->setObjectName("openLessonDialog");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    connect(dialog, &QFileDialog::fileSelected, this,
            [this](const QString& file) { openLesson(std::filesystem::path(file.toStdString())); });
    dialog->open();
}

void TrainingController::openLesson(const std::filesystem::path& path)
{
    LessonReading reading = readLessonFile(path);
    if (!reading.lesson) {
        sayOfLesson(QString::fromStdString(reading.error));
        return;
    }
    // Warnings are shown and the lesson starts all the same; a missing lesson, above, is what
    // stops it.
    if (!reading.warnings.empty()) {
        QStringList warnings;
        for (const std::string& warning : reading.warnings)
            warnings << QString::fromStdString(warning);
        sayOfLesson(warnings.join("\n"));
    }
    startLesson(std::move(*reading.lesson));
}

void TrainingController::startLesson(Lesson lesson)
{
    // Each start gets a run identifier of its own, even for the same lesson. showDebrief()
    // compares it, so a debrief from an earlier run does not steer this one.
    lesson_.emplace(std::move(lesson), QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString());
    briefLessonStep();
}

void TrainingController::briefLessonStep()
{
    // Needs a lesson in progress: both references point into lesson_, so the slot below captures
    // copies instead.
    const Lesson& lesson = lesson_->lesson();
    const LessonStep& step = lesson_->step();
    const Exercise exercise = exerciseForStep(step, lesson, host_.simulation().state());
    // The index counts from zero and the text from one: index 0 of a lesson of three steps reads
    // "step 1 of 3".
    QString because = QString("Lesson \u201c%1\u201d, step %2 of %3.")
                          .arg(QString::fromStdString(lesson.title))
                          .arg(lesson_->stepIndex() + 1)
                          .arg(lesson.steps.size());
    if (!step.note.empty())
        because += " " + QString::fromStdString(step.note);
    auto* brief = new ExerciseBrief(exercise, because, &window_, step.startNumber.has_value());
    brief->setAttribute(Qt::WA_DeleteOnClose);
    // Taken as the brief opens, so that the flight is logged under the step briefed. The step is
    // stored counting from zero, as showDebrief() hands it on for comparison with stepIndex().
    const FlightLesson tag{lesson.title, lesson_->run(), lesson_->stepIndex(), static_cast<int>(lesson.steps.size()),
                           lesson.passMark};
    // The tag is set after beginExercise(), which keeps the flight it abandons under the earlier
    // tag and then clears it. Set before, it would go to the wrong flight and be wiped.
    connect(brief, &QDialog::accepted, this, [this, exercise, tag] {
        beginExercise(exercise);
        flyingLesson_ = tag;
    });
    brief->open();
}

// lesson_ is the lesson being worked through and flyingLesson_ the tag of the flight in the air.
// Leaving drops both, so that a later flight is not counted as a step.
void TrainingController::leaveLesson()
{
    lesson_.reset();
    flyingLesson_.reset();
}

void TrainingController::showLessonSummary()
{
    auto* summary = new LessonSummaryDialog(*lesson_, &window_);
    summary->setAttribute(Qt::WA_DeleteOnClose);
    // The lesson is captured by value, since lesson_ may be reset or replaced while the summary is
    // open.
    connect(summary, &LessonSummaryDialog::againChosen, this,
            [this, lesson = lesson_->lesson()] { startLesson(lesson); });
    summary->open();
}

void TrainingController::beginExercise(const Exercise& exercise)
{
    // First of all, because it may keep an abandoned flight, which is put together from the
    // recorder, start time and tag that the rest of this call replaces.
    leaveOtherTraining();
    flyingLesson_.reset();
    host_.placeAtExerciseStart(exercise);
    switchVorForExercise(exercise);
    SimulationState& state = host_.simulation().state();
    // The aircraft has just been moved, so the bearing is worked out again before the session
    // takes the state as its start.
    updateStationBearing(state);
    session_.start(exercise, state);
    recorder_ = FlightRecorder();
    // The start itself is the first tick, so a flight that ends at once still has a record to draw
    // and replay.
    recorder_.add(state, host_.instrumentSwitches(), host_.simulation().time().runTime);
    showExerciseBegun();
}

void TrainingController::leaveOtherTraining()
{
    // A replay ends first, putting the trainer back as it was, and then a running exercise is
    // abandoned. Both calls do nothing when there is nothing to end.
    replay_.end();
    abandonExercise("another exercise was started");
    if (whereAmI_ != nullptr)
        whereAmI_->close(); // the drills end, and their answer leaves the map
}

void TrainingController::switchVorForExercise(const Exercise& exercise)
{
    // vorOnBeforeExercise_ is filled for this kind alone. leaveExercise() takes a value in it as
    // the order to put the switch back.
    if (exercise.kind == ExerciseKind::AdfBearing) {
        vorOnBeforeExercise_ = host_.vorOn();
        host_.setVorOn(false);
    }
}

void TrainingController::showExerciseBegun()
{
    startedUtc_ = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    menus_.showExercise(true, true);
    // This call makes the panel if need be. The lines after it use the pointer directly and would
    // have none without it.
    shownExercisePanel().showPilot(pilot_);
    exercisePanel_->showExercise(*session_.grader());
    exercisePanel_->show();
    if (MapWindow* map = host_.mapWindow())
        map->followExercise(session_.grader());
}

// The brief says what of the flight is judged already; Start flies on from the moment, the part
// flown before it counting as flown.
void TrainingController::offerExerciseFrom(const Exercise& exercise, const FlightRecord& flownSoFar)
{
    const std::unique_ptr<Grader> graded = regradeFlight(exercise, flownSoFar);
    if (graded->ended()) {
        say("The exercise had ended by this moment; choose an earlier one to fly it on from.");
        return;
    }
    QStringList measured;
    QStringList toCome;
    // finish() is called on this grader just to learn which criteria have a measured value by now.
    // The flight itself is given a fresh grader on Start.
    for (const Criterion& criterion : graded->finish(ExerciseEnd::Goal).criteria)
        (criterion.measured ? measured : toCome) << QString::fromStdString(criterion.name);
    // Counted from the first tick, which need not be at zero: ticks from 2 s to 95 s give 93 s.
    const double moment = flownSoFar.ticks.back().seconds - flownSoFar.ticks.front().seconds;
    QString because = QString("Flown on from %1 of the flight (%2), the part before it counting as it was flown.")
                          .arg(QString::fromStdString(minutesAndSeconds(moment)),
                               QString::fromStdString(graded->liveStatus().phase).toLower());
    if (!measured.isEmpty())
        because += " Measured so far, and measured on: " + measured.join(", ") + ".";
    if (!toCome.isEmpty())
        because += " Still to come: " + toCome.join(", ") + ".";
    auto* brief = new ExerciseBrief(exercise, because, &window_);
    brief->setAttribute(Qt::WA_DeleteOnClose);
    connect(brief, &QDialog::accepted, this, [this, exercise, flownSoFar] {
        // Must come before leaveOtherTraining(), whose replay_.end() would put the trainer back as
        // it was before the replay. After flyFrom() no replay is left for it to end, and the
        // moment stays.
        replay_.flyFrom(flownSoFar.ticks.back());
        leaveOtherTraining();
        leaveLesson();
        switchVorForExercise(exercise);
        const double simulated = host_.simulation().time().runTime;
        // The second value is the run time at which the flight's clock stood at zero: with the run
        // at 500 s and the last tick at 95 s it is 405 s, so the flight goes on from 95 s.
        session_.resume(regradeFlight(exercise, flownSoFar), simulated - flownSoFar.ticks.back().seconds);
        // The recorder starts with the part already flown, so the logged record covers the flight
        // from its beginning.
        recorder_ = FlightRecorder(flownSoFar);
        showExerciseBegun();
    });
    brief->open();
}

void TrainingController::observeExercise(bool identHeard)
{
    if (!session_.running())
        return;
    const Simulation& simulation = host_.simulation();
    // Given before observe(), so that an ident heard in this frame counts in this frame's grading.
    if (identHeard)
        session_.hearIdent(simulation.state().stationIndex);
    const std::optional<ExerciseResult> result = session_.observe(simulation.state(), simulation.time().runTime);
    // Recorded before the result is looked at, so that the frame that ends the exercise is in the
    // record kept.
    recorder_.add(simulation.state(), host_.instrumentSwitches(), session_.flightSeconds(simulation.time().runTime),
                  identHeard);
    if (!result) {
        exercisePanel_->showExercise(*session_.grader());
        return;
    }
    exercisePanel_->showExercise(*session_.finished());
    // The order matters: keeping comes before leaveExercise(), which lists the logbook again, and
    // before the debrief, whose buttons depend on whether the lesson has moved on.
    keepFlight(*result);
    leaveExercise();
    showFlownDebrief(*result);
}

// Puts the flight together from the members as they stand, so it must be called before the next
// exercise replaces the recorder, start time and tag.
FinishedFlight TrainingController::finishedFlight(const ExerciseResult& result) const
{
    return {pilot_.toStdString(), startedUtc_, result, recorder_.record(), flyingLesson_};
}

void TrainingController::keepFlight(const ExerciseResult& result)
{
    // A failure to write does not lose the flight: the keeper holds it among the unwritten ones,
    // which choosePractiseNext() and pilotsLessonRuns() also count.
    if (const std::optional<std::string> failure = keeper().keep(finishedFlight(result)))
        say(QString::fromStdString(*failure)
            + " The flight is kept, and written with the next one when the logbook can take it.");
    if (sender_ != nullptr)
        sender_->flightWaiting(); // those kept before it may have been written now, even if it was not
    if (flyingLesson_ && lesson_)
        lesson_->record(result);
}

void TrainingController::showFlownDebrief(const ExerciseResult& result)
{
    showDebrief(finishedFlight(result),
                debriefPicture(*session_.finished(), host_.simulation().state(), debriefPictureSide).image);
}

void TrainingController::showLoggedDebrief(const FinishedFlight& flight)
{
    // A record without ticks has no picture.
    const std::unique_ptr<Grader> grader = regradeFlight(flight.result.exercise, flight.record);
    const QImage picture = grader != nullptr
        ? debriefPicture(*grader, recordedState(flight.record.ticks.back()), debriefPictureSide).image
        : QImage();
    showDebrief(flight, picture);
}

void TrainingController::showDebrief(const FinishedFlight& flight, const QImage& picture)
{
    auto* debrief = new DebriefDialog(flight.result, flownBy(flight.pilot, flight.startUtc), picture, &window_);
    debrief->setAttribute(Qt::WA_DeleteOnClose);
    const Exercise exercise = flight.result.exercise;
    // Lesson buttons are for a flight of the run in progress. One from an earlier run, or opened
    // from the logbook after the lesson was left, gets the plain ones.
    if (flight.lesson && lesson_ && flight.lesson->run == lesson_->run())
        connectLessonDebrief(*debrief, flight.lesson->step);
    else {
        connect(debrief, &DebriefDialog::againChosen, this, [this, exercise] { briefAgain(exercise); });
        connect(debrief, &DebriefDialog::newChosen, this, [this, exercise] { chooseExercise(exercise.kind); });
    }
    // The flight is captured by value, since the caller's may be gone by the time the button is
    // pressed.
    connect(debrief, &DebriefDialog::replayChosen, this, [this, flight, debrief] { startReplay(flight, debrief); });
    debrief->show();
}

// Again flies the step once more; the other button goes on through the lesson: the next step,
// the step again when this flight was not scored, or the summary after the last.
void TrainingController::connectLessonDebrief(DebriefDialog& debrief, int step)
{
    // Whether the lesson went past this step: after a scored flight of step 0 the index is 1, and
    // after an unscored one it is still 0. It is fixed here, as the debrief opens.
    const bool movedOn = lesson_->stepIndex() > step;
    debrief.setNextCaption(lesson_->finished() ? "Lesson summary" : (movedOn ? "Next step" : "Fly the step again"));
    connect(&debrief, &DebriefDialog::againChosen, this, [this, movedOn] {
        // The debrief does not block, so the lesson may have been left for another exercise since
        // it opened.
        if (!lesson_)
            return;
        // The lesson is taken back just when it had moved on; otherwise it still stands at the
        // step to be flown.
        if (movedOn)
            lesson_->again();
        briefLessonStep();
    });
    connect(&debrief, &DebriefDialog::newChosen, this, [this] {
        if (!lesson_)
            return;
        if (lesson_->finished())
            showLessonSummary();
        else
            briefLessonStep();
    });
}

void TrainingController::startReplay(const FinishedFlight& flight, DebriefDialog* debrief)
{
    if (!session_.running()) {
        replay_.replay(flight, debrief);
        return;
    }
    auto* question = new QMessageBox(QMessageBox::Question, "Quorvane - Replay",
                                     "An exercise is being flown. Replaying a flight abandons it. Replay?",
                                     QMessageBox::Yes | QMessageBox::Cancel, &window_);
    question->setObjectName("replayQuestion");
    question->setAttribute(Qt::WA_DeleteOnClose);
    // The debrief can be closed and deleted while the question waits. The guarded pointer is null
    // then, and the replay runs without a picture to mark.
    QPointer<DebriefDialog> asking = debrief;
    connect(question, &QMessageBox::finished, this, [this, flight, asking](int answer) {
        if (answer != QMessageBox::Yes)
            return;
        abandonExercise("a replay was started");
        replay_.replay(flight, asking);
    });
    question->open();
}

void TrainingController::advanceReplay(uint32_t nowMs) { replay_.advance(nowMs); }

// Gives nothing when no exercise runs, so callers need not ask first. The flight is kept before
// leaveExercise(), as at a normal end, and the panel is hidden, since no finished state is shown
// in it here.
std::optional<ExerciseResult> TrainingController::abandonExercise(const std::string& why)
{
    const std::optional<ExerciseResult> result = session_.abandon(why);
    if (!result)
        return std::nullopt;
    keepFlight(*result);
    leaveExercise();
    exercisePanel_->hide();
    return result;
}

void TrainingController::leaveExercise()
{
    if (vorOnBeforeExercise_)
        host_.setVorOn(*vorOnBeforeExercise_);
    // Emptied after use, so that the end of an exercise that left the switch alone does not set it
    // to an old value.
    vorOnBeforeExercise_.reset();
    menus_.showExercise(false, session_.last().has_value());
    if (MapWindow* map = host_.mapWindow())
        map->followExercise(nullptr);
    refreshLogbook();
}

void TrainingController::close()
{
    replay_.end();
    // Abandoned before writeKept(), so that the flight it ends is among those given a last try.
    abandonExercise("the trainer was closed");
    keeper().writeKept();
    sender_.reset();
    endingSenders_.clear();
    if (keeper().unwritten().empty())
        return;
    const QString where = keeper().logbook() != nullptr ? QString::fromStdString(keeper().logbook()->path().string())
                                                        : QString("the logbook");
    QMessageBox::warning(&window_, "Quorvane - Logbook",
                         QString("%1 of this run's flights could not be written to %2 and are lost now that the "
                                 "trainer closes. Training → Logbook... exports them as CSV before closing.")
                             .arg(keeper().unwritten().size())
                             .arg(where));
}

// A hidden window lists again when it is shown.
void TrainingController::refreshLogbook()
{
    if (logbookWindow_ != nullptr && logbookWindow_->isVisible())
        logbookWindow_->showFlights(pilot_, session_.drillResults());
}

void TrainingController::showLogbook()
{
    if (logbookWindow_ == nullptr) {
        // keeper() may open the logbook here and call sendTo() while logbookWindow_ is still null,
        // so that call cannot reach the new window. The next line tells it the server.
        logbookWindow_ = new LogbookWindow(keeper(), &window_);
        logbookWindow_->sendTo(server_);
        connect(logbookWindow_, &LogbookWindow::debriefAsked, this, &TrainingController::showLoggedDebrief);
        connect(logbookWindow_, &LogbookWindow::replayAsked, this,
                [this](const FinishedFlight& flight) { startReplay(flight, nullptr); });
    }
    logbookWindow_->showSending(sender_ != nullptr ? sender_->state() : SendingState{});
    // Shown before it is refreshed, because refreshLogbook() passes over a hidden window.
    logbookWindow_->show();
    refreshLogbook();
    logbookWindow_->raise();
}

void TrainingController::chooseLogbookLocation()
{
    auto* dialog = new LogbookLocationDialog(server_, &window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const std::optional<SchoolServer> location = dialog->location();
        settings_.keepSchoolServer(location);
        // What waits goes to the server chosen now: most often the same school, its address put right.
        if (Logbook* logbook = keeper().logbook();
            location && logbook != nullptr && logbook->access() == Logbook::Access::ReadWrite)
            if (const Outcome<bool> redirected = logbook->waitForServer(location->connection); !redirected)
                say(QString::fromStdString(redirected.message()));
        // Comes after the waiting flights are redirected, so that the sender made here starts with
        // them already meant for this server. No location stops the sending.
        sendTo(location);
    });
    dialog->open();
}

void TrainingController::sendTo(const std::optional<SchoolServer>& server)
{
    if (server == server_ && sender_ != nullptr) {
        sender_->flightWaiting(); // chosen again: try now, without waiting out the pause
        return;
    }
    // The old sender is moved into a callable of its own and destroyed there rather than in this
    // line. The move leaves sender_ null, which the other methods read as no sending.
    if (sender_ != nullptr)
        endingSenders_.emplace_back([ending = std::move(sender_)]() mutable { ending.reset(); });
    server_ = server;
    keeper().sendTo(server ? std::optional(server->connection) : std::nullopt);
    if (logbookWindow_ != nullptr)
        logbookWindow_->sendTo(server);
    // Without a logbook on this computer, nothing waits to be sent.
    if (!server || keeper().logbook() == nullptr)
        return;
    // Reports are queued, so one from an earlier sender can arrive after its successor is made:
    // number 1 no longer matches senderNumber_ 2 and is dropped. The queued call also brings the
    // report to this object's thread, where the window may be touched.
    const int number = ++senderNumber_;
    sender_ = std::make_unique<FlightSender>(keeper().logbook()->path(), *server,
                                             [this, number](const SendingState& sending) {
                                                 QMetaObject::invokeMethod(
                                                     this,
                                                     [this, number, sending] {
                                                         if (number == senderNumber_)
                                                             showSending(sending);
                                                     },
                                                     Qt::QueuedConnection);
                                             });
}

void TrainingController::showSending(const SendingState& sending)
{
    if (logbookWindow_ != nullptr)
        logbookWindow_->showSending(sending);
}

void TrainingController::choosePilot()
{
    auto* dialog = new PilotDialog(pilot_, pilotsOf(keeper()), &window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] { setPilot(dialog->pilot()); });
    dialog->open();
}

void TrainingController::setPilot(const QString& pilot)
{
    pilot_ = pilot;
    settings_.keepPilot(pilot);
    // The name is stored just where the logbook can be written. With none, or one open for
    // reading, the pilot is still changed for this run and in the settings.
    if (Logbook* logbook = keeper().logbook(); logbook != nullptr && logbook->access() == Logbook::Access::ReadWrite)
        if (const Outcome<bool> added = logbook->addPilot(pilot.toStdString()); !added)
            say(QString::fromStdString(added.message()));
    if (exercisePanel_ != nullptr)
        exercisePanel_->showPilot(pilot_);
    refreshLogbook();
}

void TrainingController::say(const QString& message)
{
    showWarning(window_, "Quorvane - Logbook", message, "logbookMessage");
}

void TrainingController::sayOfLesson(const QString& message)
{
    showWarning(window_, "Quorvane - Lesson", message, "lessonMessage");
}

void TrainingController::askDrill()
{
    if (whereAmI_ == nullptr) {
        whereAmI_ = new WhereAmIDialog(&window_);
        // Radial and distance are turned into a point over the selected station, so that an answer
        // in numbers is graded by the same answerDrill() as a click on the map.
        connect(whereAmI_, &WhereAmIDialog::answered, this, [this](float radial, float miles) {
            const SimulationState& state = host_.simulation().state();
            const TrackPoint at = pointOnRadial(state.selectedStation(), radial, miles, state.speedScale);
            answerDrill({at.x, at.y});
        });
        connect(whereAmI_, &WhereAmIDialog::answerOnMapChosen, this, &TrainingController::answerOnMap);
        connect(whereAmI_, &WhereAmIDialog::nextChosen, this, &TrainingController::askDrill);
        connect(whereAmI_, &QDialog::finished, this, &TrainingController::endDrills);
        // Beside the main window, or over its world view, which the drill blanks: never over the
        // instruments it asks the student to read, where the screen allows.
        placeByParent(*whereAmI_, smallWindowSides);
    }
    replay_.end();
    host_.startCalmRandomPosition();
    // Saved just when no drill is open. Asked again before an answer, the view is already blank,
    // and saving that would lose the one to go back to.
    if (!session_.askingDrill())
        viewBeforeDrill_ = host_.markedView();
    session_.askDrill();
    MarkedView blank = viewBeforeDrill_;
    blank.viewMode = ViewMode::None;
    host_.showView(blank);
    // The map would give the position away, so it is hidden and its last answer cleared.
    if (MapWindow* map = host_.mapWindow()) {
        map->showAnswer(std::nullopt);
        map->setAnswerMode(true);
        map->hide();
    }
    // The count is of drills already answered: after two, this one is shown as number 3.
    whereAmI_->showDrill(session_.drills().count() + 1);
    whereAmI_->show();
    whereAmI_->raise();
}

// The map answers from the first time it is asked to, for this drill and the later ones.
void TrainingController::answerOnMap()
{
    MapWindow& map = host_.openMap();
    map.setAnswerMode(true);
    // A second request would otherwise add a second connection, and one click would be handled
    // twice. Qt can recognise the repeat because the slot is a member function, not a lambda.
    connect(&map, &MapWindow::answered, this, &TrainingController::answerDrill, Qt::UniqueConnection);
    map.raise();
}

void TrainingController::answerDrill(WorldPoint answer)
{
    const SimulationState& state = host_.simulation().state();
    const std::optional<PositionGrade> grade = session_.answerDrill(
        {state.aircraftX, state.aircraftY}, {answer.x, answer.y}, state.selectedStation(), state.speedScale);
    // An answer that gets no grade changes neither the view nor the map.
    if (!grade)
        return;
    // The logbook window lists the drill results, and is refreshed when the set is complete rather
    // than after each answer.
    if (session_.drills().complete())
        refreshLogbook();
    host_.showView(viewBeforeDrill_);
    MapWindow& map = host_.openMap();
    map.setAnswerMode(false);
    map.showAnswer(answer);
    whereAmI_->showGrade(*grade, session_.drills());
}

void TrainingController::endDrills()
{
    // Asked before leaveDrill() ends the drill. After an answer the view is already restored, and
    // the user may have changed it since, so it is put back just for a drill left open.
    if (session_.askingDrill())
        host_.showView(viewBeforeDrill_);
    session_.leaveDrill();
    if (MapWindow* map = host_.mapWindow()) {
        map->setAnswerMode(false);
        map->showAnswer(std::nullopt);
    }
}
