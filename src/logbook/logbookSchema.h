#pragma once

#include <cstdint>

class SqliteDatabase;

// What marks an SQLite file as a logbook: "QVLB".
inline constexpr int64_t logbookApplicationId = 0x51564C42;

// The schema's version this trainer writes; a file of a higher one is read, never written.
int currentSchemaVersion();
// Brings a new file, or one of an older version, to the current version in one transaction:
// all the steps, or none.
void migrateToCurrent(SqliteDatabase& database);
