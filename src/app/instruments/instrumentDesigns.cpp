/*
 * Builds the starting settings of the panel's gauges as plain values; nothing here touches a
 * widget. Four designs list their own fields and pass through withCommonSettings, while the HSI
 * and the RMI start from the finished settings of the VOR and the ADF and change a few fields. A
 * gauge takes the result through applyDesignSettings.
 */
#include "instrumentDesigns.h"

namespace {

// What every instrument of the window shares.
InstrumentSettings withCommonSettings(InstrumentSettings settings)
{
    // These overwrite whatever a design has put in the four fields. Only mouseLeftMovesBug departs
    // from the struct's own default.
    settings.cornerColor = panelColor;
    settings.headingBug = 0;
    settings.windSpeed = 0;
    settings.mouseLeftMovesBug = true;
    return settings;
}

} // namespace

InstrumentSettings headingIndicatorDesign()
{
    // Designated initialisers must keep the declaration order of InstrumentSettings. The optional
    // floats stay empty, so applyDesignSettings does not call their setters.
    return withCommonSettings({.left = 5,
                               .top = 4,
                               .width = 175,
                               .height = 175,
                               .hint = "Left mouse - heading bug",
                               .headingBugVisible = true,
                               .instrument = InstrumentKind::HeadingIndicator,
                               .instrumentFlag = NavFlag::Off,
                               .aircraftColor = clOrange,
                               .mouseRightMovesHeading = false});
}

InstrumentSettings vorIndicatorDesign()
{
    // The square ends at 183 + 175 = 358, which leaves 18 pixels before the ADF's at 376.
    return withCommonSettings({.left = 183,
                               .top = 4,
                               .width = 175,
                               .height = 175,
                               .headingBugVisible = false,
                               .instrument = InstrumentKind::Vor,
                               .instrumentFlag = NavFlag::To,
                               .aircraftColor = clGreen,
                               .vorOverlay = true,
                               .dmeOverlay = true,
                               .mouseRightMovesHeading = false});
}

InstrumentSettings adfIndicatorDesign()
{
    return withCommonSettings({.left = 376,
                               .top = 4,
                               .width = 175,
                               .height = 175,
                               .hint = "Left mouse - jeading bug, Right mouse - heading",
                               .adfOverlay = true,
                               .headingBugVisible = false,
                               .instrument = InstrumentKind::Adf,
                               .instrumentFlag = NavFlag::On,
                               .aircraftColor = clOrange,
                               .mouseRightMovesHeading = true});
}

InstrumentSettings windIndicatorDesign()
{
    // This place lies inside the heading indicator's square, 5 to 180 across and 4 to 179 down, so
    // the two need different parents if neither is to cover the other.
    return withCommonSettings({.left = 15,
                               .top = 123,
                               .width = 100,
                               .height = 55,
                               .hint = "Left mouse - wind direction",
                               .headingBugVisible = true,
                               .instrument = InstrumentKind::Wind,
                               .instrumentFlag = NavFlag::Off,
                               .aircraftColor = clRed,
                               .windOverlay = true,
                               .mouseRightMovesHeading = false});
}

InstrumentSettings hsiDesign()
{
    // Place, flag and both overlays come from the VOR, so a change there reaches the HSI too; the
    // common settings are already in.
    InstrumentSettings settings = vorIndicatorDesign();
    settings.hint = "Left mouse - course, Right mouse - heading bug";
    settings.headingBugVisible = true;
    settings.instrument = InstrumentKind::Hsi;
    settings.aircraftColor = clOrange;
    settings.mouseRightMovesHeading = true;
    return settings;
}

InstrumentSettings rmiDesign()
{
    // Colour, On flag and overlay stay the ADF's; the right mouse button, which turns the ADF's
    // card, is switched off below.
    InstrumentSettings settings = adfIndicatorDesign();
    settings.hint = "Left mouse - heading bug";
    settings.headingBugVisible = true;
    settings.instrument = InstrumentKind::Rmi;
    settings.mouseRightMovesHeading = false;
    return settings;
}
