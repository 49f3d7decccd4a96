/*
 * Works out where the logbook, the settings and the shipped course lie, without creating or
 * opening any of them. The first two are plain joined paths; the course alone is searched for, and
 * its path is empty when no candidate holds a course.json.
 */
#include "trainerFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

// Installed beside the program's folder, else in the data folders; a build that is not
// installed reads the source tree's.
std::filesystem::path shippedCourse()
{
    QStringList candidates{QCoreApplication::applicationDirPath() + "/../share/quorvane/lessons",
                           QStandardPaths::locate(QStandardPaths::GenericDataLocation, "quorvane/lessons",
                                                  QStandardPaths::LocateDirectory),
                           QUORVANE_SOURCE_LESSONS};
    // The first match wins. locate() gives an empty string when it finds nothing, and QDir would
    // take that for the current folder, hence the test for empty.
    for (const QString& folder : candidates)
        if (!folder.isEmpty() && QDir(folder).exists("course.json"))
            return std::filesystem::path(QDir::cleanPath(folder).toStdString());
    return {};
}

} // namespace

TrainerFiles usersTrainerFiles()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The values follow the order of the fields in TrainerFiles; schoolServer is left at none.
    return {std::filesystem::path((data + "/quorvane/logbook.sqlite").toStdString()),
            config + "/quorvane/quorvane.conf", shippedCourse()};
}

TrainerFiles trainerFilesIn(const QString& folder)
{
    return {std::filesystem::path((folder + "/logbook.sqlite").toStdString()), folder + "/quorvane.conf",
            shippedCourse()};
}
