#pragma once

#include <QImage>

// The trainer's logo for the splash window and the about box: 144 × 33 pixels.
QImage logoPicture();
