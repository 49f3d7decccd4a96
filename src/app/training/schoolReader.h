#pragma once

#include <QObject>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "schoolLogbook.h"

// What one reading of the school's logbook gives the class page.
struct ClassReading {
    bool readsWholeClass = false; // an instructor's login
    std::vector<ClassCell> cells;
    std::string notice; // why the server's logbook is only read, when it is
};

// Reads the school's logbook on a thread of its own, one read after another, so that no window
// waits on the network. The connection is opened at the first read and kept for the next; a
// failure drops it, and the next read connects again. Each answer is handed to the object's own
// (the GUI) thread.
class SchoolReader : public QObject {
public:
    explicit SchoolReader(SchoolServer server, QObject* parent = nullptr);
    // Waits for the read under way; those not begun are dropped, and no answer comes after.
    ~SchoolReader() override;
    SchoolReader(const SchoolReader&) = delete;
    SchoolReader& operator=(const SchoolReader&) = delete;

    const SchoolServer& server() const { return server_; }
    void readClass(const ClassFilter& filter, std::function<void(const Outcome<ClassReading>&)> answered);
    // The pilot's flights that the student's login sent.
    void readProgress(const std::string& pilot, const std::string& student, ExerciseKind exercise,
                      std::function<void(const Outcome<std::vector<ProgressFlight>>&)> answered);

private:
    template <typename Answer>
    void read(std::function<Outcome<Answer>(const SchoolLogbook&)> reading,
              std::function<void(const Outcome<Answer>&)> answered);
    // The logbook to read, opened when it is not; why not, when it cannot be.
    std::string open();
    void run();

    const SchoolServer server_;
    std::unique_ptr<SchoolLogbook> school_; // the reading thread's alone
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> reads_;
    bool stopping_ = false;
    std::thread thread_;
};
