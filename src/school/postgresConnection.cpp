/*
 * Runs statements on a PostgreSQL server through libpq and turns failures into PostgresError. A
 * caller fills a PostgresParameters, passes it with the SQL to execute, and reads the PostgresRows
 * that come back, calling step before each row. PostgresTransaction sends BEGIN, COMMIT and
 * ROLLBACK through the same execute, so the connection must outlive it. Values travel as text in
 * both directions, except byte parameters, which go out in binary.
 */
#include "postgresConnection.h"

#include <array>
#include <charconv>
#include <string_view>

#include "libpqLibrary.h"

namespace {

// Loaded: rows come only from a connection, which is made only once libpq is.
const LibpqLibrary& pq() { return *libpqLibrary(); }

// libpq's message as one line: it ends its own with a newline, may spread one over several and
// indents its hints with tabs.
std::string oneLine(const char* message)
{
    std::string line;
    // Runs of white space shrink to one space: "could not connect\n\tIs it running?\n" becomes
    // "could not connect. Is it running?".
    for (const char* c = message; c != nullptr && *c != '\0'; ++c) {
        const bool space = *c == '\n' || *c == '\t' || *c == ' ';
        if (!space) {
            line += *c;
            continue;
        }
        // Spaces go first, so that the test below sees the last real character and a run leaves
        // only one.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        // Each of its lines is a sentence of its own.
        if (*c == '\n' && !line.empty() && std::string_view(".?!:").find(line.back()) == std::string_view::npos)
            line += '.';
        if (!line.empty())
            line += ' ';
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line.empty() ? "no reason given" : line;
}

std::string numberText(int64_t value) { return std::to_string(value); }

// The shortest text that reads back as the same double.
std::string numberText(double value)
{
    // The longest such text, as -2.2250738585072014e-308, takes 24 characters, so 32 hold any
    // double.
    std::array<char, 32> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    return std::string(digits.data(), end);
}

} // namespace

PostgresParameters& PostgresParameters::add(const StoredValue& value)
{
    std::visit(
        [this](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                values_.emplace_back(std::nullopt);
            else if constexpr (std::is_same_v<T, std::string>)
                values_.emplace_back(v);
            else
                values_.emplace_back(numberText(v));
        },
        value);
    // values_ and binary_ grow together: entry i of both is parameter $i+1, and 0 marks it as
    // text.
    binary_.push_back(0);
    return *this;
}

PostgresParameters& PostgresParameters::add(std::span<const uint8_t> bytes)
{
    // The string may hold zero bytes: a binary parameter is sent by its size, not up to a
    // terminator.
    values_.emplace_back(std::string(bytes.begin(), bytes.end()));
    binary_.push_back(1);
    return *this;
}

PostgresRows::PostgresRows(pg_result* result)
    : result_(result)
{
}

PostgresRows::~PostgresRows() { pq().clear(result_); }

// The source is left with null, so that only one of the two clears the result.
PostgresRows::PostgresRows(PostgresRows&& other) noexcept
    : result_(std::exchange(other.result_, nullptr))
    , row_(other.row_)
{
}

// row_ starts at -1, so the first call moves to row 0; with two rows the third call gives false.
// The column readers need a step that gave true before them.
bool PostgresRows::step() { return ++row_ < pq().ntuples(result_); }

int64_t PostgresRows::changed() const
{
    // Text, empty for a command that counts no rows; "0" for an INSERT that ON CONFLICT skipped.
    const char* count = pq().cmdTuples(result_);
    return count[0] == '\0' ? 0 : std::stoll(count);
}

bool PostgresRows::isNull(int column) const { return pq().getisnull(result_, row_, column) != 0; }

std::string PostgresRows::text(int column) const
{
    return std::string(pq().getvalue(result_, row_, column),
                       static_cast<size_t>(pq().getlength(result_, row_, column)));
}

// NULL reads as empty text, which is no number and throws; optionalInteger tests for it first.
int64_t PostgresRows::integer(int column) const
{
    const std::string value = text(column);
    if (value == "t" || value == "f") // a boolean
        return value == "t" ? 1 : 0;
    int64_t number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole text must be used: "12.5" stops at the point and is refused.
    if (error != std::errc() || end != value.data() + value.size())
        throw PostgresError("the server gave \"" + value + "\" for a whole number", {});
    return number;
}

double PostgresRows::real(int column) const
{
    const std::string value = text(column);
    double number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size())
        throw PostgresError("the server gave \"" + value + "\" for a number", {});
    return number;
}

