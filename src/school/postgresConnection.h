#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "flightColumns.h"
#include "schoolServer.h"

struct pg_conn;
struct pg_result;

// A call to the server that failed, in libpq's or the server's own words; the SQLSTATE tells
// which, empty when the connection itself failed.
struct PostgresError : std::runtime_error {
    PostgresError(const std::string& message, std::string state)
        : std::runtime_error(message)
        , sqlState(std::move(state))
    {
    }
    std::string sqlState;
};

// A statement's parameters, by their number from $1: text as the server reads it, bytes sent as
// they are, or NULL; never pasted into the statement.
class PostgresParameters {
public:
    PostgresParameters& add(const StoredValue& value);
    PostgresParameters& add(const std::string& text) { return add(StoredValue(text)); }
    PostgresParameters& add(std::span<const uint8_t> bytes);

private:
    friend class PostgresConnection;
    std::vector<std::optional<std::string>> values_;
    std::vector<int> binary_;
};

// The rows a statement gave, read one at a time as SQLite's are.
class PostgresRows {
public:
    explicit PostgresRows(pg_result* result);
    ~PostgresRows();
    PostgresRows(PostgresRows&& other) noexcept;
    PostgresRows(const PostgresRows&) = delete;
    PostgresRows& operator=(const PostgresRows&) = delete;

    // True while there is a row to read.
    bool step();
    // The rows an INSERT, UPDATE or DELETE changed.
    int64_t changed() const;

    int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    std::vector<uint8_t> blob(int column) const;
    std::optional<int64_t> optionalInteger(int column) const;
    std::optional<double> optionalReal(int column) const;
    std::optional<std::string> optionalText(int column) const;

private:
    friend class PostgresConnection;
    bool isNull(int column) const;

    pg_result* result_ = nullptr;
    int row_ = -1;
};

// One connection to a school's server.
class PostgresConnection {
public:
    // Throws PostgresError when the server cannot be reached or refuses the login.
    explicit PostgresConnection(const SchoolServer& server);
    ~PostgresConnection();
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    PostgresRows execute(const std::string& sql, const PostgresParameters& parameters = {});
    // The command's tag, as "COMMIT" or "ROLLBACK".
    static std::string commandTag(const PostgresRows& rows);
    // Whether the connection is encrypted.
    bool usesTls() const;

private:
    pg_conn* connection_ = nullptr;
};

// Rolled back unless committed.
class PostgresTransaction {
public:
    explicit PostgresTransaction(PostgresConnection& connection);
    ~PostgresTransaction();
    PostgresTransaction(const PostgresTransaction&) = delete;
    PostgresTransaction& operator=(const PostgresTransaction&) = delete;

    void commit();

private:
    PostgresConnection& connection_;
    bool committed_ = false;
};
