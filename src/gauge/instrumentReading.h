#pragma once

#include <string>

#include "instrumentProperties.h"

// What an instrument shows, in words, for a screen reader: "heading 224, bug 90", "course 270,
// FROM, needle 5 degrees left, DME 4.7", "bearing 345", "wind 270 at 15".
std::string instrumentReading(const InstrumentProperties& properties);
