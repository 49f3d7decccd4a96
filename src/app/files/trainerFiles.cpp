#include "trainerFiles.h"

#include <QStandardPaths>

TrainerFiles usersTrainerFiles()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return {std::filesystem::path((data + "/quorvane/logbook.sqlite").toStdString()),
            config + "/quorvane/quorvane.conf"};
}

TrainerFiles trainerFilesIn(const QString& folder)
{
    return {std::filesystem::path((folder + "/logbook.sqlite").toStdString()), folder + "/quorvane.conf"};
}
