/*
 * Holds the starting settings of the window's instruments as plain values, for a gauge to apply.
 * Four designs name just the fields that differ from the defaults of InstrumentSettings and pass
 * through withCommonSettings. The HSI and the RMI start from the finished VOR and ADF designs and
 * change a few fields, so an edit to either of those reaches its partner as well.
 */
#include "instrumentDesigns.h"

namespace {

// What every instrument of the window shares.
InstrumentSettings withCommonSettings(InstrumentSettings settings)
{
    // These four overwrite what the caller has set, so a design that needs another value must
    // change it on the returned settings.
    settings.CornerColor = clBtnFace;
    settings.HeadingBug = 0;
    settings.WINDspeed = 0;
    settings.mouseLmovesBug = true;
    return settings;
}

} // namespace

InstrumentSettings headingIndicatorDesign()
{
    // Designated initializers must keep the order in which the struct declares its fields. The
    // optional floats, such as Heading, are left empty, which stands for zero.
    return withCommonSettings({.Left = 5,
                               .Top = 4,
                               .Width = 175,
                               .Height = 175,
                               .Hint = "Left mouse - heading bug",
                               .HeadingBugVisible = true,
                               .Instrument = InstrumentKind::HeadingIndicator,
                               .InstrumentFlag = NavFlag::Off,
                               .AircraftColor = clOrange,
                               .mouseRmovesHeading = false});
}

InstrumentSettings vorIndicatorDesign()
{
    // Starts 3 pixels right of the heading indicator, which ends at 5 + 175 = 180. Hint is left
    // empty here; the HSI sets its own.
    return withCommonSettings({.Left = 183,
                               .Top = 4,
                               .Width = 175,
                               .Height = 175,
                               .HeadingBugVisible = false,
                               .Instrument = InstrumentKind::Vor,
                               .InstrumentFlag = NavFlag::To,
                               .AircraftColor = clGreen,
                               .VORoverlay = true,
                               .DMEoverlay = true,
                               .mouseRmovesHeading = false});
}

InstrumentSettings adfIndicatorDesign()
{
    // The one design passed through withCommonSettings that lets the right button turn the
    // heading; the RMI, built on it, takes that away again.
    return withCommonSettings({.Left = 376,
                               .Top = 4,
                               .Width = 175,
                               .Height = 175,
                               .Hint = "Left mouse - jeading bug, Right mouse - heading",
                               .ADFoverlay = true,
                               .HeadingBugVisible = false,
                               .Instrument = InstrumentKind::Adf,
                               .InstrumentFlag = NavFlag::On,
                               .AircraftColor = clOrange,
                               .mouseRmovesHeading = true});
}

InstrumentSettings windIndicatorDesign()
{
    // By its hint, the bug that the left button moves stands for the wind direction here, so it
    // has to be visible. The wind speed starts at 0 from the common settings.
    return withCommonSettings({.Left = 15,
                               .Top = 123,
                               .Width = 100,
                               .Height = 55,
                               .Hint = "Left mouse - wind direction",
                               .HeadingBugVisible = true,
                               .Instrument = InstrumentKind::Wind,
                               .InstrumentFlag = NavFlag::Off,
                               .AircraftColor = clRed,
                               .WINDoverlay = true,
                               .mouseRmovesHeading = false});
}

InstrumentSettings hsiDesign()
{
    // Keeps the VOR's place, size, To flag and both overlays, so the HSI can stand exactly where
    // the VOR stood.
    InstrumentSettings settings = vorIndicatorDesign();
    settings.Hint = "Left mouse - course, Right mouse - heading bug";
    settings.HeadingBugVisible = true;
    settings.Instrument = InstrumentKind::Hsi;
    settings.AircraftColor = clOrange;
    settings.mouseRmovesHeading = true;
    return settings;
}

InstrumentSettings rmiDesign()
{
    // Keeps the ADF's place, overlay, On flag and orange aircraft. What changes is that the bug is
    // shown and the right button no longer turns the heading.
    InstrumentSettings settings = adfIndicatorDesign();
    settings.Hint = "Left mouse - heading bug";
    settings.HeadingBugVisible = true;
    settings.Instrument = InstrumentKind::Rmi;
    settings.mouseRmovesHeading = false;
    return settings;
}
