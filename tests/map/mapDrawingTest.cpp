// What the map draws: the course line's TO and FROM sides, the bearing line, the stations, the
// aircraft, and the track given once per pixel with exactly the pixels of every segment drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bitmap.h"
#include "imageCanvas.h"
#include "labelPlacement.h"
#include "mapDrawing.h"
#include "mapTrail.h"
#include "recordingCanvas.h"

namespace {

// Centred on (250, 250) at 0.28 pixels per unit, so the 480 pixels span about 1714 units, from
// -607 to 1107 on both axes. A station at (150, 150) falls 28 pixels right of and below the
// middle, at (268, 268), because x grows to the left and y upward.
const MapProjection wholeGrid{{250, 250}, 0.28f, 480, 480};

// The aircraft and all three stations lie inside wholeGrid, so what the tests look for is on the
// picture. Fields not set here keep the defaults of MapSituation, and a test either sets them
// itself or leans on those defaults.
MapSituation startSituation()
{
    MapSituation situation;
    situation.aircraft = {80, 900};
    situation.heading = 200;
    situation.stations = {WorldPoint{150, 150}, WorldPoint{450, 450}, WorldPoint{-300, 600}};
    return situation;
}

// Degrees clockwise from up of the way from one pixel to another.
float screenBearing(PenPosition from, PenPosition to)
{
    // The sideways part goes first into atan2, which makes up zero and turns clockwise. Pixel rows
    // grow downward, hence from.y - to.y: a step of 10 pixels to the right gives atan2(10, 0),
    // which is 90 degrees.
    const float degrees = std::atan2(static_cast<float>(to.x - from.x), static_cast<float>(from.y - to.y)) * 57.29578f;
    // atan2 gives -180 to 180, so the left half is moved up a turn: straight left comes out as -90
    // and is returned as 270.
    return degrees < 0 ? degrees + 360 : degrees;
}

// The shorter way round between two bearings, from 0 to 180. For 350 and 10 the difference is 340
// and the result min(340, 20) = 20. The fmod lets callers pass bearings past 360, such as a course
// of 271 plus 180.
float angleBetween(float a, float b)
{
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360 - d);
}

// Keeps the order of canvas.lines(), which the aircraft test needs when it takes the first white
// line as the start of the outline. Colour is the one thing that tells lines apart here, so a test
// must leave out whatever else is drawn in the same colour.
std::vector<RecordedLine> linesIn(const RecordingCanvas& canvas, Color colour)
{
    std::vector<RecordedLine> found;
    for (const RecordedLine& line : canvas.lines())
        if (line.pen.color == colour)
            found.push_back(line);
    return found;
}

// Matches the whole text and gives the first such call, or nullptr when there is none, so callers
// assert on it before use. The pointer leads into the canvas's own record: keep the canvas alive
// and draw nothing more on it while the pointer is in use.
const CanvasCall* textCall(const RecordingCanvas& canvas, const std::string& text)
{
    for (const CanvasCall& call : canvas.calls())
        if (call.op == CanvasOp::TextOut && call.text == text)
            return &call;
    return nullptr;
}

// The call records just the left top corner, in ints[0] and ints[1], so the size is measured again
// with the font that was in force when the text was drawn. Right and bottom are one past the last
// pixel, so boxes that merely touch share an edge value.
PixelBox textBox(const CanvasCall& text)
{
    // A canvas of its own for measuring, so the recorded one gets no further calls and its present
    // font does not matter.
    RecordingCanvas measure;
    measure.setFontName(text.before.font.name);
    measure.setFontSize(text.before.font.points);
    measure.setFontBold(text.before.font.bold);
    const int x = text.ints[0];
    const int y = text.ints[1];
    return {x, y, x + measure.textWidth(text.text), y + measure.textHeight(text.text)};
}

