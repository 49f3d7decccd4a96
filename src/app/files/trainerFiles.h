#pragma once

#include <QString>
#include <filesystem>

// Where the trainer keeps what outlives a run.
struct TrainerFiles {
    std::filesystem::path logbook;
    QString settings;
};

// The user's: the logbook in the data folder, the settings in the configuration folder.
TrainerFiles usersTrainerFiles();
// Both in one folder, as a test or a second set-up keeps them.
TrainerFiles trainerFilesIn(const QString& folder);
