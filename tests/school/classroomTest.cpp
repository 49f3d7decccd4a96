#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <thread>

#include "libpqConnection.h"
#include "logbook.h"
#include "schoolLogbook.h"
#include "schoolTestServer.h"

// A classroom of trainers, each its own process with its own logbook and its own student's login,
// sending to one server while a computer is unplugged, another loses the network and the server
// itself goes away: the instructor finds every flight once.
namespace {

namespace fs = std::filesystem;
namespace server = schoolTestServer;

// The port of the test server, from its connection words.
int serverPort()
{
    std::smatch port;
    const std::string words = server::connection();
    return std::regex_search(words, port, std::regex("port=([0-9]+)")) ? std::stoi(port[1]) : 0;
}

// A loopback relay to the server: the network between one computer and the server, cut (its
// connections closed, nobody let in) and restored on the same port.
class Relay {
public:
    explicit Relay(int target)
        : target_(target)
    {
        if (!listen() || pipe2(wake_, O_CLOEXEC) != 0 || pipe2(acknowledged_, O_CLOEXEC) != 0)
            throw std::runtime_error("the relay cannot listen");
        thread_ = std::thread([this] { run(); });
    }
    ~Relay()
    {
        command('q');
        thread_.join();
        for (const int end : {wake_[0], wake_[1], acknowledged_[0], acknowledged_[1]})
            close(end);
    }
    int port() const { return port_; }
    void cut() { command('c'); }
    void restore() { command('r'); }

private:
    bool listen()
    {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int yes = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port_));
        socklen_t length = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 64) != 0
            || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            failure_ = errno;
            close(listener_);
            listener_ = -1;
            return false;
        }
        port_ = ntohs(address.sin_port);
        return true;
    }
    int connectToTarget() const
    {
        const int socketToTarget = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(target_));
        if (connect(socketToTarget, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(socketToTarget);
            return -1;
        }
        return socketToTarget;
    }
    void command(char what)
    {
        const std::lock_guard lock(commanding_);
        EXPECT_EQ(write(wake_[1], &what, 1), 1);
        char done = 0;
        EXPECT_EQ(read(acknowledged_[0], &done, 1), 1);
        EXPECT_EQ(done, 1) << "the relay cannot listen again on its port " << port_ << ": " << std::strerror(failure_);
    }
    void closeAll()
    {
        for (const auto& [from, to] : peers_)
            close(from);
        peers_.clear();
    }
    void run()
    {
        for (;;) {
            std::vector<pollfd> watched{{wake_[0], POLLIN, 0}};
            if (listener_ >= 0)
                watched.push_back({listener_, POLLIN, 0});
            for (const auto& [from, to] : peers_)
                watched.push_back({from, POLLIN, 0});
            poll(watched.data(), watched.size(), -1);
            for (const pollfd& ready : watched) {
                if (ready.revents == 0)
                    continue;
                if (ready.fd == wake_[0]) {
                    char what = 0;
                    if (read(wake_[0], &what, 1) != 1)
                        what = 'q';
                    if (what == 'c' || what == 'q') {
                        closeAll();
                        close(listener_);
                        listener_ = -1;
                    }
                    const char done = what == 'r' && listener_ < 0 && !listen() ? 0 : 1;
                    if (write(acknowledged_[1], &done, 1) != 1 || what == 'q')
                        return;
                    break; // the sockets watched may be gone
                }
                if (ready.fd == listener_) {
                    const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                    const int target = connectToTarget();
                    if (client >= 0 && target >= 0) {
                        peers_[client] = target;
                        peers_[target] = client;
                    } else {
                        close(client);
                        close(target);
                    }
                    continue;
                }
                const auto peer = peers_.find(ready.fd);
                if (peer == peers_.end())
                    continue;
                char bytes[65536];
                const ssize_t got = read(ready.fd, bytes, sizeof bytes);
                if (got <= 0 || send(peer->second, bytes, static_cast<size_t>(got), MSG_NOSIGNAL) != got) {
                    const int other = peer->second;
                    close(ready.fd);
                    close(other);
                    peers_.erase(ready.fd);
                    peers_.erase(other);
                    break;
                }
            }
        }
    }

    const int target_;
    int port_ = 0;
    int listener_ = -1;
    int failure_ = 0; // why it last failed to listen
    int wake_[2] = {-1, -1};
    int acknowledged_[2] = {-1, -1};
    std::mutex commanding_;
    std::map<int, int> peers_; // each end's socket to the other's
    std::thread thread_;
};

