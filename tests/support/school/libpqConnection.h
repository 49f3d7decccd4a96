#pragma once

#include <libpq-fe.h>

#include <memory>
#include <string>
#include <vector>

#include "schoolTestServer.h"

// A connection to the test server through libpq alone, as a program of a student's own, or the
// superuser behind the roles, would reach it: not through the trainer's code.
namespace rawLibpq {

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

class Connection {
public:
    explicit Connection(const std::string& words)
        : connection_(PQconnectdb(words.c_str()))
    {
    }
    ~Connection() { PQfinish(connection_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    static Connection as(const std::string& user, const std::string& more = "")
    {
        return Connection(schoolTestServer::connection() + " user=" + user + " " + more);
    }
    static Connection admin() { return Connection(schoolTestServer::adminConnection()); }

    bool connected() const { return PQstatus(connection_) == CONNECTION_OK; }
    std::string message() const { return PQerrorMessage(connection_); }

    Result run(const std::string& sql, const std::vector<std::string>& values = {}) const
    {
        std::vector<const char*> pointers;
        for (const std::string& value : values)
            pointers.push_back(value.c_str());
        return Result(PQexecParams(connection_, sql.c_str(), static_cast<int>(pointers.size()), nullptr,
                                   pointers.data(), nullptr, nullptr, 0));
    }
    // The one value a query returns, or the error's SQLSTATE prefixed by "error ".
    std::string value(const std::string& sql, const std::vector<std::string>& values = {}) const
    {
        const Result result = run(sql, values);
        if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
            const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
            return std::string("error ") + (state != nullptr ? state : "") + " " + PQerrorMessage(connection_);
        }
        return PQntuples(result.get()) == 1 ? PQgetvalue(result.get(), 0, 0) : "";
    }
    // The SQLSTATE a statement fails with; empty when it succeeds.
    std::string failure(const std::string& sql, const std::vector<std::string>& values = {}) const
    {
        const Result result = run(sql, values);
        const ExecStatusType status = PQresultStatus(result.get());
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
            return "";
        const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
        return state != nullptr ? state : "no SQLSTATE";
    }

private:
    PGconn* connection_;
};

} // namespace rawLibpq
