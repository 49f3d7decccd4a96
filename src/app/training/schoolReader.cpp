/*
 * Runs the reads of the school's logbook on one thread, in the order asked. readClass() and
 * readProgress() wrap their question for read(), which queues it as a job; run() takes the jobs
 * one by one, and the answer is posted back to the reader's own thread. mutex_ guards reads_ and
 * stopping_, while school_ needs no lock because it is used on the reading thread alone.
 */
#include "schoolReader.h"

#include <utility>

// run() may use the mutex, the queue and the flag as soon as the thread starts, so thread_ must
// stay the last member declared.
SchoolReader::SchoolReader(SchoolServer server, QObject* parent)
    : QObject(parent)
    , server_(std::move(server))
    , thread_([this] { run(); })
{
}

SchoolReader::~SchoolReader()
{
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock: changed between the thread's test and its wait, the flag would be
        // missed and join() would not return.
        stopping_ = true;
        reads_.clear();
    }
    wake_.notify_one();
    thread_.join();
}

void SchoolReader::readClass(const ClassFilter& filter, std::function<void(const Outcome<ClassReading>&)> answered)
{
    // The filter is copied into the job, which runs after this call has returned.
    read<ClassReading>(
        [filter](const SchoolLogbook& school) -> Outcome<ClassReading> {
            Outcome<std::vector<ClassCell>> cells = school.classTable(filter);
            if (!cells)
                return Outcome<ClassReading>::failure(cells.message());
            return ClassReading{school.readsWholeClass(), std::move(cells.value()), school.notice()};
        },
        std::move(answered));
}

void SchoolReader::readProgress(const std::string& pilot, const std::string& student, ExerciseKind exercise,
                                std::function<void(const Outcome<std::vector<ProgressFlight>>&)> answered)
{
    read<std::vector<ProgressFlight>>(
        [pilot, student, exercise](const SchoolLogbook& school) {
            return school.progress(pilot, exercise, student.empty() ? std::nullopt : std::optional(student));
        },
        std::move(answered));
}

template <typename Answer>
void SchoolReader::read(std::function<Outcome<Answer>(const SchoolLogbook&)> reading,
                        std::function<void(const Outcome<Answer>&)> answered)
{
    auto job = [this, reading = std::move(reading), answered = std::move(answered)] {
        const std::string failure = open();
        Outcome<Answer> answer = failure.empty() ? reading(*school_) : Outcome<Answer>::failure(failure);
        if (!answer)
            school_.reset();
        // Posted to this object, so that it is dropped with it when the reader goes first.
        QMetaObject::invokeMethod(
            this, [answered, answer = std::move(answer)] { answered(answer); }, Qt::QueuedConnection);
    };
    {
        const std::lock_guard lock(mutex_);
        reads_.emplace_back(std::move(job));
    }
    wake_.notify_one();
}

std::string SchoolReader::open()
{
    if (school_ != nullptr)
        return {};
    Outcome<std::unique_ptr<SchoolLogbook>> opened = SchoolLogbook::open(server_);
    if (!opened)
        return opened.message();
    school_ = std::move(opened.value());
    return {};
}

void SchoolReader::run()
{
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !reads_.empty(); });
        if (stopping_)
            break;
        // Taken out of the queue before unlocking. The read then runs unlocked, so that the GUI
        // thread can queue another without waiting for the network.
        const std::function<void()> next = std::move(reads_.front());
        reads_.pop_front();
        lock.unlock();
        next();
        lock.lock();
    }
    lock.unlock();
    // Closed on the thread that opened and used it.
    school_.reset();
}