// One computer's trainer: a classroomPilot process, its lines read as they come. Every file of
// this test is closed on exec, so that no pilot holds another's pipe or the relay's port.
class Pilot {
public:
    Pilot(std::string login, std::string name, fs::path logbook, std::string connection, fs::path passwords)
        : login_(std::move(login))
        , name_(std::move(name))
        , logbook_(std::move(logbook))
        , connection_(std::move(connection) + " user=" + login_)
        , passwords_(std::move(passwords))
    {
    }
    ~Pilot()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        closeFiles();
    }

    const std::string& login() const { return login_; }
    const std::string& name() const { return name_; }
    const fs::path& logbook() const { return logbook_; }
    const std::string& connection() const { return connection_; }
    int output() const { return output_; }
    const std::set<std::string>& saved() const { return saved_; }
    const std::string& lastWord() const { return lastWord_; }

    void start(int flights, std::optional<int> holdAfter)
    {
        int toPilot[2];
        int fromPilot[2];
        ASSERT_EQ(pipe2(toPilot, O_CLOEXEC), 0);
        ASSERT_EQ(pipe2(fromPilot, O_CLOEXEC), 0);
        std::vector<std::string> arguments{QUORVANE_CLASSROOM_PILOT, logbook_.string(), connection_, name_,
                                           std::to_string(flights)};
        if (holdAfter)
            arguments.push_back(std::to_string(*holdAfter));
        std::vector<std::string> environment{"PGPASSFILE=" + passwords_.string()};
        for (char** variable = environ; *variable != nullptr; ++variable)
            if (!std::string_view(*variable).starts_with("PGPASSFILE="))
                environment.push_back(*variable);
        // Made before the fork: the relay's thread may hold the allocator's lock at that moment.
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& variable : environment)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        pid_ = fork();
        ASSERT_GE(pid_, 0);
        if (pid_ == 0) {
            dup2(toPilot[0], STDIN_FILENO);
            dup2(fromPilot[1], STDOUT_FILENO);
            for (const int end : {toPilot[0], toPilot[1], fromPilot[0], fromPilot[1]})
                close(end);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        close(toPilot[0]);
        close(fromPilot[1]);
        input_ = toPilot[1];
        output_ = fromPilot[0];
        lastWord_.clear();
    }
    // Reads what the pilot wrote; false at the end of its output.
    bool read()
    {
        char bytes[4096];
        const ssize_t got = ::read(output_, bytes, sizeof bytes);
        if (got <= 0)
            return false;
        pending_.append(bytes, static_cast<size_t>(got));
        for (size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1)) {
            const std::string line = pending_.substr(0, end);
            lastWord_ = line.substr(0, line.find(' '));
            if (lastWord_ == "saved")
                saved_.insert(line.substr(6, 32));
        }
        return true;
    }
    void flyOn() { ASSERT_EQ(write(input_, "\n", 1), 1); }
    void unplug()
    {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        closeFiles();
    }
    // Its exit status once its output has ended.
    int status()
    {
        int status = -1;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        closeFiles();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    void closeFiles()
    {
        for (int* file : {&input_, &output_}) {
            if (*file >= 0)
                close(*file);
            *file = -1;
        }
    }

    const std::string login_;
    const std::string name_;
    const fs::path logbook_;
    const std::string connection_;
    const fs::path passwords_;
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string pending_;
    std::string lastWord_;
    std::set<std::string> saved_;
};

