/*
 * Shows the flights held on the school's server as a table of pilots by exercises, with the
 * progress of one chosen cell charted below. A changed date, the button or a new server leads to
 * readClass, which passes the reader a callback; the answer goes to showClass or showFailure.
 * showClass rebuilds the rows and ends in chartChosen, which asks the reader for the selected
 * cell's progress. The pilot and login stored in a flown cell lead from the selection back to a
 * question. A null reader_ means no server, and then nothing is asked.
 */
#include "classPage.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "logbookWindow.h"
#include "progressChart.h"

namespace {

// Only cells with flights carry these two values. The "-" cells carry neither, which is how
// chosenCell tells them apart.
constexpr int pilotRole = Qt::UserRole;
constexpr int studentRole = Qt::UserRole + 1;
const QColor passedShade(0xd9, 0xf0, 0xdc);
const QColor stuckShade(0xf8, 0xd7, 0xd7);
constexpr int longestHeaderLine = 20; // letters; a longer exercise title goes on over lines

QString scoreText(const std::optional<int>& score) { return score ? QString::number(*score) : QString("-"); }

QString flightsText(int flights) { return QString("%1 flight%2").arg(flights).arg(flights == 1 ? "" : "s"); }

// The exercise's title over as many lines as keep the columns narrow.
QString headerText(ExerciseKind kind)
{
    QStringList lines;
    for (const QString& word : QString::fromStdString(exerciseTitle(kind)).split(' ')) {
        // The 1 is the space between the words: a line of 12 letters takes a word of 7 (12 + 1 + 7
        // = 20) but not one of 8. A single word of more than 20 letters still gets a line,
        // unbroken.
        if (!lines.isEmpty() && lines.back().size() + 1 + word.size() <= longestHeaderLine)
            lines.back() += " " + word;
        else
            lines << word;
    }
    return lines.join('\n');
}

// Two lines for a cell, such as "Stuck · 3 flights" over "latest 55 · best 62". The best score
// decides whether scores are shown at all; a missing latest one beside it becomes "-".
QString cellText(const ClassCell& cell)
{
    const QString verdict = cell.passed ? "Passed" : (isStuck(cell) ? "Stuck" : "Not passed");
    const QString scores = cell.bestScore
        ? QString("latest %1 · best %2").arg(scoreText(cell.latestScore), scoreText(cell.bestScore))
        : QString("no score yet");
    return QString("%1 · %2\n%3").arg(verdict, flightsText(cell.flights), scores);
}

QString cellTip(const ClassCell& cell)
{
    // The three texts go in with one call, so a pilot's name that happens to contain "%2" stays as
    // it is and is not filled in by the next text.
    QString tip = QString("%1, %2: %3")
                      .arg(QString::fromStdString(cell.pilot), QString::fromStdString(exerciseTitle(cell.exercise)),
                           flightsText(cell.flights));
    if (cell.passed)
        tip += ", passed.";
    else if (isStuck(cell))
        tip += QString(" and none passed: stuck, and needs a word from the instructor.");
    else
        tip += ", not passed.";
    return tip
        + QString("\nLatest score %1, best %2; last flown %3.")
              .arg(scoreText(cell.latestScore), scoreText(cell.bestScore), localTimeText(cell.lastFlown));
}

std::chrono::sys_seconds startOfDay(const QDate& date)
{
    // The date and time are taken as local time and turned into seconds since the epoch in UTC.
    // Two hours ahead of UTC, the 5th starts at 22:00 UTC on the 4th.
    return std::chrono::sys_seconds(std::chrono::seconds(QDateTime(date, QTime(0, 0)).toSecsSinceEpoch()));
}

QDateEdit* dateEdit(const char* name, const QDate& date, QWidget* parent)
{
    auto* edit = new QDateEdit(date, parent);
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat("yyyy-MM-dd");
    // Starts disabled because its check box starts unticked; the toggled handler in the
    // constructor enables it.
    edit->setEnabled(false);
    return edit;
}

} // namespace

// A single pass clears it, however many flights there were. Without one, 2 flights are not yet
// stuck and 3 are.
bool isStuck(const ClassCell& cell) { return !cell.passed && cell.flights >= stuckAfterFlights; }

