#pragma once

#include <string>

#include "outcome.h"

// A school's PostgreSQL server, as libpq is told to reach it: a postgresql:// address or
// key=value words. It never holds a password: libpq finds that in the pilot's password file or
// by the server's other methods, so the trainer neither keeps nor shows one.
struct SchoolServer {
    std::string connection;
    bool requireTls = false; // otherwise TLS is used whenever the server offers it

    // "school on 10.0.0.5 as ann", for the windows; never anything secret.
    std::string shown() const;
    // Whether the connection itself asks for the server's certificate to be checked, which is
    // more than requiring TLS.
    bool verifiesCertificate() const;

    friend bool operator==(const SchoolServer&, const SchoolServer&) = default;
};

// Whether the text names a server, checked by libpq's own reading of it; why not, when not.
Outcome<SchoolServer> schoolServer(const std::string& connection, bool requireTls = false);
// Whether the text is a postgresql:// or postgres:// address, as the command line tells a server
// from anything else.
bool isServerAddress(const std::string& text);
