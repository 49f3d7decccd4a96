/*
 * Lists the flights of the logbook together with those the keeper could not write yet, and opens,
 * replays, deletes or exports them. list() is the centre: it reads the filters, gathers notices,
 * rebuilds the table and lines_, then draws the progress chart. The filters, a deletion, new
 * drills and news from the server all lead back to it. A row's date item holds its index in
 * lines_, and flightOf() fetches the whole flight from there when an action needs it. Debrief and
 * replay are left to receivers of the signals.
 */
#include "logbookWindow.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeZone>
#include <QVBoxLayout>
#include <ctime>
#include <set>

#include "classPage.h"
#include "progressChart.h"
#include "standards.h"
#include "uiFonts.h"
#include "warningBox.h"
#include "wholeFile.h"

namespace {

// Set on date items alone: the index of the row's entry in lines_. A row without it is a series of
// drills.
constexpr int lineRole = Qt::UserRole;
// Apart from lineRole, since a date item carries both its sort key and its line.
constexpr int sortRole = Qt::UserRole + 1;

// Sorted by the figure behind its text: a time by its seconds, a missing score below every score.
class SortedItem : public QTableWidgetItem {
public:
    SortedItem(const QString& text, const QVariant& key)
        : QTableWidgetItem(text)
    {
        setData(sortRole, key);
    }
    // As text, 10 would sort before 9; as keys they compare as numbers. Keys of one column must be
    // of comparable types, since an unordered pair counts as not less either way.
    bool operator<(const QTableWidgetItem& other) const override
    {
        return QVariant::compare(data(sortRole), other.data(sortRole)) == QPartialOrdering::Less;
    }
};

const QString allPilots = "All pilots";
const QString waitingMark = " \u2191"; // an arrow up: still to go up to the server
const QString waitingTip = "Not yet on the school's server";

QString flightsWait(size_t count)
{
    return count == 1 ? QString("1 flight waits") : QString("%1 flights wait").arg(count);
}

} // namespace

// Names from the logbook and from flights not yet written. If the logbook is missing or can't be
// read, the unwritten flights still give theirs, and no error is reported here. Duplicates are
// dropped by exact spelling while sorting ignores case, so two names that differ in case both
// stay, side by side.
QStringList pilotsOf(const FlightKeeper& keeper)
{
    QStringList pilots;
    if (const Logbook* logbook = keeper.logbook())
        if (const auto stored = logbook->pilots())
            for (const std::string& name : stored.value())
                pilots << QString::fromStdString(name);
    for (const FinishedFlight& flight : keeper.unwritten())
        pilots << QString::fromStdString(flight.pilot);
    pilots.removeDuplicates();
    pilots.sort(Qt::CaseInsensitive);
    return pilots;
}

QString localTimeText(std::chrono::sys_seconds time)
{
    return QDateTime::fromSecsSinceEpoch(time.time_since_epoch().count()).toLocalTime().toString("yyyy-MM-dd HH:mm");
}

// Year first and every part padded to a fixed width, so the order of the texts is the order of the
// times; the date column sorts by it. It is also the start time in the export.
std::string utcText(std::chrono::sys_seconds time)
{
    const std::time_t seconds = time.time_since_epoch().count();
    std::tm parts{};
    // Fills the caller's own struct, unlike gmtime(), whose result is shared.
    gmtime_r(&seconds, &parts);
    char text[32];
    // The text takes 20 characters and its end mark. If it did not fit, strftime() would return 0
    // and leave the buffer undefined, hence the empty text.
    return std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts) > 0 ? text : "";
}

