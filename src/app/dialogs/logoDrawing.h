#pragma once

#include <QImage>

// Draws the trainer's logo. Its name needs a font of its own, which would cost the start-up a few
// milliseconds, so the build draws the logo once and the trainer shows those pixels.
QImage drawLogo();
