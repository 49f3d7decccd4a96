#pragma once

#include "instrumentGauge.h"

// The design settings of the main window's four instruments, at their places in their panels.
InstrumentSettings headingIndicatorDesign();
InstrumentSettings vorIndicatorDesign();
InstrumentSettings adfIndicatorDesign();
InstrumentSettings windIndicatorDesign();
// The faces that can take the VOR's and the ADF's places.
InstrumentSettings hsiDesign();
InstrumentSettings rmiDesign();