LogbookWindow::LogbookWindow(FlightKeeper& keeper, QWidget* parent)
    : QDialog(parent)
    , keeper_(keeper)
{
    setObjectName("logbookWindow");
    setWindowTitle("Quorvane - Logbook");
    setFont(uiFont(13));
    notice_ = new QLabel(this);
    notice_->setObjectName("logbookNotice");
    notice_->setWordWrap(true);
    notice_->setStyleSheet("color: #a00000");
    pilotFilter_ = new QComboBox(this);
    pilotFilter_->setObjectName("pilotFilter");
    exerciseFilter_ = new QComboBox(this);
    exerciseFilter_->setObjectName("exerciseFilter");
    exerciseFilter_->addItem("All exercises");
    // Item 0 stands for all exercises, so each exercise sits one above its enum value; list()
    // takes the one off again.
    for (int kind = 0; kind < exerciseKindCount; ++kind)
        exerciseFilter_->addItem(QString::fromStdString(exerciseTitle(static_cast<ExerciseKind>(kind))));
    auto* filters = new QHBoxLayout;
    auto* pilotLabel = new QLabel("&Pilot", this);
    pilotLabel->setBuddy(pilotFilter_);
    auto* exerciseLabel = new QLabel("E&xercise", this);
    exerciseLabel->setBuddy(exerciseFilter_);
    filters->addWidget(pilotLabel);
    filters->addWidget(pilotFilter_, 1);
    filters->addWidget(exerciseLabel);
    filters->addWidget(exerciseFilter_, 2);

    table_ = new QTableWidget(0, ColumnCount, this);
    table_->setObjectName("logbookTable");
    table_->setHorizontalHeaderLabels(
        {"Date", "Pilot", "Exercise", "Standard", "Start number", "Score", "Result", "Time"});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setTabKeyNavigation(false); // Tab goes on to the buttons
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setSortingEnabled(true);

    auto* buttons = new QDialogButtonBox(this);
    openButton_ = buttons->addButton("&Debrief", QDialogButtonBox::ActionRole);
    openButton_->setObjectName("openFlightButton");
    replayButton_ = buttons->addButton("Re&play", QDialogButtonBox::ActionRole);
    replayButton_->setObjectName("replayFlightButton");
    deleteButton_ = buttons->addButton("De&lete...", QDialogButtonBox::ActionRole);
    deleteButton_->setObjectName("deleteFlightButton");
    QPushButton* exportButton = buttons->addButton("&Export CSV...", QDialogButtonBox::ActionRole);
    exportButton->setObjectName("exportButton");
    buttons->addButton(QDialogButtonBox::Close);
    connect(openButton_, &QPushButton::clicked, this, &LogbookWindow::openChosen);
    // The double click has already selected the row, so the cell it reports is not needed.
    connect(table_, &QTableWidget::cellDoubleClicked, this, &LogbookWindow::openChosen);
    connect(replayButton_, &QPushButton::clicked, this, [this] {
        if (const std::optional<FinishedFlight> flight = chosenFlight())
            emit replayAsked(*flight);
    });
    connect(deleteButton_, &QPushButton::clicked, this, &LogbookWindow::deleteChosen);
    connect(exportButton, &QPushButton::clicked, this, &LogbookWindow::exportChosen);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A row of drills can be selected too, but chosenLine() gives none for it, so the buttons stay
    // off.
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] {
        const bool chosen = chosenLine().has_value();
        openButton_->setEnabled(chosen);
        replayButton_->setEnabled(chosen);
        deleteButton_->setEnabled(chosen);
    });
    // Connected after the exercises were added, so building the window lists nothing. The first
    // listing comes with showFlights().
    connect(pilotFilter_, &QComboBox::currentIndexChanged, this, &LogbookWindow::list);
    connect(exerciseFilter_, &QComboBox::currentIndexChanged, this, &LogbookWindow::list);

    progressHint_ = new QLabel("Choose a pilot and an exercise above to see the progress.", this);
    progressHint_->setObjectName("progressHint");
    progressHint_->setAlignment(Qt::AlignCenter);
    progress_ = new ProgressChart(this);
    auto* progressPage = new QWidget(this);
    auto* progressLayout = new QVBoxLayout(progressPage);
    progressLayout->addWidget(progressHint_);
    progressLayout->addWidget(progress_);
    pages_ = new QTabWidget(this);
    pages_->setObjectName("logbookPages");
    pages_->addTab(table_, "&Flights");
    pages_->addTab(progressPage, "P&rogress");
    classPage_ = new ClassPage(this);
    // Hidden until sendTo() gives it a tab: as a child of the window outside any layout it would
    // otherwise be drawn over the other widgets.
    classPage_->hide();
    // Read again whenever it is turned to, as the flights sent since may have changed it.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        if (pages_->widget(page) == classPage_)
            classPage_->readClass();
    });
    // The answer may come when the tab has been taken out again, and indexOf() then gives -1.
    connect(classPage_, &ClassPage::loginKnown, this, [this](bool readsWholeClass) {
        if (const int page = pages_->indexOf(classPage_); page >= 0)
            pages_->setTabText(page, readsWholeClass ? "&Class" : "&School");
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notice_);
    layout->addLayout(filters);
    layout->addWidget(pages_);
    layout->addWidget(buttons);
    resize(860, 560);
}

