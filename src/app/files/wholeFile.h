#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

// Writes the bytes to the path whole or not at all: into a new file beside it, flushed and synced
// to the disk, which then takes the path's place. Why not, when not; an earlier file at the path is
// then left as it was, and nothing new is left behind.
std::optional<QString> writeWholeFile(const QString& path, QByteArrayView bytes);
