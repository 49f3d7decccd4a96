/*
 * Builds the trainer's menus and turns the items chosen into signals; it acts on nothing outside
 * the menus itself. Choices leave through QAction's triggered, which setChecked does not emit, so
 * the show methods can put the ticks in step with the program without sending a choice back. Items
 * that are ticked, greyed or triggered later are kept as members, and the add methods fill those
 * before the show methods touch them.
 */
#include "trainerMenus.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <array>

namespace {

QAction* addItem(QMenu* menu, const char* name, const QString& caption, QKeySequence keys = {})
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(keys);
    // With WidgetShortcut the keys appear beside the caption but act only while the widget holding
    // the item has the focus, so pressing them elsewhere in the window does not trigger the item.
    action->setShortcutContext(Qt::WidgetShortcut);
    return action;
}

} // namespace

// The menu bar is the QObject parent, so this object is deleted with it at the latest. The menus
// stand on the bar in the order of the addMenu calls, so addTrainingMenu has to run between
// Position and Help to keep its place.
TrainerMenus::TrainerMenus(QMenuBar& menuBar)
    : QObject(&menuBar)
{
    QMenu* options = menuBar.addMenu("&Options");
    connect(addItem(options, "defaultSizeItem", "&Default Screen Size"), &QAction::triggered, this,
            &TrainerMenus::defaultSizeChosen);
    options->addSeparator();
    connect(addItem(options, "exitItem", "E&xit"), &QAction::triggered, this, &TrainerMenus::exitChosen);
    options->addSeparator();
    mapItem_ = addItem(options, "mapItem", "&Map", QKeySequence(Qt::Key_M));
    // A checkable item flips its own tick before triggered is sent, so mapChosen goes out with the
    // tick already changed; showMapShown then sets it to what it is told.
    mapItem_->setCheckable(true);
    connect(mapItem_, &QAction::triggered, this, &TrainerMenus::mapChosen);
    stationIdentItem_ = addItem(options, "stationIdentItem", "Station &ident", QKeySequence(Qt::Key_I));
    stationIdentItem_->setCheckable(true);
    connect(stationIdentItem_, &QAction::triggered, this, &TrainerMenus::stationIdentChosen);
    addInstrumentsMenu(*options);

    QMenu* navaid = menuBar.addMenu("&Navaid");
    stationItems_ = {addItem(navaid, "station1Item", "Station &1"), addItem(navaid, "station2Item", "Station &2"),
                     addItem(navaid, "randomStationItem", "&Random Station")};
    // No QActionGroup joins these three: a click flips the tick of the clicked item alone, and the
    // others keep theirs until showSelectedStation sets all three.
    for (QAction* station : stationItems_)
        station->setCheckable(true);
    stationItems_[0]->setChecked(true);
    connect(stationItems_[0], &QAction::triggered, this, [this] { emit stationChosen(1); });
    connect(stationItems_[1], &QAction::triggered, this, [this] { emit stationChosen(2); });
    connect(stationItems_[2], &QAction::triggered, this, &TrainerMenus::randomStationChosen);

    QMenu* position = menuBar.addMenu("&Position");
    QMenu* recall = position->addMenu("&Recall");
    QMenu* mark = position->addMenu("&Mark");
    for (int n = 1; n <= positionMemoryCount; ++n) {
        const QString caption = QString("&%1").arg(n);
        const QByteArray recallName = "recall" + QByteArray::number(n) + "Item";
        const QByteArray markName = "mark" + QByteArray::number(n) + "Item";
        // Memory 1 takes F1, memory 3 takes F3. Random and Random with Wind use F9 and F10 below,
        // so the keys stay distinct for up to eight memories.
        QAction* recallItem = addItem(recall, recallName, caption, QKeySequence(Qt::Key_F1 + (n - 1)));
        connect(recallItem, &QAction::triggered, this, [this, n] { emit recallChosen(n); });
        QAction* markItem = addItem(mark, markName, caption);
        connect(markItem, &QAction::triggered, this, [this, n] { emit markChosen(n); });
    }
    position->addSeparator();
    connect(addItem(position, "randomItem", "R&andom", QKeySequence(Qt::Key_F9)), &QAction::triggered, this,
            &TrainerMenus::randomPositionChosen);
    connect(addItem(position, "randomWithWindItem", "Random with &Wind", QKeySequence(Qt::Key_F10)),
            &QAction::triggered, this, &TrainerMenus::randomPositionWithWindChosen);

    addTrainingMenu(menuBar);

    QMenu* help = menuBar.addMenu("&Help");
    connect(addItem(help, "quickHintsItem", "Quick &Hints..."), &QAction::triggered, this,
            &TrainerMenus::quickHintsChosen);
    help->addSeparator();
    connect(addItem(help, "aboutItem", "&About..."), &QAction::triggered, this, &TrainerMenus::aboutChosen);
    connect(addItem(help, "keysItem", "&Keys..."), &QAction::triggered, this, &TrainerMenus::keysChosen);
}

void TrainerMenus::showMapShown(bool shown) { mapItem_->setChecked(shown); }

void TrainerMenus::showStationIdent(bool on) { stationIdentItem_->setChecked(on); }

// trigger acts like a click: the tick flips and stationIdentChosen goes out, unlike setChecked in
// showStationIdent.
void TrainerMenus::toggleStationIdent() { stationIdentItem_->trigger(); }

