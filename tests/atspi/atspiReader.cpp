// atspiReader PID: reads the accessible objects of the program PID over the desktop's accessibility
// bus, as a screen reader does, on commands from standard input, one answer line each:
//   read NAME         ROLE<tab>DESCRIPTION<tab>TEXT of the object NAME
//   set NAME VALUE    sets its value, answers "ok"
//   wait NAME COUNT   waits up to five seconds for COUNT changes of its description, answers how
//                     many came and the text last put in, after a round trip that lets every
//                     earlier signal of the program arrive
// It answers "ready" once it listens for changes, and "error ..." to a command it cannot carry out.
#include <atspi/atspi.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace {

struct Heard {
    int descriptionChanges = 0;
    std::string lastInserted;
};

std::map<AtspiAccessible*, Heard> heard;

std::string taken(gchar* text)
{
    std::string result = text != nullptr ? text : "";
    g_free(text);
    return result;
}

// The message of a failed call, which the call's caller then reports.
struct Failure {
    std::string message;
};

void check(GError* error)
{
    if (error == nullptr)
        return;
    Failure failure{error->message};
    g_error_free(error);
    throw failure;
}

AtspiAccessible* programOf(guint pid)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        AtspiAccessible* desktop = atspi_get_desktop(0);
        const int count = atspi_accessible_get_child_count(desktop, nullptr);
        for (int i = 0; i < count; ++i) {
            AtspiAccessible* program = atspi_accessible_get_child_at_index(desktop, i, nullptr);
            if (program != nullptr && atspi_accessible_get_process_id(program, nullptr) == pid)
                return program;
            if (program != nullptr)
                g_object_unref(program);
        }
        g_object_unref(desktop);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw Failure{"the program never showed on the accessibility bus"};
}

AtspiAccessible* findNamed(AtspiAccessible* node, const std::string& name)
{
    const int count = atspi_accessible_get_child_count(node, nullptr);
    for (int i = 0; i < count; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(node, i, nullptr);
        if (child == nullptr)
            continue;
        if (taken(atspi_accessible_get_name(child, nullptr)) == name)
            return child;
        AtspiAccessible* found = findNamed(child, name);
        g_object_unref(child);
        if (found != nullptr)
            return found;
    }
    return nullptr;
}

class Objects {
public:
    explicit Objects(AtspiAccessible* program)
        : program_(program)
    {
    }

    AtspiAccessible* named(const std::string& name)
    {
        if (auto known = byName_.find(name); known != byName_.end())
            return known->second;
        AtspiAccessible* found = findNamed(program_, name);
        if (found == nullptr)
            throw Failure{"nothing named " + name};
        return byName_[name] = found;
    }

private:
    AtspiAccessible* program_;
    std::map<std::string, AtspiAccessible*> byName_;
};

void hear(AtspiEvent* event, void*)
{
    Heard& from = heard[event->source];
    if (std::string(event->type).starts_with("object:property-change:accessible-description"))
        ++from.descriptionChanges;
    else if (G_VALUE_HOLDS_STRING(&event->any_data))
        from.lastInserted = g_value_get_string(&event->any_data);
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

void listen()
{
    AtspiEventListener* listener = atspi_event_listener_new(hear, nullptr, nullptr);
    for (const char* kind : {"object:property-change:accessible-description", "object:text-changed:insert"}) {
        GError* error = nullptr;
        atspi_event_listener_register(listener, kind, &error);
        check(error);
    }
}

std::string textOf(AtspiAccessible* object)
{
    AtspiText* text = atspi_accessible_get_text_iface(object);
    if (text == nullptr)
        return "(no text)";
    GError* error = nullptr;
    std::string result = taken(atspi_text_get_text(text, 0, -1, &error));
    g_object_unref(text);
    check(error);
    return result;
}

std::string read(AtspiAccessible* object)
{
    GError* error = nullptr;
    std::string role = taken(atspi_accessible_get_role_name(object, &error));
    check(error);
    std::string description = taken(atspi_accessible_get_description(object, &error));
    check(error);
    return role + "\t" + description + "\t" + textOf(object);
}

std::string set(AtspiAccessible* object, double value)
{
    AtspiValue* valued = atspi_accessible_get_value_iface(object);
    if (valued == nullptr)
        throw Failure{"no value to set"};
    GError* error = nullptr;
    atspi_value_set_current_value(valued, value, &error);
    g_object_unref(valued);
    check(error);
    return "ok";
}

void drainEvents()
{
    while (g_main_context_iteration(nullptr, FALSE)) { }
}

std::string wait(AtspiAccessible* object, int count)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    drainEvents();
    while (heard[object].descriptionChanges < count && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        drainEvents();
    }
    textOf(object);
    drainEvents();
    return std::to_string(heard[object].descriptionChanges) + "\t" + heard[object].lastInserted;
}

std::string answer(Objects& objects, const std::string& line)
{
    std::istringstream words(line);
    std::string command;
    std::string name;
    words >> command;
    std::getline(words >> std::ws, name);
    if (command == "read")
        return read(objects.named(name));
    // The object's name comes first, the number last.
    const auto lastSpace = name.rfind(' ');
    if (lastSpace == std::string::npos)
        throw Failure{"no number in: " + line};
    const std::string number = name.substr(lastSpace + 1);
    name.resize(lastSpace);
    if (command == "set")
        return set(objects.named(name), std::stod(number));
    if (command == "wait")
        return wait(objects.named(name), std::stoi(number));
    throw Failure{"unknown command: " + line};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: atspiReader PID\n";
        return 2;
    }
    if (atspi_init() > 1) {
        std::cout << "error no accessibility bus" << std::endl;
        return 1;
    }
    // Every call answers within a few seconds or fails, so a stuck program cannot hang the reader.
    atspi_set_timeout(3000, 10000);
    try {
        Objects objects(programOf(static_cast<guint>(std::strtoul(argv[1], nullptr, 10))));
        listen();
        std::cout << "ready" << std::endl;
        for (std::string line; std::getline(std::cin, line);) {
            try {
                std::cout << answer(objects, line) << std::endl;
            } catch (const Failure& failure) {
                std::cout << "error " << failure.message << std::endl;
            }
        }
    } catch (const Failure& failure) {
        std::cout << "error " << failure.message << std::endl;
        return 1;
    }
    return 0;
}