// Reads the pilots' output until each of those named has said the word (or ended).
void readUntil(std::vector<Pilot*> pilots, const std::string& word)
{
    const auto said = [&word](Pilot* pilot) { return pilot->lastWord() == word; };
    while (!std::all_of(pilots.begin(), pilots.end(), said)) {
        std::vector<pollfd> watched;
        std::vector<Pilot*> watchedPilots;
        for (Pilot* pilot : pilots) {
            if (!said(pilot)) {
                watched.push_back({pilot->output(), POLLIN, 0});
                watchedPilots.push_back(pilot);
            }
        }
        // Only a guard: every step here ends on a pilot's word, long before this.
        ASSERT_GT(poll(watched.data(), watched.size(), 600000), 0) << "no pilot said anything for ten minutes";
        for (size_t i = 0; i < watched.size(); ++i) {
            if (watched[i].revents != 0) {
                ASSERT_TRUE(watchedPilots[i]->read()) << watchedPilots[i]->login() << " ended before saying " << word;
            }
        }
    }
}

// The server's password file with the student's line for the relay's port in place of the server's.
fs::path passwordsThrough(int relayPort, const std::string& login, const fs::path& folder)
{
    std::ifstream in(server::folder() / "pgpass");
    const fs::path path = folder / "pgpass-through-relay";
    std::ofstream out(path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    for (std::string line; std::getline(in, line);) {
        const size_t user = line.find(':', line.find(':', line.find(':') + 1) + 1) + 1;
        if (line.compare(user, login.size() + 1, login + ":") == 0)
            out << "127.0.0.1:" << relayPort << ":*:" << line.substr(user) << "\n";
    }
    return path;
}

// The flights that wait on the pilot's computer, as its logbook holds them.
int waitingOn(const Pilot& pilot)
{
    const Outcome<std::unique_ptr<Logbook>> logbook = Logbook::open(pilot.logbook());
    if (!logbook) {
        ADD_FAILURE() << logbook.message();
        return -1;
    }
    const Outcome<std::vector<std::string>> waiting = logbook.value()->waitingFlights(pilot.connection());
    if (!waiting) {
        ADD_FAILURE() << waiting.message();
        return -1;
    }
    return static_cast<int>(waiting->size());
}

class ClassroomTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A pilot that has ended is not a reason to end the test.
        signal(SIGPIPE, SIG_IGN);
        std::string folder = (fs::temp_directory_path() / "classroomTest-XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        folder_ = folder;
    }
    void TearDown() override
    {
        // A failure may have left the server stopped, for the tests after this one.
        if (HasFailure()) {
            EXPECT_TRUE(server::control("restart"));
        }
        const rawLibpq::Connection admin = rawLibpq::Connection::admin();
        EXPECT_EQ(admin.failure("DELETE FROM quorvane.flights WHERE starts_with(pilot, $1)", {prefix_}), "")
            << admin.message();
        fs::remove_all(folder_);
    }

    // A computer for each of the first `students` logins, sending straight to the server.
    void seatClass(int students)
    {
        for (int i = 1; i <= students; ++i) {
            const std::string login = (i < 10 ? "student0" : "student") + std::to_string(i);
            pilots_.push_back(std::make_unique<Pilot>(login, prefix_ + " " + login, folder_ / login / "logbook.sqlite",
                                                      server::connection(), server::folder() / "pgpass"));
        }
    }
    // That computer reaches the server through the relay instead.
    void throughRelay(Pilot& pilot, const Relay& relay)
    {
        const std::string connection = "host=127.0.0.1 port=" + std::to_string(relay.port()) + " dbname=school";
        for (std::unique_ptr<Pilot>& seated : pilots_) {
            if (seated.get() == &pilot) {
                seated = std::make_unique<Pilot>(pilot.login(), pilot.name(), pilot.logbook(), connection,
                                                 passwordsThrough(relay.port(), pilot.login(), folder_));
                return;
            }
        }
    }
    std::vector<Pilot*> all() const
    {
        std::vector<Pilot*> pilots;
        for (const std::unique_ptr<Pilot>& pilot : pilots_)
            pilots.push_back(pilot.get());
        return pilots;
    }
    void expectEachLandedWith(int flightsEach) const
    {
        for (Pilot* pilot : all()) {
            EXPECT_EQ(pilot->status(), 0) << pilot->login();
            EXPECT_EQ(pilot->saved().size(), static_cast<size_t>(flightsEach)) << pilot->login();
        }
    }
    // The instructor's class table and each student's flights hold every flight saved, once;
    // behind the roles, every row is its pilot's own login's.
    void expectEveryFlightOnceAtTheInstructor(int flightsEach) const
    {
        Outcome<std::unique_ptr<SchoolLogbook>> instructor = SchoolLogbook::open(server::login("cy"));
        ASSERT_TRUE(instructor) << instructor.message();
        const Outcome<std::vector<ClassCell>> table = instructor.value()->classTable();
        ASSERT_TRUE(table) << table.message();
        std::map<std::string, int> flightsInTable;
        for (const ClassCell& cell : table.value())
            if (cell.pilot.starts_with(prefix_))
                flightsInTable[cell.pilot] += cell.flights;
        ASSERT_EQ(flightsInTable.size(), pilots_.size());
        for (Pilot* pilot : all()) {
            EXPECT_EQ(flightsInTable[pilot->name()], flightsEach) << pilot->name();
            const Outcome<std::vector<FlightSummary>> flights
                = instructor.value()->flights({pilot->name(), std::nullopt});
            ASSERT_TRUE(flights) << flights.message();
            std::set<std::string> ids;
            for (const FlightSummary& flight : flights.value())
                ids.insert(flight.id);
            EXPECT_EQ(flights->size(), ids.size()) << pilot->name();
            EXPECT_EQ(ids, pilot->saved()) << pilot->name();
        }
        const rawLibpq::Connection admin = rawLibpq::Connection::admin();
        const std::string flights = std::to_string(pilots_.size() * flightsEach);
        EXPECT_EQ(admin.value("SELECT count(*) || ' ' || count(DISTINCT id) || ' ' || count(DISTINCT (owner, pilot))"
                              " || ' ' || count(*) FILTER (WHERE pilot <> $1 || ' ' || owner)"
                              " FROM quorvane.flights WHERE starts_with(pilot, $1)",
                              {prefix_}),
                  flights + " " + flights + " " + std::to_string(pilots_.size()) + " 0");
    }

    const std::string prefix_ = server::uniqueName("Class");
    fs::path folder_;
    std::vector<std::unique_ptr<Pilot>> pilots_;
};