// Builds the filters, the table and the progress area, then starts without a server. The order
// matters at the end: readFrom writes to the status line, the table, the hint and the chart, so
// all of them must exist by then.
ClassPage::ClassPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("classPage");
    const QDate today = QDate::currentDate();
    fromCheck_ = new QCheckBox("Fro&m", this);
    fromCheck_->setObjectName("classFromCheck");
    fromDate_ = dateEdit("classFromDate", today.addMonths(-1), this);
    untilCheck_ = new QCheckBox("&Until", this);
    untilCheck_->setObjectName("classUntilCheck");
    untilDate_ = dateEdit("classUntilDate", today, this);
    readButton_ = new QPushButton("Read &again", this);
    readButton_->setObjectName("readClassButton");
    readButton_->setToolTip("Reads the school's logbook again, with the flights sent since.");
    auto* filters = new QHBoxLayout;
    filters->addWidget(fromCheck_);
    filters->addWidget(fromDate_);
    filters->addSpacing(12);
    filters->addWidget(untilCheck_);
    filters->addWidget(untilDate_);
    filters->addStretch();
    filters->addWidget(readButton_);
    // One handler serves both boxes: it sets both date fields from their boxes and reads again, as
    // ticking or unticking either changes what filter gives.
    for (QCheckBox* check : {fromCheck_, untilCheck_})
        connect(check, &QCheckBox::toggled, this, [this] {
            fromDate_->setEnabled(fromCheck_->isChecked());
            untilDate_->setEnabled(untilCheck_->isChecked());
            readClass();
        });
    // Connected after the fields got their first dates, so building the page starts no reading.
    for (QDateEdit* date : {fromDate_, untilDate_})
        connect(date, &QDateEdit::dateChanged, this, &ClassPage::readClass);
    connect(readButton_, &QPushButton::clicked, this, &ClassPage::readClass);

    status_ = new QLabel(this);
    status_->setObjectName("classStatus");
    status_->setWordWrap(true);

    // Column 0 is the pilot, and an exercise stands in the column of its enum value plus 1.
    // chosenCell takes the 1 off again, so a column put in between must change both.
    table_ = new QTableWidget(0, 1 + exerciseKindCount, this);
    table_->setObjectName("classTable");
    QStringList headers{"Pilot"};
    for (int kind = 0; kind < exerciseKindCount; ++kind)
        headers << headerText(static_cast<ExerciseKind>(kind));
    table_->setHorizontalHeaderLabels(headers);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setTabKeyNavigation(false);
    table_->setWordWrap(true);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Must follow the call for all columns, which would otherwise set the pilot's column to
    // stretch as well.
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(table_, &QTableWidget::itemSelectionChanged, this, &ClassPage::chartChosen);
    auto* legend
        = new QLabel(QString("Stuck: %1 or more flights of an exercise and none passed.").arg(stuckAfterFlights), this);
    legend->setObjectName("classLegend");
    legend->setWordWrap(true);

    progressHint_ = new QLabel(this);
    progressHint_->setObjectName("classProgressHint");
    progressHint_->setAlignment(Qt::AlignCenter);
    progress_ = new ProgressChart(this);
    progress_->hide();
    auto* tableArea = new QWidget(this);
    auto* tableLayout = new QVBoxLayout(tableArea);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(table_);
    tableLayout->addWidget(legend);
    auto* progressArea = new QWidget(this);
    auto* progressLayout = new QVBoxLayout(progressArea);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->addWidget(progressHint_);
    progressLayout->addWidget(progress_);
    split_ = new QSplitter(Qt::Vertical, this);
    split_->addWidget(tableArea);
    split_->addWidget(progressArea);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(status_);
    layout->addWidget(split_, 1);
    readFrom(std::nullopt);
}

ClassPage::~ClassPage() = default;

// Switches the page to a server or to none. With a server it ends in a reading even when the
// server is the same one as before.
void ClassPage::readFrom(const std::optional<SchoolServer>& server)
{
    if (!server) {
        reader_.reset();
        readButton_->setEnabled(false);
        showClass({});
        // Set after showClass, which writes a status of its own for an empty reading and would
        // replace this one.
        status_->setText("The logbook is kept on this computer only: Training → Logbook location... sends it to "
                         "the school's server.");
        return;
    }
    // The same server keeps its reader; only a different one, or the first, gets a new reader.
    if (reader_ == nullptr || reader_->server() != *server)
        reader_ = std::make_unique<SchoolReader>(*server);
    readButton_->setEnabled(true);
    readClass();
}

