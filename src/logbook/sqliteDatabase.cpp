/*
 * Wraps an SQLite connection, its prepared statements and its transactions in objects that release
 * them when they go out of scope. A database prepares statements; the caller binds values to one,
 * steps through its rows and reads the columns. Failures of opening, executing, preparing, binding
 * and stepping are thrown as SqliteError with SQLite's own words. Statements and transactions hold
 * a reference to their database, so it must outlive them.
 */
#include "sqliteDatabase.h"

#include <sqlite3.h>
#include <system_error>

namespace {

// How long a writer waits for another connection's transaction before it gives up.
constexpr int busyTimeoutMilliseconds = 10000;

int openFlags(SqliteDatabase::Mode mode)
{
    switch (mode) {
    case SqliteDatabase::Mode::ReadOnly:
        return SQLITE_OPEN_READONLY;
    case SqliteDatabase::Mode::ReadWrite:
        return SQLITE_OPEN_READWRITE;
    case SqliteDatabase::Mode::ReadWriteCreate:
        break;
    }
    return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
}

// SQLite's words, with the system's where a file operation failed: "disk I/O error (File too large)".
std::string reasonOf(sqlite3* handle)
{
    std::string reason = sqlite3_errmsg(handle);
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE, 778, gives 10,
    // SQLITE_IOERR.
    const int code = sqlite3_errcode(handle) & 0xFF;
    const int systemError = sqlite3_system_errno(handle);
    if ((code == SQLITE_IOERR || code == SQLITE_FULL || code == SQLITE_CANTOPEN) && systemError != 0)
        reason += " (" + std::generic_category().message(systemError) + ")";
    return reason;
}

} // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path& path, Mode mode)
{
    // Without SQLite's mutex, a connection and its statements may be used by only one thread at a
    // time.
    const int code = sqlite3_open_v2(path.c_str(), &handle_, openFlags(mode) | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        // A failed open usually still yields a handle that holds the message. The message is
        // copied before the handle is closed, and closed here because a constructor that throws
        // gets no destructor call.
        const std::string reason = handle_ ? reasonOf(handle_) : sqlite3_errstr(code);
        sqlite3_close(handle_);
        throw SqliteError(reason);
    }
    sqlite3_extended_result_codes(handle_, 1);
    sqlite3_busy_timeout(handle_, busyTimeoutMilliseconds);
    // The file may come from anywhere: its schema runs no functions with side effects, and
    // nothing may edit the schema behind SQLite's back.
    sqlite3_db_config(handle_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(handle_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

// Statements must be finalized first: sqlite3_close refuses with SQLITE_BUSY while one is left,
// and the connection stays open.
SqliteDatabase::~SqliteDatabase() { sqlite3_close(handle_); }

void SqliteDatabase::execute(const char* sql)
{
    // Runs several statements in turn and stops at the first that fails; those before it stay in
    // effect unless a surrounding transaction is rolled back.
    if (sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail();
}

SqliteStatement SqliteDatabase::prepare(const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    // Compiles only the first statement of the text. On an error the pointer stays null, so
    // nothing needs finalizing.
    if (sqlite3_prepare_v2(handle_, sql, -1, &statement, nullptr) != SQLITE_OK)
        fail();
    return SqliteStatement(*this, statement);
}

int64_t SqliteDatabase::integer(const char* sql)
{
    SqliteStatement statement = prepare(sql);
    if (!statement.step())
        throw SqliteError("no value");
    return statement.integer(0);
}

// Can be true even for a file opened ReadWrite, when the system lets it only be read.
bool SqliteDatabase::readOnly() const { return sqlite3_db_readonly(handle_, "main") == 1; }

// The message is that of the latest call on the connection, so this comes directly after the
// failed one.
void SqliteDatabase::fail() const { throw SqliteError(reasonOf(handle_)); }

SqliteStatement::SqliteStatement(SqliteDatabase& database, sqlite3_stmt* statement)
    : database_(database)
    , statement_(statement)
{
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

void SqliteStatement::check(int code)
{
    if (code != SQLITE_OK)
        database_.fail();
}

SqliteStatement& SqliteStatement::bind(int index, int64_t value)
{
    // Parameters count from 1, whereas the columns of a row count from 0.
    check(sqlite3_bind_int64(statement_, index, value));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, double value)
{
    check(sqlite3_bind_double(statement_, index, value));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string may go before the
    // statement runs.
    check(sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::span<const uint8_t> blob)
{
    check(sqlite3_bind_blob64(statement_, index, blob.data(), blob.size(), SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::optional<double> value)
{
    if (!value) {
        check(sqlite3_bind_null(statement_, index));
        return *this;
    }
    return bind(index, *value);
}

SqliteStatement& SqliteStatement::bind(int index, std::optional<int64_t> value)
{
    if (!value) {
        check(sqlite3_bind_null(statement_, index));
        return *this;
    }
    return bind(index, *value);
}

SqliteStatement& SqliteStatement::bind(int index, std::optional<std::string> text)
{
    if (!text) {
        check(sqlite3_bind_null(statement_, index));
        return *this;
    }
    return bind(index, *text);
}

bool SqliteStatement::step()
{
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    database_.fail();
}

void SqliteStatement::run()
{
    while (step()) { }
}

void SqliteStatement::reset()
{
    // A reset alone keeps the old bindings; clearing them makes each parameter NULL until it is
    // bound again. An error of the last step, which sqlite3_reset returns once more, was already
    // thrown by step.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

// A NULL column reads as 0; optionalInteger tells the two apart.
int64_t SqliteStatement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

double SqliteStatement::real(int column) const { return sqlite3_column_double(statement_, column); }

std::string SqliteStatement::text(int column) const
{
    // The text is fetched before its length, since fetching may convert it to UTF-8 and change the
    // byte count. Taking the length from SQLite keeps embedded zero bytes.
    const auto* characters = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return characters ? std::string(characters, static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
                      : std::string();
}

std::vector<uint8_t> SqliteStatement::blob(int column) const
{
    const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(statement_, column));
    // SQLite returns a null pointer for an empty blob as well as for NULL; both become an empty
    // vector.
    return bytes ? std::vector<uint8_t>(bytes, bytes + sqlite3_column_bytes(statement_, column))
                 : std::vector<uint8_t>();
}

std::optional<int64_t> SqliteStatement::optionalInteger(int column) const
{
    if (sqlite3_column_type(statement_, column) == SQLITE_NULL)
        return std::nullopt;
    return integer(column);
}

std::optional<std::string> SqliteStatement::optionalText(int column) const
{
    if (sqlite3_column_type(statement_, column) == SQLITE_NULL)
        return std::nullopt;
    return text(column);
}

std::optional<double> SqliteStatement::optionalReal(int column) const
{
    if (sqlite3_column_type(statement_, column) == SQLITE_NULL)
        return std::nullopt;
    return real(column);
}

SqliteTransaction::SqliteTransaction(SqliteDatabase& database)
    : database_(database)
{
    // Takes the write lock at once, waiting up to the busy timeout, so what is read inside cannot
    // be changed by another connection before the commit.
    database_.execute("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction()
{
    if (committed_)
        return;
    // An exception leaving a destructor would end the program.
    try {
        database_.execute("ROLLBACK");
    } catch (const SqliteError&) {
        // SQLite has rolled back already when the failure was a full disk or an I/O error.
    }
}

void SqliteTransaction::commit()
{
    database_.execute("COMMIT");
    // Reached only when COMMIT succeeded; if it throws, the destructor still rolls back.
    committed_ = true;
}
