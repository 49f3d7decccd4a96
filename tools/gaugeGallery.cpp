// gauge-gallery OUTDIR: writes PNG images of the instrument faces in named states, at the sizes and
// with the settings of the main window's four gauges.
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <functional>
#include <vector>

#include "instrumentGauge.h"

namespace {

InstrumentSettings headingIndicator()
{
    return {.Left = 5, .Top = 4, .Width = 175, .Height = 175, .Hint = "Left mouse - heading bug",
            .Instrument = InstrumentKind::HeadingIndicator, .InstrumentFlag = NavFlag::Off, .AircraftColor = clOrange,
            .mouseLmovesBug = true};
}

InstrumentSettings vorIndicator()
{
    return {.Left = 183, .Top = 4, .Width = 175, .Height = 175, .HeadingBugVisible = false,
            .Instrument = InstrumentKind::Vor, .InstrumentFlag = NavFlag::To, .AircraftColor = clGreen,
            .VORoverlay = true, .DMEoverlay = true, .mouseLmovesBug = true};
}

InstrumentSettings adfIndicator()
{
    return {.Left = 376, .Top = 4, .Width = 175, .Height = 175,
            .Hint = "Left mouse - jeading bug, Right mouse - heading", .ADFoverlay = true,
            .HeadingBugVisible = false, .Instrument = InstrumentKind::Adf, .InstrumentFlag = NavFlag::On,
            .AircraftColor = clOrange, .mouseLmovesBug = true, .mouseRmovesHeading = true};
}

InstrumentSettings windIndicator()
{
    return {.Left = 15, .Top = 123, .Width = 100, .Height = 55, .Hint = "Left mouse - wind direction",
            .Instrument = InstrumentKind::Wind, .InstrumentFlag = NavFlag::Off, .AircraftColor = clRed,
            .WINDoverlay = true, .mouseLmovesBug = true};
}

struct Shot {
    const char* name;
    InstrumentSettings (*settings)();
    std::function<void(InstrumentGauge&)> state;
};

std::function<void(InstrumentGauge&)> vorState(float delta, NavFlag flag)
{
    return [=](InstrumentGauge& g) {
        g.SetHeading(5);
        g.SetInstrumentFlag(flag);
        g.SetVORdelta(delta);
        g.SetDMEdistance(12.34f);
    };
}

const std::vector<Shot>& shots()
{
    static const std::vector<Shot> list{
        {"di-heading0-bug90", headingIndicator, [](InstrumentGauge& g) { g.SetHeadingBug(90); }},
        {"di-heading0-bug90-adf", headingIndicator,
         [](InstrumentGauge& g) {
             g.SetHeadingBug(90);
             g.SetADFoverlay(true);
             g.SetADFbearing(30);
         }},
        {"di-heading200-bug90", headingIndicator,
         [](InstrumentGauge& g) {
             g.SetHeading(200);
             g.SetHeadingBug(90);
         }},
        {"adf-bearing90-off", adfIndicator,
         [](InstrumentGauge& g) {
             g.SetInstrumentFlag(NavFlag::Off);
             g.SetADFbearing(90);
         }},
        {"adf-bearing90-on", adfIndicator, [](InstrumentGauge& g) { g.SetADFbearing(90); }},
        {"vor-delta10-to", vorIndicator, vorState(10, NavFlag::To)},
        {"vor-delta-10-frm", vorIndicator, vorState(-10, NavFlag::From)},
        {"vor-delta20-nav", vorIndicator, vorState(20, NavFlag::Nav)},
        {"vor-delta10-off", vorIndicator, vorState(10, NavFlag::Off)},
        {"wind-270-15", windIndicator,
         [](InstrumentGauge& g) {
             g.SetHeading(270);
             g.SetWINDspeed(15);
         }},
        {"test-after-vor", vorIndicator,
         [](InstrumentGauge& g) {
             vorState(10, NavFlag::Off)(g);
             g.SetInstrument(InstrumentKind::Test);
             g.SetHeadingBugVisible(true);
         }},
    };
    return list;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: gauge-gallery OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(".")) {
        std::fprintf(stderr, "gauge-gallery: cannot create %s\n", argv[1]);
        return 1;
    }
    for (const Shot& shot : shots()) {
        InstrumentGauge gauge;
        gauge.applyDesignSettings(shot.settings());
        shot.state(gauge);
        const QString path = out.filePath(QString::fromLatin1(shot.name) + ".png");
        if (!gauge.faceImage().save(path)) {
            std::fprintf(stderr, "gauge-gallery: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