// fillFilters() keeps the filter's signals quiet, so the listing is asked for here, once.
void LogbookWindow::showFlights(const QString& pilot, const std::vector<ResultRow>& drills)
{
    drills_ = drills;
    fillFilters(pilot);
    list();
}

void LogbookWindow::sendTo(const std::optional<SchoolServer>& server)
{
    // The same server again changes nothing, and the last sending state and the class page are
    // kept.
    if (server == server_)
        return;
    server_ = server;
    // The old state told of the former server and must not appear in a notice about the new one.
    sending_ = {};
    // Adding and removing go by whether the tab is there, so changing from one server to another
    // keeps the one tab. removeTab() does not delete the page, which can be added again later.
    const int page = pages_->indexOf(classPage_);
    if (server && page < 0)
        pages_->addTab(classPage_, "&School"); // until the server says whose login it is
    else if (!server && page >= 0)
        pages_->removeTab(page);
    classPage_->readFrom(server);
    list();
}

// Each report means that flights were sent or the state changed: two passes that each sent one
// flight end in the same state.
void LogbookWindow::showSending(const SendingState& sending)
{
    // Kept even while the window is hidden, so that the next showFlights() has it.
    sending_ = sending;
    if (isVisible())
        list();
}

// None without a server, or when nothing waits and nothing is wrong. Two flights and no problem
// give "2 flights wait to be sent to ..." with the server's name; with a problem, its text follows
// and then the promise to send later.
std::optional<QString> LogbookWindow::sendingNotice(size_t waiting) const
{
    if (!server_ || (waiting == 0 && sending_.problem.empty()))
        return std::nullopt;
    const QString problem = QString::fromStdString(sending_.problem);
    // A problem with nothing waiting is still told, with what will happen to flights flown from
    // now on.
    if (waiting == 0)
        return problem + " Flights wait on this computer until the server takes them.";
    // The server is named once: the sender's problems name it already.
    const QString server = QString::fromStdString(server_->shown());
    if (problem.isEmpty())
        return QString("%1 to be sent to %2.").arg(flightsWait(waiting), server);
    const QString waits = problem.contains(server) ? QString("%1 to be sent.").arg(flightsWait(waiting))
                                                   : QString("%1 to be sent to %2.").arg(flightsWait(waiting), server);
    return QString("%1 %2 They are sent when the server is back.").arg(waits, problem);
}

void LogbookWindow::fillFilters(const QString& pilot)
{
    QStringList pilots = pilotsOf(keeper_);
    // A pilot without flights is added too, as setCurrentText() can only select a name that is in
    // the list.
    if (!pilots.contains(pilot)) {
        pilots << pilot;
        pilots.sort(Qt::CaseInsensitive);
    }
    // Clearing and refilling change the current index, and each change would otherwise run list()
    // on a half-filled filter.
    const QSignalBlocker quiet(pilotFilter_);
    pilotFilter_->clear();
    pilotFilter_->addItem(allPilots);
    pilotFilter_->addItems(pilots);
    pilotFilter_->setCurrentText(pilot);
}