std::vector<uint8_t> PostgresRows::blob(int column) const
{
    size_t length = 0;
    // The bytes come as text, "\x01ff" for 1 and 255. libpq allocates the decoded copy, so its own
    // freemem must release it.
    unsigned char* bytes
        = pq().unescapeBytea(reinterpret_cast<const unsigned char*>(pq().getvalue(result_, row_, column)), &length);
    if (bytes == nullptr)
        throw PostgresError("out of memory reading a record", {});
    std::vector<uint8_t> blob(bytes, bytes + length);
    pq().freemem(bytes);
    return blob;
}

std::optional<int64_t> PostgresRows::optionalInteger(int column) const
{
    return isNull(column) ? std::nullopt : std::optional(integer(column));
}

std::optional<double> PostgresRows::optionalReal(int column) const
{
    return isNull(column) ? std::nullopt : std::optional(real(column));
}

std::optional<std::string> PostgresRows::optionalText(int column) const
{
    return isNull(column) ? std::nullopt : std::optional(text(column));
}

PostgresConnection::PostgresConnection(const SchoolServer& server)
{
    // Ours first, so that the school's connection overrides them; a required TLS after it, so
    // that nothing in it weakens that, unless it asks for more. The timeouts keep a lost network from holding a send
    // or a read for long.
    std::vector<const char*> keywords{"application_name", "connect_timeout",  "keepalives_idle", "keepalives_interval",
                                      "keepalives_count", "tcp_user_timeout", "dbname"};
    // Paired with keywords by position. After 10 idle seconds, 2 probes 5 seconds apart give up a
    // silent link at about 20 seconds, as long as the 20000 milliseconds a send may stay
    // unacknowledged.
    std::vector<const char*> values{"quorvane", "5", "10", "5", "2", "20000", server.connection.c_str()};
    if (server.requireTls && !server.verifiesCertificate()) {
        keywords.push_back("sslmode");
        values.push_back("require");
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    if (libpqLibrary() == nullptr)
        throw PostgresError(libpqMissing, {});
    // The 1 has libpq expand dbname as a whole connection string; a later keyword wins over an
    // earlier one.
    connection_ = pq().connectdbParams(keywords.data(), values.data(), 1);
    if (connection_ == nullptr)
        throw PostgresError("out of memory", {});
    if (pq().status(connection_) != CONNECTION_OK) {
        // Copied before finish frees it. The destructor does not run for a constructor that
        // throws, so the connection is closed here.
        const std::string message = oneLine(pq().errorMessage(connection_));
        pq().finish(connection_);
        throw PostgresError(message, {});
    }
}

PostgresConnection::~PostgresConnection() { pq().finish(connection_); }

PostgresRows PostgresConnection::execute(const std::string& sql, const PostgresParameters& parameters)
{
    std::vector<const char*> values;
    std::vector<int> lengths;
    for (const std::optional<std::string>& value : parameters.values_) {
        // Borrowed from parameters, which outlive the call; a null pointer is NULL. libpq uses the
        // lengths only for binary values.
        values.push_back(value ? value->data() : nullptr);
        lengths.push_back(value ? static_cast<int>(value->size()) : 0);
    }
    // No types are given, so the server infers them, and the final 0 asks for results as text.
    // Held in rows before any check, so that a throw clears the result too.
    PostgresRows rows(pq().execParams(connection_, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                                      lengths.data(), parameters.binary_.data(), 0));
    pg_result* result = rows.result_;
    const ExecStatusType status = result != nullptr ? pq().resultStatus(result) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // Belongs to the result; PostgresError takes a copy before rows clears it.
        const char* state = result != nullptr ? pq().resultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        throw PostgresError(oneLine(result != nullptr && pq().resultErrorMessage(result)[0] != '\0'
                                        ? pq().resultErrorMessage(result)
                                        : pq().errorMessage(connection_)),
                            state != nullptr ? state : "");
    }
    return rows;
}

std::string PostgresConnection::commandTag(const PostgresRows& rows) { return pq().cmdStatus(rows.result_); }

bool PostgresConnection::usesTls() const { return pq().sslInUse(connection_) != 0; }

PostgresTransaction::PostgresTransaction(PostgresConnection& connection)
    : connection_(connection)
{
    connection_.execute("BEGIN");
}

PostgresTransaction::~PostgresTransaction()
{
    if (committed_)
        return;
    try {
        connection_.execute("ROLLBACK");
    } catch (const PostgresError&) {
        // The connection is gone, and the server rolls back with it.
    }
}

void PostgresTransaction::commit()
{
    // A transaction that failed answers COMMIT with a rollback, reported as success.
    const PostgresRows answer = connection_.execute("COMMIT");
    // Set before the tag is checked: either answer has ended the transaction, leaving nothing to
    // roll back. If execute throws instead, the destructor still tries.
    committed_ = true;
    if (PostgresConnection::commandTag(answer) != "COMMIT")
        throw PostgresError("the server rolled the transaction back", {});
}