TEST_F(ClassroomTest, TwentyStudentsFlightsReachTheInstructorOnceThroughUnpluggingANetworkCutAndTheServerAway)
{
    constexpr int flightsEach = 8;
    constexpr int holdAfter = 4;
    Relay relay(serverPort());
    seatClass(20);
    throughRelay(*all()[1], relay);
    const std::vector<Pilot*> everyone = all();
    Pilot& unplugged = *everyone[0];
    Pilot& offTheNetwork = *everyone[1];
    const std::vector<Pilot*> others(everyone.begin() + 1, everyone.end());
    std::vector<Pilot*> sendingToTheServer(everyone.begin() + 2, everyone.end());
    sendingToTheServer.push_back(&unplugged);

    for (Pilot* pilot : everyone)
        pilot->start(flightsEach, holdAfter);
    readUntil(everyone, "holding");
    // Halfway: one computer unplugged, one network cut and the server stopped, the others flying on.
    unplugged.unplug();
    relay.cut();
    ASSERT_TRUE(server::control("stop"));
    for (Pilot* pilot : others)
        pilot->flyOn();
    readUntil(others, "landed");
    for (Pilot* pilot : others)
        EXPECT_GE(waitingOn(*pilot), flightsEach - holdAfter) << pilot->login();
    ASSERT_TRUE(server::control("restart"));
    unplugged.start(flightsEach, std::nullopt);
    readUntil(sendingToTheServer, "sent");
    EXPECT_GE(waitingOn(offTheNetwork), flightsEach - holdAfter);
    relay.restore();
    readUntil({&offTheNetwork}, "sent");
    expectEachLandedWith(flightsEach);
    expectEveryFlightOnceAtTheInstructor(flightsEach);
}

TEST_F(ClassroomTest, ThirtyTrainersSendingAtOnceDeliverEveryFlightOnce)
{
    constexpr int flightsEach = 10;
    seatClass(30);
    for (Pilot* pilot : all())
        pilot->start(flightsEach, std::nullopt);
    readUntil(all(), "sent");
    expectEachLandedWith(flightsEach);
    expectEveryFlightOnceAtTheInstructor(flightsEach);
}

} // namespace
