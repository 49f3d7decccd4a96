#pragma once

#include <QImage>

#include "instrumentProperties.h"

// The face a gauge of a card kind (DI, ADF, VOR) with these properties shows at this size after
// its first paint, drawn from the one card it needs: for a picture of a gauge that is never shown.
QImage gaugePicture(const InstrumentProperties& properties, int width, int height);