void TrainerMenus::addTrainingMenu(QMenuBar& menuBar)
{
    QMenu* training = menuBar.addMenu("T&raining"); // Alt+T is "tilt over station"'s
    training->setObjectName("trainingMenu");
    // ExerciseKind's values must run from 0 without a gap for the cast to name a kind each time.
    // Names and captions count from 1, so kind 0 becomes exercise1Item with the menu key 1.
    for (int kind = 0; kind < exerciseKindCount; ++kind) {
        const QByteArray name = "exercise" + QByteArray::number(kind + 1) + "Item";
        const QString caption = QString("&%1 %2").arg(kind + 1).arg(
            QString::fromStdString(exerciseTitle(static_cast<ExerciseKind>(kind))));
        connect(addItem(training, name, caption), &QAction::triggered, this,
                [this, kind] { emit exerciseChosen(static_cast<ExerciseKind>(kind)); });
    }
    // Takes the number after the last exercise, so it moves on when a kind is added.
    connect(addItem(training, "whereAmIItem", QString("&%1 Where am I?").arg(exerciseKindCount + 1)),
            &QAction::triggered, this, &TrainerMenus::whereAmIChosen);
    training->addSeparator();
    againItem_ = addItem(training, "againItem", "A&gain");
    connect(againItem_, &QAction::triggered, this, &TrainerMenus::againChosen);
    connect(addItem(training, "startNumberItem", "Start &number..."), &QAction::triggered, this,
            &TrainerMenus::startNumberChosen);
    abandonItem_ = addItem(training, "abandonItem", "A&bandon");
    connect(abandonItem_, &QAction::triggered, this, &TrainerMenus::abandonChosen);
    training->addSeparator();
    connect(addItem(training, "practiseNextItem", "&Practise next"), &QAction::triggered, this,
            &TrainerMenus::practiseNextChosen);
    addStandardMenu(*training);
    connect(addItem(training, "pilotItem", "P&ilot..."), &QAction::triggered, this, &TrainerMenus::pilotChosen);
    connect(addItem(training, "logbookItem", "&Logbook..."), &QAction::triggered, this, &TrainerMenus::logbookChosen);
    connect(addItem(training, "logbookLocationItem", "Logbook loc&ation..."), &QAction::triggered, this,
            &TrainerMenus::logbookLocationChosen);
    training->addSeparator();
    connect(addItem(training, "courseItem", "&Course..."), &QAction::triggered, this, &TrainerMenus::courseChosen);
    connect(addItem(training, "openLessonItem", "&Open lesson..."), &QAction::triggered, this,
            &TrainerMenus::openLessonChosen);
    connect(addItem(training, "saveLessonStepItem", "Save as lesson s&tep..."), &QAction::triggered, this,
            &TrainerMenus::saveLessonStepChosen);
    // Both items must exist by now, as showExercise uses their pointers. They start greyed, with
    // nothing to abandon or to start again.
    showExercise(false, false);
}

void TrainerMenus::showExercise(bool running, bool startedBefore)
{
    abandonItem_->setEnabled(running);
    againItem_->setEnabled(startedBefore);
}

void TrainerMenus::addStandardMenu(QMenu& training)
{
    QMenu* standards = training.addMenu("&Standard");
    standards->setObjectName("standardMenu");
    // A QActionGroup is exclusive by default, so ticking one standard unticks the one before.
    auto* group = new QActionGroup(this);
    for (int index = 0; index < standardCount; ++index) {
        const auto standard = static_cast<Standard>(index);
        const QByteArray name = "standard" + QByteArray::number(index + 1) + "Item";
        QAction* item = addItem(standards, name, "&" + QString::fromStdString(standardTitle(standard)));
        item->setCheckable(true);
        group->addAction(item);
        // Choosing the ticked standard again leaves its tick but still emits standardChosen.
        connect(item, &QAction::triggered, this, [this, standard] { emit standardChosen(standard); });
        standardItems_[static_cast<size_t>(index)] = item;
    }
    // Has to follow the loop, which fills standardItems_. Setting this first tick sends no
    // standardChosen.
    showStandard(Standard::Trainer);
}

// The enumerator's value is the index, as in the loop that filled the array.
void TrainerMenus::showStandard(Standard standard) { standardItems_[static_cast<size_t>(standard)]->setChecked(true); }

// Two exclusive pairs: what the VOR's place shows, and what the ADF's.
void TrainerMenus::addInstrumentsMenu(QMenu& options)
{
    QMenu* instruments = options.addMenu("&Instruments");
    instruments->setObjectName("instrumentsMenu");
    // choose is copied into both slots, because the parameter is gone by the time an item is
    // chosen. The first item of a pair starts ticked without choose being called, so the program
    // must start with that face by itself.
    const auto addPair = [this, instruments](std::array<QAction*, 2> pair, auto choose) {
        auto* group = new QActionGroup(this);
        for (QAction* item : pair) {
            item->setCheckable(true);
            group->addAction(item);
        }
        pair[0]->setChecked(true);
        connect(pair[0], &QAction::triggered, this, [choose] { choose(0); });
        connect(pair[1], &QAction::triggered, this, [choose] { choose(1); });
        instruments->addSeparator();
    };
    addPair({addItem(instruments, "vorFaceItem", "&VOR indicator"), addItem(instruments, "hsiFaceItem", "&HSI")},
            [this](int i) { emit courseFaceChosen(i == 0 ? CourseFace::Vor : CourseFace::Hsi); });
    addPair({addItem(instruments, "adfFaceItem", "&ADF"), addItem(instruments, "rmiFaceItem", "&RMI")},
            [this](int i) { emit bearingFaceChosen(i == 0 ? BearingFace::Adf : BearingFace::Rmi); });
}

void TrainerMenus::showSelectedStation(int index)
{
    // Stations count from 1: index 3 ticks the random station, and an index outside 1 to 3 leaves
    // all three unticked.
    for (size_t i = 0; i < stationItems_.size(); ++i)
        stationItems_[i]->setChecked(static_cast<int>(i) + 1 == index);
}
