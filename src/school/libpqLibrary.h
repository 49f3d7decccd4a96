#pragma once

#include <libpq-fe.h>

// libpq's functions, loaded on first use: a run that never reaches a school's server never maps
// libpq and the TLS, Kerberos and LDAP libraries it pulls in, which would cost the start more than
// anything else before the first frame. The header's own declarations give each its type.
struct LibpqLibrary {
    decltype(&PQconnectdbParams) connectdbParams = nullptr;
    decltype(&PQstatus) status = nullptr;
    decltype(&PQerrorMessage) errorMessage = nullptr;
    decltype(&PQfinish) finish = nullptr;
    decltype(&PQsslInUse) sslInUse = nullptr;
    decltype(&PQexecParams) execParams = nullptr;
    decltype(&PQresultStatus) resultStatus = nullptr;
    decltype(&PQresultErrorField) resultErrorField = nullptr;
    decltype(&PQresultErrorMessage) resultErrorMessage = nullptr;
    decltype(&PQclear) clear = nullptr;
    decltype(&PQntuples) ntuples = nullptr;
    decltype(&PQcmdTuples) cmdTuples = nullptr;
    decltype(&PQcmdStatus) cmdStatus = nullptr;
    decltype(&PQgetisnull) getisnull = nullptr;
    decltype(&PQgetvalue) getvalue = nullptr;
    decltype(&PQgetlength) getlength = nullptr;
    decltype(&PQunescapeBytea) unescapeBytea = nullptr;
    decltype(&PQfreemem) freemem = nullptr;
    decltype(&PQconninfoParse) conninfoParse = nullptr;
    decltype(&PQconninfoFree) conninfoFree = nullptr;
};

// The loaded functions, or nullptr when the machine has no libpq 5.
const LibpqLibrary* libpqLibrary();

// Why there is no school's server to reach when libpqLibrary() gives nullptr.
inline constexpr const char* libpqMissing = "the PostgreSQL client library (libpq 5) is not installed";
