#pragma once

#include <cstdint>

// The kind of face a gauge draws.
enum class gyroType : uint8_t { DI, ADF, VOR, WIND, TEST };

// The flag of the ADF, VOR and TEST faces: navOFF "OFF", navON nothing, navTO "TO", navFROM "FRM",
// navNAV "NAV".
enum class flagType : uint8_t { navOFF, navON, navTO, navFROM, navNAV };