// Rebuilds everything from the keeper and the logbook. A failed read becomes a notice and the rest
// is still shown, so an unreadable logbook does not hide the flights kept in memory.
void LogbookWindow::list()
{
    FlightFilter filter;
    // Index 0 is "All pilots" and leaves the filter open. The exercise filter works the same way.
    if (pilotFilter_->currentIndex() > 0)
        filter.pilot = pilotFilter_->currentText().toStdString();
    if (exerciseFilter_->currentIndex() > 0)
        filter.exercise = static_cast<ExerciseKind>(exerciseFilter_->currentIndex() - 1);

    QStringList notices;
    if (!keeper_.openingNotice().empty())
        notices << QString::fromStdString(keeper_.openingNotice());
    std::vector<FlightSummary> flights;
    std::set<std::string> waiting;
    if (Logbook* logbook = keeper_.logbook()) {
        Outcome<std::vector<FlightSummary>> listed = logbook->flights(filter);
        if (listed)
            flights = std::move(listed.value());
        else
            notices << QString::fromStdString(listed.message());
        if (server_) {
            // Asked without the filter, so the notice counts the flights of all pilots and
            // exercises, while the marks appear only on the rows listed.
            if (const Outcome<std::vector<std::string>> ids = logbook->waitingFlights(server_->connection))
                waiting.insert(ids->begin(), ids->end());
            else
                notices << QString::fromStdString(ids.message());
        }
    }
    if (const std::optional<QString> sending = sendingNotice(waiting.size()))
        notices << *sending;
    if (!keeper_.unwritten().empty())
        notices << QString("%1 of this run's flights are not in the logbook: they are kept until the trainer "
                           "closes, and written with the next flight when the logbook can take them.")
                       .arg(keeper_.unwritten().size());
    notice_->setText(notices.join("\n"));
    notice_->setVisible(!notices.isEmpty());

    // Sorting must be off while rows are filled: setting an item in the sorted column would move
    // its row at once, and the next cells would land in another row.
    table_->setSortingEnabled(false);
    table_->clearContents();
    table_->setRowCount(0);
    // Emptied after the table, so that no row is left pointing at a line already gone.
    lines_.clear();
    // These flights are not in the logbook, so the filters are applied by hand. The index kept in
    // the line is the place in the keeper's list and holds only as long as that list is unchanged.
    for (size_t index = 0; index < keeper_.unwritten().size(); ++index) {
        const FinishedFlight& kept = keeper_.unwritten()[index];
        if ((!filter.pilot || *filter.pilot == kept.pilot)
            && (!filter.exercise || *filter.exercise == kept.result.exercise.kind))
            addFlightLine(summaryOf(kept), {{}, index});
    }
    for (const FlightSummary& flight : flights)
        addFlightLine(flight, {flight.id, std::nullopt},
                      waiting.contains(flight.id) ? ServerCopy::Waiting : ServerCopy::NotWaiting);
    // The drills are this run's and the pilot's who flew them; they have no debrief.
    if (!filter.exercise)
        for (const ResultRow& drill : drills_) {
            const int row = table_->rowCount();
            table_->insertRow(row);
            // The key sorts above any date text that starts with a smaller year, so drills come
            // first when the newest is on top. Without a lineRole value the row can't be opened,
            // deleted or exported.
            table_->setItem(row, DateColumn, new SortedItem("this run", QString("9999")));
            table_->setItem(row, ExerciseColumn, new QTableWidgetItem(QString::fromStdString(drill.title)));
            table_->setItem(row, ResultColumn, new QTableWidgetItem(QString::fromStdString(drill.outcome)));
        }
    table_->setSortingEnabled(true);
    // Each listing goes back to newest first, whichever column was sorted before.
    table_->sortItems(DateColumn, Qt::DescendingOrder);
    table_->resizeColumnsToContents();
    table_->clearSelection();
    // Switched off here as well, so that they are right even when clearing the selection signalled
    // no change.
    openButton_->setEnabled(false);
    replayButton_->setEnabled(false);
    deleteButton_->setEnabled(false);
    chartProgress(filter);
}

// One pilot and one exercise are needed for a chart; otherwise the hint takes its place. Flights
// not yet written are added after the logged ones, and remain the only ones if the logbook can't
// be read.
void LogbookWindow::chartProgress(const FlightFilter& filter)
{
    const bool chosen = filter.pilot && filter.exercise;
    progressHint_->setVisible(!chosen);
    progress_->setVisible(chosen);
    if (!chosen)
        return;
    std::vector<ProgressFlight> flights;
    if (const Logbook* logbook = keeper_.logbook())
        if (Outcome<std::vector<ProgressFlight>> logged = logbook->progress(*filter.pilot, *filter.exercise))
            flights = std::move(logged.value());
    for (const FinishedFlight& kept : keeper_.unwritten())
        if (kept.pilot == *filter.pilot && kept.result.exercise.kind == *filter.exercise)
            flights.push_back({{},
                               kept.startUtc,
                               kept.result.score,
                               outcomeText(kept.result),
                               kept.result.criteria,
                               kept.result.exercise.standard});
    progress_->showProgress(flights, *filter.pilot, *filter.exercise);
}

