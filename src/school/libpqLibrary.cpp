/*
 * Binds the PostgreSQL client library at run time, so that the program can start on a machine
 * without it. The first call to libpqLibrary() opens the library and fills a static table, which
 * is handed out only when complete; later calls return the same answer.
 */
#include "libpqLibrary.h"

#include <dlfcn.h>

namespace {

// The cast takes its type from the table's member, which the library's own header declares.
template <typename Function> bool resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

const LibpqLibrary* load()
{
    void* library = dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return nullptr;
    static LibpqLibrary functions;
    // The chain stops at the first missing symbol and leaves later members null, so a partly
    // filled table is never returned.
    const bool complete = resolve(library, "PQconnectdbParams", functions.connectdbParams)
        && resolve(library, "PQstatus", functions.status) && resolve(library, "PQerrorMessage", functions.errorMessage)
        && resolve(library, "PQfinish", functions.finish) && resolve(library, "PQsslInUse", functions.sslInUse)
        && resolve(library, "PQexecParams", functions.execParams)
        && resolve(library, "PQresultStatus", functions.resultStatus)
        && resolve(library, "PQresultErrorField", functions.resultErrorField)
        && resolve(library, "PQresultErrorMessage", functions.resultErrorMessage)
        && resolve(library, "PQclear", functions.clear) && resolve(library, "PQntuples", functions.ntuples)
        && resolve(library, "PQcmdTuples", functions.cmdTuples) && resolve(library, "PQcmdStatus", functions.cmdStatus)
        && resolve(library, "PQgetisnull", functions.getisnull) && resolve(library, "PQgetvalue", functions.getvalue)
        && resolve(library, "PQgetlength", functions.getlength)
        && resolve(library, "PQunescapeBytea", functions.unescapeBytea)
        && resolve(library, "PQfreemem", functions.freemem)
        && resolve(library, "PQconninfoParse", functions.conninfoParse)
        && resolve(library, "PQconninfoFree", functions.conninfoFree);
    return complete ? &functions : nullptr;
}

} // namespace

const LibpqLibrary* libpqLibrary()
{
    // Initialised once, even if several threads call together. A null result is kept as well, so a
    // library installed during the run is not noticed until the next start.
    static const LibpqLibrary* library = load();
    return library;
}
