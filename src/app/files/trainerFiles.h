#pragma once

#include <QString>
#include <filesystem>
#include <optional>

#include "schoolServer.h"

// Where the trainer keeps what outlives a run.
struct TrainerFiles {
    std::filesystem::path logbook;
    QString settings;
    std::filesystem::path course; // the folder of the shipped course's lessons; empty when none is found
    // Where this run sends copies of the flights, over the settings' choice; none leaves it to them.
    std::optional<SchoolServer> schoolServer = std::nullopt;
};

// The user's: the logbook in the data folder, the settings in the configuration folder.
TrainerFiles usersTrainerFiles();
// Both in one folder, as a test or a second set-up keeps them, with the shipped course.
TrainerFiles trainerFilesIn(const QString& folder);