TEST(MapDrawing, TheCourseIsSolidOnTheToSideAndDashedOnTheFromSide)
{
    for (const int station : {1, 2, 3}) {
        // The courses take in up, a slant, straight across and two past 180, where course + 180
        // runs beyond 360 and angleBetween has to bring it back: 271 + 180 = 451 is the same way
        // as 91.
        for (const float course : {0.0f, 45.0f, 90.0f, 200.0f, 271.0f}) {
            SCOPED_TRACE(testing::Message() << "station " << station << ", course " << course);
            MapSituation situation = startSituation();
            situation.selectedStation = station;
            situation.obsCourse = course;
            RecordingCanvas canvas;
            // The trail is empty and the scale is 1, so lines are told apart by colour without a
            // flown track among them.
            drawMap(canvas, wholeGrid, situation, TrailPoints{}, 1);
            const std::vector<RecordedLine> course_lines = linesIn(canvas, clRed);
            // One red line for each side of the station. Both start at the station's pixel, which
            // is why the course cannot be a single line drawn through it.
            ASSERT_EQ(course_lines.size(), 2u);
            const PathPoint at = wholeGrid.pixelOf(situation.stations[static_cast<size_t>(station - 1)]);
            for (const RecordedLine& line : course_lines) {
                EXPECT_EQ(line.from, (PenPosition{at.x, at.y}));
                // The pen style decides which way the line is expected to run. At course 45 the
                // solid line must leave the station toward 225 and the dashed one toward 45.
                const bool solid = line.pen.style == PenStyle::Solid;
                EXPECT_TRUE(solid || line.pen.style == PenStyle::Dash);
                // The TO side is where the aircraft is when the flag shows TO: behind the course.
                EXPECT_LT(angleBetween(screenBearing(line.from, line.to), solid ? course + 180 : course), 0.5f);
            }
            // Each side's word stands by its own side.
            const CanvasCall* to = textCall(canvas, "TO");
            const CanvasCall* from = textCall(canvas, "FROM");
            ASSERT_NE(to, nullptr);
            ASSERT_NE(from, nullptr);
            // Measures the angle at the station between the course and the way to the word's left
            // top corner. More than 90 puts that corner in the half behind the course, less than
            // 90 in the half ahead of it.
            const auto side = [&](const CanvasCall* word) {
                return angleBetween(screenBearing({at.x, at.y}, {word->ints[0], word->ints[1]}), course);
            };
            EXPECT_GT(side(to), 90);
            EXPECT_LT(side(from), 90);
        }
    }
}

TEST(MapDrawing, TheBearingLineIsDottedFromTheAircraftToTheSelectedStation)
{
    MapSituation situation = startSituation();
    situation.selectedStation = 2;
    RecordingCanvas canvas;
    // The trail must be empty here: drawTrailOnMap uses clYellow too, and its lines would be
    // counted together with the bearing line below.
    drawMap(canvas, wholeGrid, situation, TrailPoints{}, 1);
    const std::vector<RecordedLine> bearing = linesIn(canvas, clYellow);
    ASSERT_EQ(bearing.size(), 1u);
    const PathPoint aircraft = wholeGrid.pixelOf(situation.aircraft);
    const PathPoint station = wholeGrid.pixelOf(situation.stations[1]);
    EXPECT_EQ(bearing[0].from, (PenPosition{aircraft.x, aircraft.y}));
    EXPECT_EQ(bearing[0].to, (PenPosition{station.x, station.y}));
    EXPECT_EQ(bearing[0].pen.style, PenStyle::Dot);
}

TEST(MapDrawing, StationsAreNamedAndTheSelectedOneIsLit)
{
    // One of the numbered stations and the random one are selected in turn, so the lit colour is
    // checked under both ways of naming, and the other two labels must be silver each time.
    for (const int selected : {1, 3}) {
        MapSituation situation = startSituation();
        situation.selectedStation = selected;
        RecordingCanvas canvas;
        drawMap(canvas, wholeGrid, situation, TrailPoints{}, 1);
        for (int station = 1; station <= 3; ++station) {
            const std::string name = station == 3 ? "Random Station" : "Station " + std::to_string(station);
            const CanvasCall* label = textCall(canvas, name);
            ASSERT_NE(label, nullptr) << name;
            EXPECT_EQ(label->before.font.color, station == selected ? clLime : clSilver) << name;
            // Beside its station.
            const PathPoint at = wholeGrid.pixelOf(situation.stations[static_cast<size_t>(station - 1)]);
            // Along each axis the distance from the station to the box is the larger of the two
            // gaps, or 0 when the station lies within the box's span. A box from 280 to 350 beside
            // a station at 268 gives max(12, -82, 0) = 12, well inside the limit of 24.
            const PixelBox box = textBox(*label);
            EXPECT_LE(std::max({box.left - at.x, at.x - box.right, 0}), 24) << name;
            EXPECT_LE(std::max({box.top - at.y, at.y - box.bottom, 0}), 24) << name;
        }
    }
}

