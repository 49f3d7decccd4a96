#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "schoolServer.h"

// The throw-away server the test command starts for the school's tests: its folder is in
// QUORVANE_SCHOOL_SERVER, with the connection words of the server (server.conf) and of its
// superuser (admin.conf); the logins' passwords are in the password file PGPASSFILE names.
namespace schoolTestServer {

inline std::filesystem::path folder()
{
    const char* folder = std::getenv("QUORVANE_SCHOOL_SERVER");
    return folder != nullptr ? folder : "";
}

inline std::string firstLineOf(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

inline std::string connection() { return firstLineOf(folder() / "server.conf"); }
inline std::string adminConnection() { return firstLineOf(folder() / "admin.conf"); }

// One of the server's logins: students ann, bob and student01..30, instructor cy.
inline SchoolServer login(const std::string& user, bool requireTls = false)
{
    return SchoolServer{connection() + " user=" + user, requireTls};
}

// Stops or starts the server again on its port, as its machine going away and coming back.
inline bool control(const char* command)
{
    const std::string line = std::string("bash '") + QUORVANE_SCHOOL_SERVER_SCRIPT + "' " + command + " '"
        + folder().string() + "' >/dev/null";
    return std::system(line.c_str()) == 0;
}

// A name no other run of the tests has given, so that tests sharing the server stay apart.
inline std::string uniqueName(const std::string& name)
{
    std::random_device entropy;
    return name + "-" + std::to_string(entropy() % 1000000000u);
}

} // namespace schoolTestServer
