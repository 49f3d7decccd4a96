// One computer of the classroom: a student flies graded flights one after another, each saved to
// this computer's own logbook to wait for the school's server and sent by the trainer's sender.
//   classroomPilot <logbook> <server> <pilot> <flights> [<hold after>]
// Flies until the pilot's logbook holds <flights> flights (so a restart flies on from what is
// there), then waits until none waits for the server. With <hold after>, it stops after that many
// and reads a line before flying on, so that whoever drives it can act at that moment.
// On its output: "saved <id> <milliseconds since 1970>" for each flight, "holding", "landed" when
// every flight is saved and "sent" when the server holds them all.
#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "flightSender.h"
#include "flownFlight.h"
#include "logbook.h"

namespace {

int fail(const std::string& message)
{
    std::cerr << "classroomPilot: " << message << "\n";
    return 1;
}

int64_t millisecondsSinceEpoch()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5 && argc != 6)
        return fail("usage: classroomPilot <logbook> <server> <pilot> <flights> [<hold after>]");
    const std::filesystem::path path = argv[1];
    const SchoolServer server{argv[2]};
    const std::string pilot = argv[3];
    const size_t flights = std::stoul(argv[4]);
    const size_t holdAfter = argc == 6 ? std::stoul(argv[5]) : flights;

    Outcome<std::unique_ptr<Logbook>> opened = Logbook::open(path);
    if (!opened)
        return fail(opened.message());
    Logbook& logbook = *opened.value();
    const Outcome<std::vector<FlightSummary>> flown = logbook.flights(FlightFilter{pilot, std::nullopt});
    if (!flown)
        return fail(flown.message());

    FlightSender sender(path, server, [](const SendingState&) {});
    for (size_t n = flown->size(); n < flights; ++n) {
        if (n == holdAfter) {
            std::cout << "holding" << std::endl;
            std::string line;
            std::getline(std::cin, line);
        }
        const auto kind = static_cast<ExerciseKind>(n % exerciseKindCount);
        const FlownFlight flight = flyFlight(kind, static_cast<uint32_t>(1000 + n), 0.5);
        const auto start = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
        const Outcome<std::string> id
            = logbook.saveFlight(pilot, flight.result, flight.record, start, std::nullopt, server.connection);
        if (!id)
            return fail(id.message());
        std::cout << "saved " << id.value() << " " << millisecondsSinceEpoch() << std::endl;
        sender.flightWaiting();
    }
    std::cout << "landed" << std::endl;
    // The trainer is told again and again that flights wait, as each new flight would tell it,
    // so that a server that is back is not left for the sender's longest pause.
    for (;;) {
        const Outcome<std::vector<std::string>> waiting = logbook.waitingFlights(server.connection);
        if (!waiting)
            return fail(waiting.message());
        if (waiting->empty())
            break;
        sender.flightWaiting();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::cout << "sent" << std::endl;
    return 0;
}