// Adds the row and its entry in lines_ together. Sorting must be off, as list() sees to, for the
// row number to hold through all the cells.
void LogbookWindow::addFlightLine(const FlightSummary& flight, const Line& line, ServerCopy copy)
{
    const int row = table_->rowCount();
    table_->insertRow(row);
    QString date = localTimeText(flight.startUtc);
    if (line.kept)
        date += " *";
    if (copy == ServerCopy::Waiting)
        date += waitingMark;
    // The marks are in the text alone; the key is the plain time, so they do not affect the order.
    auto* dateItem = new SortedItem(date, QString::fromStdString(utcText(flight.startUtc)));
    // The size before the push at the end is the index this line will get: the third line gets 2.
    dateItem->setData(lineRole, static_cast<qulonglong>(lines_.size()));
    if (line.kept)
        dateItem->setToolTip("Not yet written to the logbook");
    table_->setItem(row, DateColumn, dateItem);
    table_->setItem(row, PilotColumn, new QTableWidgetItem(QString::fromStdString(flight.pilot)));
    table_->setItem(row, ExerciseColumn, new QTableWidgetItem(QString::fromStdString(exerciseTitle(flight.exercise))));
    table_->setItem(row, StandardColumn,
                    new QTableWidgetItem(QString::fromStdString(standardShortName(flight.standard))));
    table_->setItem(row, StartColumn, new SortedItem(QString::number(flight.startNumber), flight.startNumber));
    // The key -1 puts a flight without a score below one that scored 0.
    table_->setItem(row, ScoreColumn,
                    new SortedItem(flight.score ? QString::number(*flight.score) : QString("-"),
                                   flight.score ? *flight.score : -1));
    table_->setItem(row, ResultColumn, new QTableWidgetItem(QString::fromStdString(flight.outcome)));
    table_->setItem(row, TimeColumn,
                    new SortedItem(QString::fromStdString(minutesAndSeconds(flight.seconds)), flight.seconds));
    // Only after all three items are set, since item() gives null for an empty cell.
    for (const int figure : {StartColumn, ScoreColumn, TimeColumn})
        table_->item(row, figure)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (copy == ServerCopy::Waiting)
        for (int column = 0; column < ColumnCount; ++column)
            table_->item(row, column)->setToolTip(waitingTip);
    lines_.push_back(line);
}

// Any selected cell will do to find the row, and the date item leads on to the line. The index is
// stored in the item and moves with it, so it stays right however the table is sorted.
std::optional<LogbookWindow::Line> LogbookWindow::chosenLine() const
{
    const QList<QTableWidgetItem*> chosen = table_->selectedItems();
    if (chosen.isEmpty())
        return std::nullopt;
    const QTableWidgetItem* date = table_->item(chosen.front()->row(), DateColumn);
    const QVariant index = date != nullptr ? date->data(lineRole) : QVariant();
    if (!index.isValid())
        return std::nullopt; // a series of drills
    return lines_[index.toULongLong()];
}

// A line with kept is copied from the keeper's memory, any other is read from the logbook by its
// id. Such a line was listed from the logbook, and this relies on the keeper still having one.
Outcome<FinishedFlight> LogbookWindow::flightOf(const Line& line) const
{
    if (line.kept)
        return keeper_.unwritten()[*line.kept];
    Outcome<LoggedFlight> logged = keeper_.logbook()->flight(line.id);
    if (!logged)
        return Outcome<FinishedFlight>::failure(logged.message());
    // The logged flight is a local of this call, so its parts can be moved out rather than copied.
    LoggedFlight& flight = logged.value();
    return FinishedFlight{std::move(flight.pilot), flight.startUtc, std::move(flight.result), std::move(flight.record)};
}

// Needs a current row with exercise, pilot and date items, which a row of drills lacks. Callers
// therefore ask chosenLine() first.
QString LogbookWindow::chosenLineText() const
{
    const int row = table_->currentRow();
    return QString("%1, %2, %3")
        .arg(table_->item(row, ExerciseColumn)->text(), table_->item(row, PilotColumn)->text(),
             table_->item(row, DateColumn)->text());
}

