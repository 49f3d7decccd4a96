#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A call into SQLite that failed, with SQLite's own words for why.
struct SqliteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SqliteStatement;

// One connection to a database file; every failing call throws SqliteError.
class SqliteDatabase {
public:
    enum class Mode { ReadOnly, ReadWrite, ReadWriteCreate };

    SqliteDatabase(const std::filesystem::path& path, Mode mode);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Statements without parameters: pragmas and the schema's own text.
    void execute(const char* sql);
    SqliteStatement prepare(const char* sql);
    // A pragma or query that gives one whole number.
    int64_t integer(const char* sql);
    // True when SQLite opened it read-only although writing was asked: the file is not writable.
    bool readOnly() const;
    [[noreturn]] void fail() const;

private:
    sqlite3* handle_ = nullptr;
};

// One prepared statement; parameters are bound by their number, from 1.
class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& database, sqlite3_stmt* statement);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& bind(int index, int64_t value);
    SqliteStatement& bind(int index, double value);
    SqliteStatement& bind(int index, const std::string& text);
    SqliteStatement& bind(int index, std::span<const uint8_t> blob);
    SqliteStatement& bind(int index, std::optional<double> value);
    SqliteStatement& bind(int index, std::optional<int64_t> value);
    SqliteStatement& bind(int index, std::optional<std::string> text);

    // True while there is a row to read; false once the statement is done.
    bool step();
    // Runs a statement that gives no rows.
    void run();
    void reset();

    int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    std::vector<uint8_t> blob(int column) const;
    std::optional<int64_t> optionalInteger(int column) const;
    std::optional<double> optionalReal(int column) const;
    std::optional<std::string> optionalText(int column) const;

private:
    void check(int code);

    SqliteDatabase& database_;
    sqlite3_stmt* statement_ = nullptr;
};

// BEGIN IMMEDIATE: the write lock is taken at the start, so a busy writer waits in the busy
// timeout instead of failing halfway. Rolled back unless committed.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase& database);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void commit();

private:
    SqliteDatabase& database_;
    bool committed_ = false;
};