// An unticked box leaves its end of the range unset, so the flights are not bounded on that side.
ClassFilter ClassPage::filter() const
{
    ClassFilter filter;
    if (fromCheck_->isChecked())
        filter.from = startOfDay(fromDate_->date());
    // The bound is the midnight after the last day: the 10th gives 00:00 on the 11th, so an
    // evening flight on the 10th still counts. Adding a day to the date, not 24 hours to the time,
    // keeps it at midnight when the clocks change.
    if (untilCheck_->isChecked())
        filter.until = startOfDay(untilDate_->date().addDays(1));
    return filter;
}

void ClassPage::readClass()
{
    if (reader_ == nullptr)
        return;
    // Said before the question goes out, so that it cannot replace the text of the answer.
    showReading();
    // The dates are taken now; a later change of them starts another reading. Until the answer
    // comes the table keeps the class it had.
    reader_->readClass(filter(), [this](const Outcome<ClassReading>& answer) {
        if (answer)
            showClass(answer.value());
        else
            showFailure(QString::fromStdString(answer.message()));
    });
}

void ClassPage::showReading()
{
    status_->setStyleSheet({});
    status_->setText("Reading the school's logbook...");
}

// Changes the status line only: the table and the chart keep what was last read. showReading and
// showClass take the red away again.
void ClassPage::showFailure(const QString& message)
{
    status_->setStyleSheet("color: #a00000");
    status_->setText(message);
}