void LogbookWindow::say(const QString& message)
{
    showWarning(*this, "Quorvane - Logbook", message, "logbookWindowMessage", WarningHolds::ItsWindow);
}

// None means there is nothing to do: either no flight is chosen, or reading it failed and the user
// has been told here. Callers need no message of their own.
std::optional<FinishedFlight> LogbookWindow::chosenFlight()
{
    const std::optional<Line> line = chosenLine();
    if (!line)
        return std::nullopt;
    Outcome<FinishedFlight> flight = flightOf(*line);
    if (!flight) {
        say(QString("%1\n\n%2").arg(chosenLineText(), QString::fromStdString(flight.message())));
        return std::nullopt;
    }
    return std::move(flight.value());
}

void LogbookWindow::openChosen()
{
    if (const std::optional<FinishedFlight> flight = chosenFlight())
        emit debriefAsked(*flight);
}

// Works in two parts: the question is opened and this method returns, and the deletion happens in
// the lambda when the answer comes.
void LogbookWindow::deleteChosen()
{
    const std::optional<Line> line = chosenLine();
    if (!line)
        return;
    const QString what = chosenLineText();
    auto* confirmation = new QMessageBox(QMessageBox::Question, "Quorvane - Delete flight",
                                         QString("Delete this flight from the logbook for good?\n\n%1").arg(what),
                                         QMessageBox::Yes | QMessageBox::Cancel, this);
    confirmation->setObjectName("deleteConfirmation");
    confirmation->setDefaultButton(QMessageBox::Cancel);
    confirmation->setAttribute(Qt::WA_DeleteOnClose);
    // The line is captured by value because the lambda runs after this method's locals are gone.
    // With this as the context, it is not called once the window is destroyed.
    connect(confirmation, &QMessageBox::finished, this, [this, line = *line](int answer) {
        if (answer != QMessageBox::Yes)
            return;
        // A flight not yet written is dropped from the keeper; a logged one is deleted by its id.
        // If that fails, the table stays as it is, since the flight is still there.
        if (line.kept) {
            keeper_.forget(*line.kept);
        } else if (const Outcome<bool> deleted = keeper_.logbook()->deleteFlight(line.id); !deleted) {
            say(QString::fromStdString(deleted.message()));
            return;
        }
        list();
    });
    // open() does not wait for the answer, and the box deletes itself when closed.
    confirmation->open();
}

// Writes the rows as the table shows them, so filters and sorting shape the file. Returns what
// went wrong, or none. The first flight that can't be read ends the export before the file is
// touched, so no file is written with flights left out.
std::optional<QString> LogbookWindow::exportTo(const QString& path) const
{
    std::vector<ResultRow> rows;
    for (int row = 0; row < table_->rowCount(); ++row) {
        // Every row has a date item, drills included; theirs has no line, and they are passed
        // over.
        const QVariant index = table_->item(row, DateColumn)->data(lineRole);
        if (!index.isValid())
            continue;
        const Outcome<FinishedFlight> flight = flightOf(lines_[index.toULongLong()]);
        if (!flight)
            return QString::fromStdString(flight.message());
        // The row is made from the result, which knows neither when the flight started nor who
        // flew it.
        ResultRow line = exerciseRow(flight->result);
        line.startedUtc = utcText(flight->startUtc);
        line.pilot = flight->pilot;
        rows.push_back(std::move(line));
    }
    const std::string csv = resultsCsv(rows);
    // The view does not own the text, so csv must live until the write is done.
    return writeWholeFile(path, QByteArrayView(csv.data(), static_cast<qsizetype>(csv.size())));
}

void LogbookWindow::exportChosen()
{
    const QString path = QFileDialog::getSaveFileName(this, "Export flights", "quorvane-logbook.csv",
                                                      "Comma-separated values (*.csv)");
    // An empty path means the user cancelled, which is no error.
    if (path.isEmpty())
        return;
    if (const std::optional<QString> error = exportTo(path))
        QMessageBox::warning(this, "Quorvane - Export",
                             QString("The flights were not written to %1: %2").arg(path, *error));
}
