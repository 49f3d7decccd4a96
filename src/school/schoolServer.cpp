/*
 * Reads a server's connection string to tell whether it may be used, how to show it and whether it
 * asks for a certificate check. schoolServer, shown and verifiesCertificate each have libpq parse
 * it afresh, so an address and key=value words are treated alike, and each has its own answer when
 * that fails.
 */
#include "schoolServer.h"

#include <map>
#include <memory>

#include "libpqLibrary.h"

namespace {

using Options = std::map<std::string, std::string>;

// libpq's own reading of the connection, its words that are set; why not, when it cannot.
Outcome<Options> parsed(const std::string& connection)
{
    const LibpqLibrary* pq = libpqLibrary();
    if (pq == nullptr)
        return Outcome<Options>::failure(libpqMissing);
    char* error = nullptr;
    std::unique_ptr<PQconninfoOption, decltype(LibpqLibrary::conninfoFree)> options(
        pq->conninfoParse(connection.c_str(), &error), pq->conninfoFree);
    if (!options) {
        std::string reason = error != nullptr ? error : "libpq cannot read it";
        // Freed once its text is copied. Final newlines and full stops go because schoolServer
        // adds its own.
        pq->freemem(error);
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == '.'))
            reason.pop_back();
        return Outcome<Options>::failure(reason);
    }
    Options set;
    // The array ends at a null keyword. Empty words count as unset, so that valueOr falls back for
    // them.
    for (const PQconninfoOption* option = options.get(); option->keyword != nullptr; ++option)
        if (option->val != nullptr && option->val[0] != '\0')
            set[option->keyword] = option->val;
    return set;
}

std::string valueOr(const Options& options, const char* key, const std::string& otherwise)
{
    const auto found = options.find(key);
    return found != options.end() ? found->second : otherwise;
}

} // namespace

bool isServerAddress(const std::string& text)
{
    return text.starts_with("postgresql://") || text.starts_with("postgres://");
}

Outcome<SchoolServer> schoolServer(const std::string& connection, bool requireTls)
{
    const auto refused = [&](const std::string& reason) {
        return Outcome<SchoolServer>::failure("The school's server cannot be used: " + reason + ".");
    };
    if (connection.find_first_not_of(" \t") == std::string::npos)
        return refused("no server is named");
    const Outcome<Options> options = parsed(connection);
    if (!options)
        return refused(options.message());
    // Looked up in the parse, so a password is found in either form, inside an address or as a
    // password= word.
    if (options->contains("password"))
        return refused("the connection holds a password, which the trainer never keeps; put it in the password "
                       "file (~/.pgpass) instead");
    return SchoolServer{connection, requireTls};
}

std::string SchoolServer::shown() const
{
    const Outcome<Options> options = parsed(connection);
    if (!options)
        return "the school's server";
    std::string host = valueOr(options.value(), "host", valueOr(options.value(), "hostaddr", "this computer"));
    // libpq takes a host that starts with a slash as the directory of a local socket.
    if (host.starts_with('/'))
        host = "this computer";
    if (options->contains("port"))
        host += ":" + options->at("port");
    // dbname=school host=db port=5433 user=ann gives "school on db:5433 as ann".
    std::string text = valueOr(options.value(), "dbname", "the school's logbook") + " on " + host;
    if (options->contains("user"))
        text += " as " + options->at("user");
    return text;
}

bool SchoolServer::verifiesCertificate() const
{
    const Outcome<Options> options = parsed(connection);
    // Matches verify-ca and verify-full. An unreadable connection gives false, and
    // PostgresConnection then adds sslmode=require if TLS is required.
    return options && valueOr(options.value(), "sslmode", "").starts_with("verify-");
}