// The ident under each name, in its colour; the selected station's mark filled while a tone of
// its ident sounds, for a student who cannot hear it.
TEST(MapDrawing, EachStationsIdentStandsUnderItsNameAndTheSelectedMarkLightsWithTheTone)
{
    // No station is selected here, so the default applies. The mark checked below is that of
    // stations[0], which means this test holds only while station 1 is the default selection.
    MapSituation situation = startSituation();
    situation.identLabels = {"QRV  --.- .-. ...-", "VAN  ...- .- -.", "HZV  .... --.. ...-"};
    RecordingCanvas canvas;
    drawMap(canvas, wholeGrid, situation, TrailPoints{}, 1);
    for (int station = 1; station <= 3; ++station) {
        const std::string& ident = situation.identLabels[static_cast<size_t>(station - 1)];
        // The name is found first because the ident is judged against it: same colour, same left
        // edge, and its top exactly at the name's bottom, with no gap and no overlap.
        const CanvasCall* name
            = textCall(canvas, station == 3 ? "Random Station" : "Station " + std::to_string(station));
        const CanvasCall* label = textCall(canvas, ident);
        ASSERT_NE(name, nullptr) << ident;
        ASSERT_NE(label, nullptr) << ident;
        EXPECT_EQ(label->before.font.color, name->before.font.color) << ident;
        EXPECT_EQ(textBox(*label).left, textBox(*name).left) << ident;
        EXPECT_EQ(textBox(*label).top, textBox(*name).bottom) << ident;
    }

    const PathPoint at = wholeGrid.pixelOf(situation.stations[0]);
    // Draws the same situation twice, differing in identToneOn alone, and reads one pixel of the
    // finished picture. It changes the captured situation, so a test added below would find the
    // tone as the last call left it.
    const auto markPixel = [&](bool toneOn) {
        situation.identToneOn = toneOn;
        QImage image(wholeGrid.width, wholeGrid.height, QImage::Format_RGB32);
        {
            // The block ends the canvas's life before the pixel is read, so the painting on the
            // image is finished by then.
            ImageCanvas lit(image);
            drawMap(lit, wholeGrid, situation, TrailPoints{}, 1);
        }
        // Between the centre's dot and the hexagon.
        return image.pixel(at.x + 3, at.y);
    };
    EXPECT_EQ(markPixel(true), qRgb(0, 255, 0));
    EXPECT_NE(markPixel(false), qRgb(0, 255, 0));
}

// Places where labels crowd: the random station just above and left of station 1, station 2
// not far off, with station 1 at the picture's right edge, and at twice the pixels.
struct CrowdedCase {
    const char* name;
    MapProjection projection;
    // Goes to drawMap as its scale and also stretches the symbol sizes and distances the tests
    // allow. It has to agree with the projection: 2 goes with the one that has twice the pixels
    // per unit.
    float scale;
    int selected;
    float course;
    WorldPoint aircraft;
    // When set, crowdedSituation hides the aircraft, so a case shows one or the other.
    std::optional<WorldPoint> answer;
};

std::vector<CrowdedCase> crowdedCases()
{
    // Station 1 falls at (268, 254) and the random station of crowdedSituation at (254, 236), just
    // 14 pixels to the left and 18 up, so their symbols and names compete for the same room.
    const MapProjection nearStation1{{250, 200}, 0.28f, 480, 480};
    // Station 1 falls at 180 + (721 - 150) * 0.28 = 339.88, column 339 of 360. About 20 pixels are
    // left to its right, too few for a name, so labels have to go elsewhere.
    const MapProjection atTheRightEdge{{721, 221}, 0.28f, 360, 360};
    // Pixels per unit and image size double together, so the same piece of the world is shown as
    // with nearStation1.
    const MapProjection doubled{{250, 200}, 0.56f, 960, 960};
    const WorldPoint north{150, 900};
    return {
        {"course 000, the aircraft north", nearStation1, 1, 1, 0, north, {}},
        {"course 360, the aircraft north-west", nearStation1, 1, 1, 360, {400, 600}, {}},
        {"course 090, the aircraft east", nearStation1, 1, 1, 90, {-500, 150}, {}},
        {"course 180, the aircraft south-east", nearStation1, 1, 1, 180, {-200, -300}, {}},
        {"course 270, the aircraft west", nearStation1, 1, 1, 270, {700, 160}, {}},
        {"course 135 from the random station", nearStation1, 1, 3, 135, north, {}},
        {"an answer north-west of station 1", nearStation1, 1, 1, 315, north, WorldPoint{400, 400}},
        {"at the right edge, course 000", atTheRightEdge, 1, 1, 0, north, {}},
        {"at the right edge, course 170", atTheRightEdge, 1, 1, 170, {500, 100}, {}},
        {"twice the pixels, course 000", doubled, 2, 1, 0, north, {}},
    };
}

