// gauge-gallery OUTDIR: writes PNG images of the instrument faces in named states, at the sizes and
// with the settings of the main window's four gauges.
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <functional>
#include <vector>

#include "instrumentDesigns.h"

namespace {

struct Shot {
    const char* name;
    InstrumentSettings (*settings)();
    // Has to be a std::function because vorState and hsiState return lambdas with captures, which
    // do not convert to a function pointer.
    std::function<void(InstrumentGauge&)> state;
};

std::function<void(InstrumentGauge&)> vorState(float delta, NavFlag flag)
{
    // Captures by value, since the lambda runs after delta and flag have gone out of scope.
    return [=](InstrumentGauge& g) {
        g.setHeading(5);
        g.setInstrumentFlag(flag);
        g.setVorDeviation(delta);
        g.setDmeDistance(12.34f);
    };
}

std::function<void(InstrumentGauge&)> hsiState(float heading, float course, float delta, NavFlag flag)
{
    return [=](InstrumentGauge& g) {
        g.setHeading(heading);
        g.setCourse(course);
        // The sum is not wrapped at 360: heading 300 gives 320, but one above 340 would go past
        // 360.
        g.setHeadingBug(static_cast<int16_t>(heading + 20));
        g.setInstrumentFlag(flag);
        g.setVorDeviation(delta);
        g.setDmeDistance(4.62f);
        g.setDmeSpeed(126);
        // The To shot gets a time of 132; the From and Off shots get -1.
        g.setDmeTime(flag == NavFlag::To ? 132 : -1);
    };
}

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Names become file names, so they must differ or one image overwrites another.
const std::vector<Shot>& shots()
{
    static const std::vector<Shot> list{
        {"di-heading0-bug90", headingIndicatorDesign, [](InstrumentGauge& g) { g.setHeadingBug(90); }},
        {"di-heading0-bug90-adf", headingIndicatorDesign,
         [](InstrumentGauge& g) {
             g.setHeadingBug(90);
             g.setAdfOverlay(true);
             g.setAdfBearing(30);
         }},
        {"di-heading200-bug90", headingIndicatorDesign,
         [](InstrumentGauge& g) {
             g.setHeading(200);
             g.setHeadingBug(90);
         }},
        {"adf-bearing90-off", adfIndicatorDesign,
         [](InstrumentGauge& g) {
             g.setInstrumentFlag(NavFlag::Off);
             g.setAdfBearing(90);
         }},
        {"adf-bearing90-on", adfIndicatorDesign, [](InstrumentGauge& g) { g.setAdfBearing(90); }},
        {"vor-delta10-to", vorIndicatorDesign, vorState(10, NavFlag::To)},
        {"vor-delta-10-frm", vorIndicatorDesign, vorState(-10, NavFlag::From)},
        {"vor-delta20-nav", vorIndicatorDesign, vorState(20, NavFlag::Nav)},
        {"vor-delta10-off", vorIndicatorDesign, vorState(10, NavFlag::Off)},
        {"wind-270-15", windIndicatorDesign,
         [](InstrumentGauge& g) {
             g.setHeading(270);
             g.setWindSpeed(15);
         }},
        {"hsi-heading30-course60-delta4-to", hsiDesign, hsiState(30, 60, 4, NavFlag::To)},
        {"hsi-heading300-course240-delta-12-from", hsiDesign, hsiState(300, 240, -12, NavFlag::From)},
        {"hsi-heading0-course90-off", hsiDesign, hsiState(0, 90, 0, NavFlag::Off)},
        {"rmi-heading30-bearing330", rmiDesign,
         [](InstrumentGauge& g) {
             g.setHeading(30);
             g.setHeadingBug(60);
             g.setAdfBearing(300);
         }},
        {"rmi-heading30-off", rmiDesign,
         [](InstrumentGauge& g) {
             g.setHeading(30);
             g.setInstrumentFlag(NavFlag::Off);
         }},
        {"test-after-vor", vorIndicatorDesign,
         [](InstrumentGauge& g) {
             // The VOR state goes in first and the kind is switched afterwards, so the image shows
             // the Test kind on a gauge that has already been given VOR readings.
             vorState(10, NavFlag::Off)(g);
             g.setInstrument(InstrumentKind::Test);
             g.setHeadingBugVisible(true);
         }},
    };
    return list;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this must come before it.
    // The offscreen plugin needs no display; a value already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Checked after the constructor, which removes the options Qt itself recognises from argc and
    // argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: gauge-gallery OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Creates missing parents too, and succeeds if the directory already exists.
    if (!out.mkpath(".")) {
        std::fprintf(stderr, "gauge-gallery: cannot create %s\n", argv[1]);
        return 1;
    }
    for (const Shot& shot : shots()) {
        // A new gauge for each shot keeps one state from leaking into the next.
        InstrumentGauge gauge;
        gauge.applyDesignSettings(shot.settings());
        shot.state(gauge);
        const QString path = out.filePath(QString::fromLatin1(shot.name) + ".png");
        // The .png suffix selects the image format. The first failure ends the run, leaving
        // earlier images in place.
        if (!gauge.faceImage().save(path)) {
            std::fprintf(stderr, "gauge-gallery: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
