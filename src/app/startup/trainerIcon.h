#pragma once

#include <QIcon>

// The trainer's icon for its windows: an instrument face, at the sizes a window manager asks for.
QIcon trainerIcon();