// Turns a case into what drawMap takes. The third station is closer to station 1 here than in
// startSituation, which is what makes the crowding.
MapSituation crowdedSituation(const CrowdedCase& c)
{
    MapSituation situation;
    situation.stations = {WorldPoint{150, 150}, WorldPoint{450, 450}, WorldPoint{200, 214}};
    situation.selectedStation = c.selected;
    situation.obsCourse = c.course;
    situation.aircraft = c.aircraft;
    situation.answer = c.answer;
    situation.aircraftShown = !c.answer;
    return situation;
}

bool nearLine(const RecordedLine& line, const PixelBox& box)
{
    // Sampled finely along the line between its pixels' centres, a pixel of room round the box.
    const double length = std::hypot(line.to.x - line.from.x, line.to.y - line.from.y);
    // At least four samples per pixel of length. The added 1 keeps steps above zero, so a line
    // that starts and ends on one pixel does not divide by zero in the loop: length 0 gives 1
    // step, length 10 gives 41.
    const int steps = static_cast<int>(std::ceil(length * 4)) + 1;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        // Half a pixel moves the sample from the pixel's corner to its centre, since the box's
        // edges are measured between pixels.
        const double x = line.from.x + 0.5 + t * (line.to.x - line.from.x);
        const double y = line.from.y + 0.5 + t * (line.to.y - line.from.y);
        if (x >= box.left - 1 && x <= box.right + 1 && y >= box.top - 1 && y <= box.bottom + 1)
            return true;
    }
    return false;
}

// The lines from the selected station that labels keep clear of: the course, the bearing, the
// answer.
bool keptClear(const RecordedLine& line)
{
    // Goes by colour alone. Trails are drawn in clYellow as well, so this is right only for a map
    // drawn with an empty trail, as recordedMap does.
    return line.pen.color == clRed || line.pen.color == clYellow || line.pen.color == 0xFFFF00;
}

// Shared by the two tests over the crowded cases, so both judge the same drawing with the same
// empty trail and scale.
RecordingCanvas recordedMap(const CrowdedCase& c)
{
    RecordingCanvas canvas;
    drawMap(canvas, c.projection, crowdedSituation(c), TrailPoints{}, c.scale);
    return canvas;
}

TEST(MapDrawing, LabelsStayOnTheImageApartAndClearOfTheLinesFromTheStation)
{
    for (const CrowdedCase& c : crowdedCases()) {
        SCOPED_TRACE(c.name);
        const RecordingCanvas canvas = recordedMap(c);
        // All texts, not just the five looked up below: a label must keep clear of whatever other
        // text the map draws.
        const std::vector<CanvasCall> texts = canvas.callsOf(CanvasOp::TextOut);
        for (const std::string placed : {"TO", "FROM", "Station 1", "Station 2", "Random Station"}) {
            SCOPED_TRACE(placed);
            // Searches by the call's text and stops at the first match. The iterator points into
            // texts, which the comparison of addresses below depends on.
            const auto label = std::ranges::find(texts, placed, &CanvasCall::text);
            ASSERT_NE(label, texts.end());
            const PixelBox box = textBox(*label);
            EXPECT_GE(box.left, 0);
            EXPECT_GE(box.top, 0);
            EXPECT_LE(box.right, c.projection.width);
            EXPECT_LE(box.bottom, c.projection.height);
            for (const CanvasCall& other : texts) {
                // Skips the label itself by address rather than by text, so a second text with the
                // same words would still be checked against it.
                if (&other != &*label) {
                    EXPECT_FALSE(textBox(other).overlaps(box)) << "over " << other.text;
                }
            }
            for (const RecordedLine& line : canvas.lines()) {
                if (keptClear(line)) {
                    EXPECT_FALSE(nearLine(line, box)) << "a line from (" << line.from.x << ", " << line.from.y << ")";
                }
            }
            for (int station = 1; station <= 3; ++station) {
                const PathPoint at
                    = c.projection.pixelOf(crowdedSituation(c).stations[static_cast<size_t>(station - 1)]);
                // Half the width of the square a symbol needs: 10 pixels for the selected station
                // and 6 for the others, times the scale. The square's right and bottom get one
                // more pixel because they are exclusive: a station at column 268 with 10 covers
                // 258 to 278.
                const auto symbol = static_cast<int>((station == c.selected ? 10 : 6) * c.scale);
                EXPECT_FALSE(box.overlaps({at.x - symbol, at.y - symbol, at.x + symbol + 1, at.y + symbol + 1}));
            }
        }
    }
}