// Rebuilds the table from a reading in three passes: the rows, a "-" in every exercise cell, then
// the flown cells over them. The chosen cell is found again by pilot, login and exercise, since
// its row may have moved.
void ClassPage::showClass(const ClassReading& reading)
{
    // Taken before the contents are cleared, as it is read from the selected item, which clearing
    // deletes.
    const std::optional<Chosen> chosen = chosenCell();
    // Keeps the clearing and the choosing below from calling chartChosen halfway through. It
    // blocks the table's signals until the end of the method, but not the page's own loginKnown.
    const QSignalBlocker quiet(table_);
    table_->clearContents();
    rows_.clear();
    // Rows stand in the order in which their pilots first appear in the reading. One name sent by
    // two logins makes two rows, and a pilot with flights in three exercises makes one.
    for (const ClassCell& cell : reading.cells)
        if (std::ranges::find(rows_, Sender{cell.pilot, cell.student}) == rows_.end())
            rows_.push_back({cell.pilot, cell.student});
    // The login beside the name in the class: a name is only what a trainer was told, the login is
    // the server's to vouch for.
    const auto rowName = [&reading](const Sender& sender) {
        return QString::fromStdString(reading.readsWholeClass && !sender.student.empty()
                                          ? sender.pilot + " (" + sender.student + ")"
                                          : sender.pilot);
    };
    table_->setRowCount(static_cast<int>(rows_.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        auto* name = new QTableWidgetItem(rowName(rows_[static_cast<size_t>(row)]));
        // Enabled but not selectable, so a click on a name or on a "-" cell does not choose it for
        // the chart.
        name->setFlags(Qt::ItemIsEnabled);
        table_->setItem(row, 0, name);
        for (int kind = 0; kind < exerciseKindCount; ++kind) {
            auto* unflown = new QTableWidgetItem("-");
            unflown->setFlags(Qt::ItemIsEnabled);
            unflown->setTextAlignment(Qt::AlignCenter);
            unflown->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
            unflown->setToolTip("Not flown");
            table_->setItem(row, 1 + kind, unflown);
        }
    }
    int stuck = 0;
    for (const ClassCell& cell : reading.cells) {
        const Sender sender{cell.pilot, cell.student};
        // Always found, since rows_ was filled from these same cells.
        const int row = static_cast<int>(std::ranges::find(rows_, sender) - rows_.begin());
        auto* item = new QTableWidgetItem(cellText(cell));
        item->setData(pilotRole, QString::fromStdString(cell.pilot));
        item->setData(studentRole, QString::fromStdString(cell.student));
        item->setTextAlignment(Qt::AlignCenter);
        item->setToolTip(cellTip(cell));
        if (cell.passed)
            item->setBackground(passedShade);
        if (isStuck(cell)) {
            item->setBackground(stuckShade);
            QTableWidgetItem* name = table_->item(row, 0);
            // Gathers the exercises in the name's tip: the first gives "Stuck in: A", a second
            // makes it "Stuck in: A, B".
            name->setToolTip((name->toolTip().isEmpty() ? QString("Stuck in: ") : name->toolTip() + ", ")
                             + QString::fromStdString(exerciseTitle(cell.exercise)));
            // Built from the sender again and not added to the text in the cell, so a pilot stuck
            // in two exercises gets "(stuck)" once.
            name->setText(rowName(sender) + " (stuck)");
            ++stuck;
        }
        // Replaces the "-" item, which the table then deletes. The item must be in the table
        // before it can be made the current one below.
        table_->setItem(row, 1 + static_cast<int>(cell.exercise), item);
        if (chosen == Chosen{sender, cell.exercise})
            table_->setCurrentItem(item);
    }
    table_->resizeRowsToContents();

    QStringList status;
    // Asked first, so an instructor with no flights to see gets this text and not a class of 0
    // pilots.
    if (reading.cells.empty())
        status << (filter().from || filter().until ? "No flights on the school's server between these dates."
                                                   : "No flights on the school's server yet.");
    else if (reading.readsWholeClass)
        status << QString("The class: %1 pilot%2, %3 of them stuck in an exercise.")
                      .arg(rows_.size())
                      .arg(rows_.size() == 1 ? "" : "s")
                      .arg(stuck);
    else
        status << "Your flights on the school's server.";
    if (!reading.notice.empty())
        status << QString::fromStdString(reading.notice);
    status_->setStyleSheet({});
    status_->setText(status.join(' '));
    emit loginKnown(reading.readsWholeClass);
    // Called by hand because the table's signals are blocked. It also reads the progress of a kept
    // choice again, so the chart follows the new reading; if the cell is gone, the hint returns.
    chartChosen();
}

std::optional<ClassPage::Chosen> ClassPage::chosenCell() const
{
    const QList<QTableWidgetItem*> chosen = table_->selectedItems();
    // Empty for no selection, for the pilot's column and for an exercise not flown, which has no
    // stored pilot.
    if (chosen.isEmpty() || chosen.front()->column() == 0 || !chosen.front()->data(pilotRole).isValid())
        return std::nullopt;
    return Chosen{{chosen.front()->data(pilotRole).toString().toStdString(),
                   chosen.front()->data(studentRole).toString().toStdString()},
                  static_cast<ExerciseKind>(chosen.front()->column() - 1)};
}

void ClassPage::chartChosen()
{
    const std::optional<Chosen> chosen = chosenCell();
    // The old chart goes at once, so it is never seen beside another choice while the answer is
    // awaited.
    progress_->setVisible(false);
    progressHint_->setVisible(true);
    if (!chosen || reader_ == nullptr) {
        progressHint_->setText("Choose a pilot's exercise in the table to see the progress.");
        return;
    }
    progressHint_->setText("Reading the school's logbook...");
    reader_->readProgress(chosen->sender.pilot, chosen->sender.student, chosen->exercise,
                          [this, chosen](const Outcome<std::vector<ProgressFlight>>& answer) {
                              // The captured choice is the one the question was about. An answer
                              // for pilot A that arrives after B was chosen, or after the choice
                              // was dropped, is ignored.
                              if (chosenCell() != chosen)
                                  return; // another was chosen meanwhile, and its answer comes next
                              if (!answer) {
                                  // A failure here goes to the hint, so the status line keeps what
                                  // it says about the class.
                                  progressHint_->setText(QString::fromStdString(answer.message()));
                                  return;
                              }
                              showProgress(answer.value(), chosen->sender.pilot, chosen->exercise);
                          });
}

// Half the page for the charts when they first show, unless they were given more.
void ClassPage::showProgress(const std::vector<ProgressFlight>& flights, const std::string& pilot,
                             ExerciseKind exercise)
{
    progressHint_->setVisible(false);
    progress_->setVisible(true);
    progress_->showProgress(flights, pilot, exercise);
    // The sizes are the table's and the progress area's heights: 600 and 100 become 350 each,
    // while 150 and 250 stay as they are.
    if (const QList<int> sizes = split_->sizes(); sizes[1] < sizes[0])
        split_->setSizes({(sizes[0] + sizes[1]) / 2, (sizes[0] + sizes[1]) / 2});
}
