#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "courseElements.h"
#include "fixedSurface.h"
#include "recordingCanvas.h"

namespace {

constexpr int side = 175;
constexpr double centre = 87;

RecordingCanvas compose(GaugeAt& gauge)
{
    RecordingCanvas canvas;
    gauge.core.composeFace(canvas);
    return canvas;
}

// Degrees clockwise from straight up of a point of the face seen from its centre.
double bearingFromCentre(double x, double y)
{
    const double degrees = std::atan2(x - centre, centre - y) * 180 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

double angleBetween(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

std::vector<CanvasCall> polygonsFilled(const RecordingCanvas& face, Color colour)
{
    std::vector<CanvasCall> found;
    for (const CanvasCall& call : face.callsOf(CanvasOp::Polygon))
        if (call.before.brush.color == colour)
            found.push_back(call);
    return found;
}

// The lime lines of the HSI, each drawn three pixels thick as three lines of which this is the
// middle one: the head's shaft, the tail and, with a signal, the bar.
std::vector<RecordedLine> courseLines(const RecordingCanvas& face)
{
    std::vector<RecordedLine> found;
    std::vector<RecordedLine> lime;
    for (const RecordedLine& line : face.lines())
        if (line.pen.color == clLime)
            lime.push_back(line);
    for (size_t i = 1; i < lime.size(); i += 3)
        found.push_back(lime[i]);
    return found;
}

struct Hsi : GaugeAt {
    Hsi(float heading, float course, NavFlag flag, float delta)
        : GaugeAt(InstrumentKind::Hsi, side, side)
    {
        core.setHeading(heading);
        core.setCourse(course);
        core.setInstrumentFlag(flag);
        core.setVorDeviation(delta);
    }
};

TEST(HsiFace, TheCoursePointerPointsAtTheCourseOnTheTurningCard)
{
    struct Case {
        float heading;
        float course;
        double screenBearing; // clockwise from the top of the face
    };
    for (const Case c :
         {Case{0, 0, 0}, Case{0, 90, 90}, Case{90, 90, 0}, Case{90, 0, 270}, Case{200, 20, 180}, Case{350, 10, 20}}) {
        SCOPED_TRACE(testing::Message() << "heading " << c.heading << ", course " << c.course);
        Hsi gauge(c.heading, c.course, NavFlag::To, 0);
        const auto heads = polygonsFilled(compose(gauge), clLime);
        ASSERT_EQ(heads.size(), 1u);
        const CanvasPoint tip = heads[0].points[0];
        EXPECT_LT(angleBetween(bearingFromCentre(tip.x, tip.y), c.screenBearing), 2);
        EXPECT_NEAR(std::hypot(tip.x - centre, tip.y - centre), 56, 1.5);
    }
}

TEST(HsiFace, TheBarStandsOffByFiveDotsAtTenDegreesAndNoFurther)
{
    // Heading and course 0: the course runs up the face, so the bar moves along x; left for a
    // positive deviation, as the VOR's needle.
    struct Case {
        float delta;
        int offset;
    };
    for (const Case c :
         {Case{0, 0}, Case{5, -22}, Case{-5, 22}, Case{10, -45}, Case{-10, 45}, Case{25, -45}, Case{-25, 45}}) {
        SCOPED_TRACE(testing::Message() << "deviation " << c.delta);
        Hsi gauge(0, 0, NavFlag::To, c.delta);
        const auto lines = courseLines(compose(gauge));
        ASSERT_EQ(lines.size(), 3u);
        const RecordedLine& bar = lines.back();
        EXPECT_NEAR(bar.from.x, centre + c.offset, 1);
        EXPECT_NEAR(bar.to.x, centre + c.offset, 1);
        EXPECT_NEAR((bar.from.y + bar.to.y) / 2.0, centre, 1);
    }
    EXPECT_EQ(deviationOffset(std::nanf(""), 9), 0);
}

TEST(HsiFace, TheTriangleShowsToOrFromAndOffShowsTheFlagWithoutABar)
{
    struct Case {
        NavFlag flag;
        std::optional<double> triangleBearing;
        bool bar;
        const char* text;
    };
    // Heading 0, course 090: the head points right.
    for (const Case c :
         {Case{NavFlag::To, 90.0, true, nullptr}, Case{NavFlag::From, 270.0, true, nullptr},
          Case{NavFlag::Off, std::nullopt, false, "OFF"}, Case{NavFlag::Nav, std::nullopt, true, "NAV"}}) {
        SCOPED_TRACE(testing::Message() << "flag " << static_cast<int>(c.flag));
        Hsi gauge(0, 90, c.flag, 0);
        const RecordingCanvas face = compose(gauge);
        const auto triangles = polygonsFilled(face, clWhite);
        if (c.triangleBearing) {
            ASSERT_EQ(triangles.size(), 1u);
            const CanvasPoint tip = triangles[0].points[0];
            EXPECT_LT(angleBetween(bearingFromCentre(tip.x, tip.y), *c.triangleBearing), 3);
        } else {
            EXPECT_TRUE(triangles.empty());
        }
        EXPECT_EQ(courseLines(face).size(), c.bar ? 3u : 2u);
        bool flagShown = false;
        for (const CanvasCall& call : face.callsOf(CanvasOp::TextOut))
            flagShown = flagShown || (c.text != nullptr && call.text == c.text && call.before.font.color == clRed);
        EXPECT_EQ(flagShown, c.text != nullptr);
    }
}

TEST(HsiFace, ReadoutsOfCourseDistanceGroundspeedAndTime)
{
    Hsi gauge(0, 270, NavFlag::To, 0);
    gauge.core.setDmeOverlay(true);
    gauge.core.setDmeDistance(4.62f);
    gauge.core.setDmeSpeed(-126);
    gauge.core.setDmeTime(141);
    std::vector<std::string> texts;
    for (const CanvasCall& call : compose(gauge).callsOf(CanvasOp::TextOut))
        texts.push_back(call.text);
    for (const char* shown : {"CRS 270", "DME 4.6", "GS 126", "02:21"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << shown;

    EXPECT_EQ(timeToStationText(-1), "--:--");
    EXPECT_EQ(timeToStationText(0), "00:00");
    EXPECT_EQ(timeToStationText(5999), "99:59");
    EXPECT_EQ(timeToStationText(6000), "--:--");
}

// The widest and narrowest readouts at headings that bring card labels near: no digit in the
// top right corner, all of them left of it.
TEST(HsiFace, TheCourseReadoutStaysOutOfTheCorner)
{
    const int corner = side / 10;
    for (const float heading : {0.0f, 30.0f, 45.0f, 60.0f, 90.0f}) {
        for (const float course : {0.0f, 111.0f, 180.0f, 360.0f}) {
            SCOPED_TRACE(testing::Message() << "heading " << heading << ", course " << course);
            Hsi gauge(heading, course, NavFlag::To, 0);
            const QImage& face = gauge.core.faceBitmap().image();
            const QRgb lime = qRgb(0, 255, 0);
            int leftOfCorner = 0;
            int inCorner = 0;
            for (int y = 0; y < corner; ++y)
                for (int x = side / 2 + 10; x < side; ++x)
                    if (face.pixel(x, y) == lime)
                        ++(x >= side - corner + y ? inCorner : leftOfCorner);
            EXPECT_EQ(inCorner, 0);
            EXPECT_GT(leftOfCorner, 40);
        }
    }
}

TEST(RmiFace, TheNeedleHeadShowsTheBearingToTheStationAndTheTailTheRadial)
{
    // The needle's shaft runs from the head side through the centre to the tail.
    struct Case {
        float heading;
        float relativeBearing;
        NavFlag flag;
        double headOnFace; // clockwise from the top of the face
    };
    for (const Case c : {Case{0, 0, NavFlag::On, 0}, Case{90, 270, NavFlag::On, 270}, Case{30, 300, NavFlag::On, 300},
                         Case{30, 300, NavFlag::Off, 90}}) {
        SCOPED_TRACE(testing::Message() << "heading " << c.heading << ", relative bearing " << c.relativeBearing);
        GaugeAt gauge(InstrumentKind::Rmi, side, side);
        gauge.core.setAdfOverlay(true);
        gauge.core.setHeading(c.heading);
        gauge.core.setInstrumentFlag(c.flag);
        gauge.core.setAdfBearing(c.relativeBearing);
        const RecordingCanvas face = compose(gauge);
        const auto heads = polygonsFilled(face, clYellow);
        ASSERT_EQ(heads.size(), 2u); // the bug, then the needle's head
        const CanvasPoint tip = heads[1].points[0];
        EXPECT_LT(angleBetween(bearingFromCentre(tip.x, tip.y), c.headOnFace), 2);
        std::optional<RecordedLine> shaft;
        for (const RecordedLine& line : face.lines())
            if (line.pen.color == clYellow && line.pen.width == 2)
                shaft = line;
        ASSERT_TRUE(shaft);
        EXPECT_LT(angleBetween(bearingFromCentre(shaft->to.x, shaft->to.y), c.headOnFace + 180), 2);
    }
}

} // namespace