// Paints on a black image of the case's size, so a pixel the callback leaves alone can be told
// from a drawn one. The result is a deep copy, because the Bitmap and its pixels go away on
// return.
QImage rendered(const CrowdedCase& c, const std::function<void(Canvas&)>& draw)
{
    Bitmap image(c.projection.width, c.projection.height);
    image.canvas().setBrushColor(clBlack);
    image.canvas().fillRect(0, 0, c.projection.width, c.projection.height);
    draw(image.canvas());
    return image.image().copy();
}

// Near the selected station every pixel of the course, bearing and answer lines shows: no label
// hides their ends. Only the symbols of the stations and the answer's cross lie over them.
TEST(MapDrawing, TheLinesShowUpToTheSelectedStation)
{
    for (const CrowdedCase& c : crowdedCases()) {
        SCOPED_TRACE(c.name);
        // Each case is drawn three times: recorded, to learn where the lines run; in full; and
        // with those lines alone on black. A line pixel that differs between the last two is
        // covered by something in the full map.
        const MapSituation situation = crowdedSituation(c);
        const RecordingCanvas recorded = recordedMap(c);
        const QImage map = rendered(c, [&](Canvas& canvas) { drawMap(canvas, c.projection, situation, {}, c.scale); });
        const QImage lines = rendered(c, [&](Canvas& canvas) {
            // The lines are repeated in their recorded order with the same colour and style, so
            // crossings show the same line on top and the dashes fall on the same pixels.
            for (const RecordedLine& line : recorded.lines()) {
                if (!keptClear(line))
                    continue;
                canvas.setPenColor(line.pen.color);
                canvas.setPenStyle(line.pen.style);
                canvas.moveTo(line.from.x, line.from.y);
                canvas.lineTo(line.to.x, line.to.y);
            }
        });
        // Circles within which a pixel may differ, as symbols lie over the lines there: radius 12
        // for the selected station, 8 for the others and for the answer's cross, times the scale.
        std::vector<std::pair<PathPoint, float>> symbols;
        for (int station = 1; station <= 3; ++station)
            symbols.emplace_back(c.projection.pixelOf(situation.stations[static_cast<size_t>(station - 1)]),
                                 (station == c.selected ? 12.0f : 8.0f) * c.scale);
        if (c.answer)
            symbols.emplace_back(c.projection.pixelOf(*c.answer), 8 * c.scale);
        const PathPoint centre = c.projection.pixelOf(situation.stations[static_cast<size_t>(c.selected - 1)]);
        int shown = 0;
        for (int y = 0; y < map.height(); ++y) {
            for (int x = 0; x < map.width(); ++x) {
                // Black means no line was drawn here, which includes the gaps between dashes.
                // Pixels more than 60 scaled pixels from the selected station are left out, as the
                // promise is about the lines' near ends.
                if (lines.pixel(x, y) == qRgb(0, 0, 0) || std::hypot(x - centre.x, y - centre.y) > 60 * c.scale)
                    continue;
                const auto under = [&](const std::pair<PathPoint, float>& symbol) {
                    return std::hypot(x - symbol.first.x, y - symbol.first.y) <= symbol.second;
                };
                if (std::ranges::any_of(symbols, under))
                    continue;
                ASSERT_EQ(map.pixel(x, y), lines.pixel(x, y)) << "at (" << x << ", " << y << ")";
                // Counted so that the test cannot pass by comparing nothing: more than 40 line
                // pixels must have been checked, or 80 at twice the scale.
                ++shown;
            }
        }
        EXPECT_GT(shown, 40 * c.scale);
    }
}

TEST(MapDrawing, TheAircraftPointsItsNoseAlongTheHeading)
{
    for (const float heading : {0.0f, 90.0f, 200.0f, 315.0f}) {
        SCOPED_TRACE(heading);
        MapSituation situation = startSituation();
        situation.heading = heading;
        RecordingCanvas canvas;
        drawMap(canvas, wholeGrid, situation, TrailPoints{}, 1);
        const std::vector<RecordedLine> outline = linesIn(canvas, clWhite);
        // The outline comes first among the white lines, from the nose round to the nose.
        ASSERT_GE(outline.size(), 10u);
        const PathPoint centre = wholeGrid.pixelOf(situation.aircraft);
        // On a radius of 20 pixels, one pixel sideways is nearly 3 degrees, so the rounding of the
        // nose to whole pixels needs a tolerance of about 4.
        EXPECT_LT(angleBetween(screenBearing({centre.x, centre.y}, outline.front().from), heading), 4);
        const auto radius = std::hypot(outline.front().from.x - centre.x, outline.front().from.y - centre.y);
        EXPECT_NEAR(radius, 20, 1);
    }
}

