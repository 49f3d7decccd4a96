#pragma once

#include <string>

// Numbers as text with a decimal point whatever the locale: the C library's %f and %g follow
// LC_NUMERIC, which the desktop sets to a decimal comma in much of Europe.

// As "%.*f" in the C locale; decimals 0..17.
std::string fixedDecimals(double value, int decimals);
// As "%g" in the C locale.
std::string shortestDecimals(double value);
