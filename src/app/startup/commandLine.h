#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "schoolServer.h"

// What the command line asks of the program: to end at once with a status, or to start the
// trainer, with the lesson file to open when one is named and the school's server its flights go
// to in this run.
struct CommandLineRequest {
    std::optional<int> exitStatus;
    std::optional<QString> lessonToOpen;
    std::optional<SchoolServer> schoolServer;
};

// --help and --version print and end the program, without a window or a display; one argument
// naming a lesson file (*.qvlesson) is handed on unopened, as is the server --logbook names once
// libpq has read it; anything else is an error of one line.
CommandLineRequest handleCommandLine(int argc, char** argv);

// The same for arguments already read, the program's name first, inside a running application.
CommandLineRequest readCommandLine(const QStringList& arguments);