TEST(MapDrawing, TheCorridorIsLaidUnderTheCourseAndTheIdealPathAndOnlyWhenThereIsOne)
{
    MapSituation situation = startSituation();
    // Without a corridor no blend call may be made at all, not even one with an empty list of
    // outlines.
    RecordingCanvas bare;
    drawMap(bare, wholeGrid, situation, TrailPoints{}, 1);
    EXPECT_TRUE(bare.callsOf(CanvasOp::BlendPolygons).empty());

    situation.idealPath = {{150, 150}, {150, 400}};
    // Two outlines with different numbers of corners. Both must arrive in one blend call, in this
    // order and corner for corner, as the loop below compares them by index.
    situation.corridor = {{{130, 400}, {170, 400}, {150, 150}}, {{140, 160}, {160, 160}, {160, 140}, {140, 140}}};
    RecordingCanvas canvas;
    drawMap(canvas, wholeGrid, situation, TrailPoints{}, 1);
    const std::vector<CanvasCall> blends = canvas.callsOf(CanvasOp::BlendPolygons);
    ASSERT_EQ(blends.size(), 1u);
    ASSERT_EQ(blends[0].outlines.size(), 2u);
    for (size_t i = 0; i < situation.corridor.size(); ++i)
        for (size_t k = 0; k < situation.corridor[i].size(); ++k)
            EXPECT_EQ(blends[0].outlines[i][k], wholeGrid.pixelOf(situation.corridor[i][k]));
    // The brush is read from the state before the call, since the colour is set by an earlier call
    // and is not part of the blend itself.
    EXPECT_EQ(blends[0].before.brush.color, Color{0xFFB080});
    // Over the names, under the course line and the ideal path.
    const auto indexOf
        = [&canvas](auto matches) { return std::ranges::find_if(canvas.calls(), matches) - canvas.calls().begin(); };
    const auto blendAt = indexOf([](const CanvasCall& c) { return c.op == CanvasOp::BlendPolygons; });
    EXPECT_LT(indexOf([](const CanvasCall& c) { return c.op == CanvasOp::TextOut && c.text == "Station 1"; }), blendAt);
    for (const Color line : {clRed, clFuchsia})
        EXPECT_GT(indexOf([line](const CanvasCall& c) { return c.op == CanvasOp::SetPenColor && c.ints[0] == line; }),
                  blendAt);
}

// Left to right along the middle row: inside the corridor, outside it, then where it does not
// judge the flight.
TEST(MapDrawing, TheFlownTrackIsThinLightBlueInsideTheCorridorAndWideOrangeOutside)
{
    // One pixel per unit about (0, 0), so world x falls on column 50 - x and y = 0 on row 20.
    const MapProjection projection{{0, 0}, 1, 100, 40};
    FlownTrack track;
    // Runs from x = 40 down to -40, that is from column 10 to column 90, because west is to the
    // left. Each point gets one zone, so the two lists stay the same length.
    for (int x = 40; x >= -40; x -= 2) {
        track.points.push_back({static_cast<float>(x), 0});
        // Inside holds down to x = 12, column 38; Outside from x = 10 to -18, columns 40 to 68;
        // Unjudged from column 70 on. The columns checked below keep clear of these joins, where
        // the pen changes.
        track.zones.push_back(x > 10 ? TrackZone::Inside : (x > -20 ? TrackZone::Outside : TrackZone::Unjudged));
    }
    QImage image(100, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        ImageCanvas canvas(image);
        drawFlownTrack(canvas, projection, track, 1);
        // Asked while the canvas still exists: the wide pen for the outside part must not leak
        // into whatever is drawn next.
        EXPECT_EQ(canvas.state().pen.width, 1) << "the pen left as it was";
    }
    const QRgb lightBlue = qRgb(64, 224, 255);
    const QRgb orange = qRgb(255, 140, 0);
    const QRgb black = qRgb(0, 0, 0);
    struct Case {
        int x; // pixel column, the row the track runs along at 20
        QRgb colour;
        int width;
    };
    for (const Case c : {Case{15, lightBlue, 1}, Case{30, lightBlue, 1}, Case{45, orange, 3}, Case{60, orange, 3},
                         Case{80, qRgb(255, 255, 0), 1}}) {
        SCOPED_TRACE(testing::Message() << "column " << c.x);
        EXPECT_EQ(image.pixel(c.x, 20), c.colour);
        // Checks the full width and then the rows just beyond it. Width 3 covers rows 19 to 21
        // with black at 18 and 22; width 1 covers row 20 with black at 19 and 21.
        for (int y = 20 - c.width / 2; y <= 20 + c.width / 2; ++y)
            EXPECT_EQ(image.pixel(c.x, y), c.colour) << "row " << y;
        EXPECT_EQ(image.pixel(c.x, 20 - c.width / 2 - 1), black);
        EXPECT_EQ(image.pixel(c.x, 20 + c.width / 2 + 1), black);
    }
}

