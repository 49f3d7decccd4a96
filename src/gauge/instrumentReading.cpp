/*
 * Words one instrument's state by switching on its kind and joining, with commas, the fields that
 * kind reports. The local helpers supply the flag word, the needle phrase and the wind's compass
 * degrees, while three-digit angles, distances and times are formatted elsewhere. Nothing is kept
 * between calls, so the text depends on the argument alone.
 */
#include "instrumentReading.h"

#include <cmath>
#include <cstdlib>

#include "angles.h"
#include "courseElements.h"
#include "faceElements.h"

namespace {

// On has no word and gives an empty string, so callers test for On first; otherwise the text would
// hold a comma with nothing after it.
std::string flagWord(NavFlag flag)
{
    switch (flag) {
    case NavFlag::Off:
        return "OFF";
    case NavFlag::To:
        return "TO";
    case NavFlag::From:
        return "FROM";
    case NavFlag::Nav:
        return "NAV";
    case NavFlag::On:
        break;
    }
    return {};
}

// Positive deltas move the needle left.
std::string needleWords(float delta)
{
    // Rounding comes before the wording, so -0.4 reads as centred, 0.6 as "1 degree left" and -5.3
    // as "5 degrees right".
    const auto degrees = static_cast<int>(std::lround(std::fabs(delta)));
    if (degrees == 0)
        return "needle centred";
    return "needle " + std::to_string(degrees) + (degrees == 1 ? " degree " : " degrees ")
        + (delta > 0 ? "left" : "right");
}

// Whole degrees 1..360, as a pilot reads north.
int compassDegrees(int wholeDegrees) { return wholeDegrees == 0 ? 360 : wholeDegrees; }

} // namespace

std::string instrumentReading(const InstrumentProperties& p)
{
    switch (p.instrument) {
    case InstrumentKind::HeadingIndicator: {
        std::string reading = "heading " + threeDigits(p.headingDeg) + ", bug " + std::to_string(p.headingBug);
        if (p.adfOverlay)
            reading += ", ADF bearing " + std::to_string(p.adfDeg);
        return reading;
    }
    case InstrumentKind::Vor: {
        std::string reading = "course " + threeDigits(p.headingDeg);
        if (p.instrumentFlag != NavFlag::On)
            reading += ", " + flagWord(p.instrumentFlag);
        reading += ", " + needleWords(p.vorDeviation);
        if (p.dmeOverlay)
            reading += ", DME " + distanceText(p.dmeDistance);
        return reading;
    }
    case InstrumentKind::Adf:
        if (p.instrumentFlag == NavFlag::Off)
            return "OFF";
        return "bearing " + std::to_string(p.adfDeg);
    case InstrumentKind::Wind:
        return "wind " + std::to_string(compassDegrees(roundedWholeDegrees(p.heading))) + " at "
            + std::to_string(p.windSpeed);
    case InstrumentKind::Hsi: {
        std::string reading = "heading " + threeDigits(p.headingDeg) + ", course " + threeDigits(p.courseDeg);
        if (!p.stationIdent.empty())
            reading += ", station " + p.stationIdent;
        if (p.instrumentFlag != NavFlag::On)
            reading += ", " + flagWord(p.instrumentFlag);
        // With the flag Off the deviation is left out, and the text goes from "OFF" straight to
        // the DME part, if there is one.
        if (p.instrumentFlag != NavFlag::Off)
            reading += ", " + needleWords(p.vorDeviation);
        if (p.dmeOverlay) {
            // The speed loses its sign here. A negative time leaves out the time phrase, while 0
            // seconds still gets one.
            reading += ", DME " + distanceText(p.dmeDistance) + ", groundspeed " + std::to_string(std::abs(p.dmeKnots));
            if (p.dmeSeconds >= 0)
                reading += ", " + timeToStationText(p.dmeSeconds) + " to the station";
        }
        return reading;
    }
    case InstrumentKind::Rmi:
        if (p.instrumentFlag == NavFlag::Off)
            return "heading " + threeDigits(p.headingDeg) + ", OFF";
        // The ADF bearing is relative to the nose, so the heading is added and the sum wrapped:
        // heading 300 and ADF 100 make 400, which becomes 40.
        return "heading " + threeDigits(p.headingDeg) + ", bearing to the station "
            + threeDigits((p.headingDeg + p.adfDeg) % 360);
    case InstrumentKind::Test:
        break;
    }
    return "test face";
}
