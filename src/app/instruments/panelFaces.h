#pragma once

#include <cstdint>

// What the VOR's and the ADF's places in the instrument panel show.
enum class CourseFace : uint8_t { Vor, Hsi };
enum class BearingFace : uint8_t { Adf, Rmi };