TEST(MapDrawing, TheScaleBarIsARoundNumberOfMiles)
{
    struct Case {
        float pixelsPerMile, maxPixels, miles;
    };
    // The expected value is a round number that fits into maxPixels: 120 / 44.8 is 2.68 miles,
    // giving 2, and 120 / 200 is 0.6, giving 0.5. An exact fit counts, as 120 / 120 gives 1. In
    // the last case 12000 miles would fit, but the answer stays at 1000.
    for (const Case c : {Case{44.8f, 120, 2}, Case{200, 120, 0.5f}, Case{1920, 120, 0.05f}, Case{4, 120, 20},
                         Case{120, 120, 1}, Case{0.01f, 120, 1000}})
        EXPECT_FLOAT_EQ(scaleBarMiles(c.pixelsPerMile, c.maxPixels), c.miles) << c.pixelsPerMile;
}

// Small steps that often stay on one pixel, now and then a jump along the chain or a long one to
// anywhere over the grid.
void recordRandomTrail(TrailPoints& trail, unsigned seed, int segments)
{
    // A fixed seed repeats the same trail on each run. The standard does not fix how the
    // distribution turns the numbers into floats, so another library may give another trail, and
    // the tests should not rely on exact points.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> step(-3, 3);
    float x = 250;
    float y = 250;
    trail.start(x, y);
    // Counts from 1 because start() already makes segment 0, so the trail ends up with exactly the
    // number of segments asked for.
    for (int i = 1; i < segments; ++i) {
        if (random() % 40 == 0) {
            // About one step in forty lands anywhere from -500 to 1000 on both axes, since step
            // gives -3 to 3 and 250 + 3 * 250 = 1000.
            x = 250 + step(random) * 250;
            y = 250 + step(random) * 250;
        } else {
            // About one of the remaining steps in thirty moves up to 300 units along x. The
            // ordinary ones move at most 3 units, which at 0.28 pixels per unit is less than a
            // pixel.
            x += random() % 30 == 0 ? step(random) * 100 : step(random);
            y += step(random);
        }
        trail.extendTo(x, y);
    }
}

struct SegmentPixels {
    PathPoint start, end;
};

SegmentPixels segmentPixels(const MapProjection& projection, const TrailPoints& trail, int64_t segment)
{
    // Segment 0 runs from the first point to itself; a later segment n runs from point n - 1 to
    // point n.
    const TrailPoint start = trail.point(segment == 0 ? 0 : segment - 1);
    const TrailPoint end = trail.point(segment);
    return {projection.pixelOf(start.x, start.z), projection.pixelOf(end.x, end.z)};
}

// The plain way that drawTrailOnMap is measured against: no segment is skipped, and each gets its
// own moveTo, so none depends on the one before. With first at or past the segment count no line
// is drawn.
void drawEverySegment(Canvas& canvas, const MapProjection& projection, const TrailPoints& trail, int64_t first)
{
    canvas.setPenColor(clYellow);
    for (int64_t segment = first; segment < trail.segmentCount(); ++segment) {
        const SegmentPixels pixels = segmentPixels(projection, trail, segment);
        canvas.moveTo(pixels.start.x, pixels.start.y);
        canvas.lineTo(pixels.end.x, pixels.end.y);
    }
}

TEST(MapTrail, OncePerPixelGivesThePixelsOfEverySegment)
{
    const MapProjection projections[] = {
        wholeGrid,
        {{250, 250}, 8, 480, 480},     // zoomed in: most of it off the map
        {{400, 100}, 0.56f, 960, 960}, // at twice the device pixels
        {{-9000, 0}, 0.28f, 480, 480}, // all of it far off
    };
    constexpr int segments = 3000;
    for (const unsigned seed : {1u, 2u, 3u}) {
        TrailPoints trail;
        recordRandomTrail(trail, seed, segments);
        for (const MapProjection& projection : projections)
            for (const int64_t first : {0, 1, 1777, segments - 1}) {
                // From 0 the whole trail is drawn, from 1 all but the start's own segment, from
                // 1777 a later part, and from 2999 the last segment alone.
                SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << projection.pixelsPerUnit
                                                << " px/unit, from segment " << first);
                Bitmap simplified(projection.width, projection.height);
                Bitmap plain(projection.width, projection.height);
                drawTrailOnMap(simplified.canvas(), projection, trail, first);
                drawEverySegment(plain.canvas(), projection, trail, first);
                // Painting has to be ended on both before the images are compared. The cast is
                // needed because canvas() hands out the general Canvas, while endPainting belongs
                // to ImageCanvas.
                static_cast<ImageCanvas&>(simplified.canvas()).endPainting();
                static_cast<ImageCanvas&>(plain.canvas()).endPainting();
                EXPECT_EQ(simplified.image(), plain.image());
            }
        // A line for each segment that leaves its pixel, none for those that stay on it or lie
        // wholly beyond one edge of the map.
        const auto beyondOneEdge = [](PathPoint a, PathPoint b) {
            // True when both ends lie past the same edge of wholeGrid's 480 by 480 pixels. A
            // segment from (-20, 5) to (5, -20) misses the map at its corner but is past two
            // different edges, so it still counts as drawn.
            return (a.x < 0 && b.x < 0) || (a.y < 0 && b.y < 0) || (a.x >= 480 && b.x >= 480)
                || (a.y >= 480 && b.y >= 480);
        };
        size_t leaving = 0;
        for (int64_t segment = 0; segment < trail.segmentCount(); ++segment) {
            const SegmentPixels pixels = segmentPixels(wholeGrid, trail, segment);
            leaving += pixels.start != pixels.end && !beyondOneEdge(pixels.start, pixels.end);
        }
        RecordingCanvas recorded;
        drawTrailOnMap(recorded, wholeGrid, trail);
        EXPECT_EQ(recorded.lines().size(), leaving);
        // Shows that the random trail is worth testing: at least a hundred of its 3000 segments
        // are left out, and more than a thousand are drawn.
        EXPECT_LT(leaving, 2900u);
        EXPECT_GT(leaving, 1000u);
        for (const RecordedLine& line : recorded.lines())
            ASSERT_EQ(line.pen.color, clYellow);
    }
}

TEST(MapTrail, NothingIsDrawnOfAClearedTrailOrPastTheEnd)
{
    TrailPoints trail;
    recordRandomTrail(trail, 4, 10);
    RecordingCanvas canvas;
    // The ten segments are numbered 0 to 9, so 10 is the first number past the end.
    drawTrailOnMap(canvas, wholeGrid, trail, 10);
    trail.clear();
    drawTrailOnMap(canvas, wholeGrid, trail);
    // Both draws went to the same canvas, and neither may have made a call, not even to set the
    // pen.
    EXPECT_TRUE(canvas.calls().empty());
}

TEST(MapTrail, TheMarkChangesWithEveryChangeATrailCanHave)
{
    TrailPoints trail;
    recordRandomTrail(trail, 5, 3);
    TrailMark mark = trailMark(trail);
    EXPECT_EQ(trailMark(trail), mark);
    // Compares with the mark taken after the previous change and then keeps the new one, so the
    // order of the calls below matters: each change is judged against the state just before it.
    const auto changes = [&](const char* change) {
        SCOPED_TRACE(change);
        EXPECT_NE(trailMark(trail), mark);
        mark = trailMark(trail);
    };
    trail.extendTo(7, 8);
    changes("a segment added");
    // Three segments were recorded, with the start counted as one, and extendTo added the fourth.
    EXPECT_EQ(mark.segments, 4);
    trail.start(7, 8);
    changes("started anew");
    // Segment count and position are the same as before this call, so the mark must hold something
    // besides those two to come out different.
    trail.start(7, 8);
    changes("started anew at the same place");
    trail.clear();
    changes("cleared");
    EXPECT_EQ(mark.segments, 0);
}

} // namespace
