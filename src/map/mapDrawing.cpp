#include "mapDrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "aircraftOutline.h"
#include "angles.h"
#include "decimalText.h"
#include "groundGrid.h"
#include "labelPlacement.h"
#include "mapTrail.h"
#include "pixelPath.h"

namespace {

// Black ground, grey grid, yellow track and white aircraft, as in the world view; the course in
// the red of its omni display, the bearing in the yellow of the ADF needle.
constexpr Color ringColour = 0xB07838;
constexpr Color courseColour = clRed;
constexpr Color bearingColour = clYellow;
constexpr Color selectedColour = clLime;
constexpr Color stationColour = clSilver;
constexpr Color idealPathColour = clFuchsia;
constexpr Color flownColour = clYellow;
constexpr Color answerColour = 0xFFFF00;         // cyan
constexpr Color replayedMomentColour = 0xFFFF00; // cyan, as the marks a student is asked to look at
// The corridor a pale blue laid thinly over the ground; the track inside it a light blue, outside
// it orange and wider, a pair that eyes blind to red and green tell apart too.
constexpr Color corridorColour = 0xFFB080;
constexpr int corridorAlpha = 64;
constexpr Color insideColour = 0xFFE040;
constexpr Color outsideColour = 0x008CFF;
constexpr float outsideWidth = 3; // window pixels
constexpr int labelPoints = 8;
constexpr float aircraftRadius = 20;   // window pixels from the centre to the nose
constexpr float ringLabelBearing = 45; // where on its ring a ring's label stands, near the station
constexpr int mostRings = 200;

// A place on the image, in pixels from its top-left corner.
struct Place {
    float x = 0;
    float y = 0;
};

PathPoint pixelAt(Place place) { return {mapPixelIndex(place.x), mapPixelIndex(place.y)}; }

// `distance` pixels from a place towards a bearing: north is up.
Place towards(Place from, float bearing, float distance)
{
    return {from.x + sinDeg(bearing) * distance, from.y - cosDeg(bearing) * distance};
}

struct MapDrawing {
    Canvas& canvas;
    const MapProjection& projection;
    const MapScene& situation;
    float scale; // image pixels to each window pixel

    Place at(WorldPoint point) const { return {projection.pixelX(point.x), projection.pixelY(point.y)}; }
    float pixels(float windowPixels) const { return windowPixels * scale; }
    float width() const { return static_cast<float>(projection.width); }
    float height() const { return static_cast<float>(projection.height); }
    bool onImage(Place place) const { return place.x >= 0 && place.y >= 0 && place.x < width() && place.y < height(); }
    WorldPoint selectedStation() const
    {
        return situation.stations[static_cast<size_t>(std::clamp(situation.selectedStation, 1, mapStationCount) - 1)];
    }

    void line(Place from, Place to) const
    {
        const std::array<PathPoint, 2> ends{pixelAt(from), pixelAt(to)};
        canvas.drawPath(ends);
    }

    void useFont(Color colour) const
    {
        canvas.setFontName("Arial");
        canvas.setFontSize(std::max(1, static_cast<int>(std::lround(labelPoints * scale))));
        canvas.setFontBold(false);
        canvas.setFontColor(colour);
        canvas.setBrushColor(clBlack);
    }

    void label(Place topLeft, const std::string& text) const
    {
        canvas.textOut(mapPixelIndex(topLeft.x), mapPixelIndex(topLeft.y), text);
    }

    // The box a text takes in the font set, with its top-left or its middle at a place.
    PixelBox textBox(Place topLeft, const std::string& text) const
    {
        const int left = mapPixelIndex(topLeft.x);
        const int top = mapPixelIndex(topLeft.y);
        return {left, top, left + canvas.textWidth(text), top + canvas.textHeight(text)};
    }
    PixelBox centredBox(Place centre, const std::string& text) const
    {
        const int width = canvas.textWidth(text);
        const int height = canvas.textHeight(text);
        const int left = mapPixelIndex(centre.x) - width / 2;
        const int top = mapPixelIndex(centre.y) - height / 2;
        return {left, top, left + width, top + height};
    }
    void centredLabel(Place centre, const std::string& text) const
    {
        const PixelBox box = centredBox(centre, text);
        canvas.textOut(box.left, box.top, text);
    }

    // Pixels from a place to the nearest and the farthest point of the image.
    float nearestDistance(Place place) const
    {
        return std::hypot(place.x - std::clamp(place.x, 0.0f, width()), place.y - std::clamp(place.y, 0.0f, height()));
    }
    float farthestDistance(Place place) const
    {
        return std::hypot(std::max(std::fabs(place.x), std::fabs(width() - place.x)),
                          std::max(std::fabs(place.y), std::fabs(height() - place.y)));
    }
};

std::string milesText(float miles) { return shortestDecimals(miles) + " NM"; }

// A circle as a polygon whose sides stray less than a quarter pixel from it.
void drawCircle(const MapDrawing& d, Place centre, float radius)
{
    const double r = radius;
    const int sides = std::clamp(static_cast<int>(std::ceil(std::numbers::pi / std::acos(1 - 0.25 / r))), 24, 4096);
    const double turn = 2 * std::numbers::pi / sides;
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    double x = r;
    double y = 0;
    PixelPath path(d.canvas, d.projection.width, d.projection.height);
    path.moveTo(centre.x + radius, centre.y);
    for (int k = 1; k < sides; ++k) {
        const double nextX = x * c - y * s;
        y = x * s + y * c;
        x = nextX;
        path.lineTo(static_cast<float>(centre.x + x), static_cast<float>(centre.y + y));
    }
    path.lineTo(centre.x + radius, centre.y);
    path.finish();
}

void drawGround(const MapDrawing& d)
{
    d.canvas.setBrushColor(clBlack);
    d.canvas.fillRect(0, 0, d.projection.width, d.projection.height);
}

void drawGrid(const MapDrawing& d)
{
    using namespace groundGrid;
    d.canvas.setPenStyle(PenStyle::Solid);
    d.canvas.setPenColor(clGrey);
    for (int i = first; i <= last; ++i) {
        const float along = spacing * static_cast<float>(i);
        d.line(d.at({along, low}), d.at({along, high}));
        d.line(d.at({low, along}), d.at({high, along}));
    }
}

// Every mile, or every 2, 5, 10, ... where miles would crowd.
float ringStepMiles(float pixelsPerMile, float fewestPixels)
{
    for (const float step : {1.0f, 2.0f, 5.0f, 10.0f, 20.0f, 50.0f, 100.0f, 200.0f, 500.0f})
        if (step * pixelsPerMile >= fewestPixels)
            return step;
    return 1000;
}

// The range rings in view about the selected station, every `stepMiles`, and where their labels
// stand.
struct RangeRings {
    Place station;
    float stepMiles = 1;
    float spacing = 0; // pixels
    int first = 1;
    int last = 0;
    float labelBearing = ringLabelBearing;

    float radius(int ring) const { return static_cast<float>(ring) * spacing; }
};

RangeRings rangeRings(const MapDrawing& d)
{
    RangeRings rings;
    rings.station = d.at(d.selectedStation());
    const float pixelsPerMile = d.situation.speedScale * d.projection.pixelsPerUnit;
    rings.stepMiles = ringStepMiles(pixelsPerMile, d.pixels(24));
    rings.spacing = rings.stepMiles * pixelsPerMile;
    rings.first = std::max(1, static_cast<int>(std::ceil(d.nearestDistance(rings.station) / rings.spacing)));
    rings.last = std::min(rings.first + mostRings, static_cast<int>(d.farthestDistance(rings.station) / rings.spacing));
    // Far from the station the labels stand on the way to the middle of the map, so that the
    // rings in view are named.
    const Place middle{0.5f * d.width(), 0.5f * d.height()};
    const float dx = middle.x - rings.station.x;
    const float dy = middle.y - rings.station.y;
    if (std::hypot(dx, dy) > 0.25f * std::min(d.width(), d.height()))
        rings.labelBearing = std::atan2(dx, -dy) * radToDeg;
    return rings;
}

void drawRangeRings(const MapDrawing& d, const RangeRings& rings)
{
    d.canvas.setPenColor(ringColour);
    for (int ring = rings.first; ring <= rings.last; ++ring)
        drawCircle(d, rings.station, rings.radius(ring));
}

// On their rings, under the lines, each left out where it would run into a name, a symbol or a
// panel.
void placeRingLabels(const MapDrawing& d, const RangeRings& rings, LabelPlacement& labels,
                     std::vector<MapLabel>& placed)
{
    d.useFont(ringColour);
    for (int ring = rings.first; ring <= rings.last; ++ring) {
        std::string text = milesText(static_cast<float>(ring) * rings.stepMiles);
        const PixelBox box = d.centredBox(towards(rings.station, rings.labelBearing, rings.radius(ring)), text);
        if (!labels.clearOfBoxes(box))
            continue;
        placed.push_back({box.left, box.top, std::move(text), ringColour});
        labels.keepClear(box);
    }
}

// Where the course through the selected station leaves the image: the TO side, then the FROM side.
std::array<Place, 2> courseEnds(const MapDrawing& d)
{
    const Place station = d.at(d.selectedStation());
    const float reach = d.farthestDistance(station) + 2;
    const float course = d.situation.obsCourse;
    return {towards(station, course + 180, reach), towards(station, course, reach)};
}

// The course through the station: solid on the side the VOR shows TO, dashed on the FROM side.
void drawCourseLine(const MapDrawing& d)
{
    const Place station = d.at(d.selectedStation());
    const std::array<Place, 2> ends = courseEnds(d);
    d.canvas.setPenColor(courseColour);
    d.line(station, ends[0]);
    d.canvas.setPenStyle(PenStyle::Dash);
    d.line(station, ends[1]);
    d.canvas.setPenStyle(PenStyle::Solid);
}

// TO and FROM beside their sides of the course, far enough across for the line to pass them by,
// a little farther out where something else stands.
void placeCourseLabels(const MapDrawing& d, LabelPlacement& labels, std::vector<MapLabel>& placed)
{
    const Place station = d.at(d.selectedStation());
    const float course = d.situation.obsCourse;
    d.useFont(courseColour);
    const auto labelSide = [&](float side, const std::string& text) {
        const auto width = static_cast<float>(d.canvas.textWidth(text));
        const auto height = static_cast<float>(d.canvas.textHeight(text));
        const float across = 0.5f * (width * std::fabs(cosDeg(side)) + height * std::fabs(sinDeg(side))) + d.pixels(4);
        std::vector<PixelBox> candidates;
        for (const float along : {56.0f, 80.0f, 32.0f, 104.0f})
            for (const float beside : {course + 90, course - 90})
                candidates.push_back(
                    d.centredBox(towards(towards(station, side, d.pixels(along)), beside, across), text));
        if (const std::optional<PixelBox> box = labels.place(candidates))
            placed.push_back({box->left, box->top, text, courseColour});
    };
    labelSide(course + 180, "TO");
    labelSide(course, "FROM");
}

void drawCorridor(const MapDrawing& d)
{
    if (d.situation.corridor.empty())
        return;
    std::vector<std::vector<PathPoint>> outlines;
    for (const std::vector<WorldPoint>& outline : d.situation.corridor) {
        std::vector<PathPoint>& pixels = outlines.emplace_back();
        for (const WorldPoint point : outline)
            pixels.push_back(pixelAt(d.at(point)));
    }
    d.canvas.setBrushColor(corridorColour);
    d.canvas.blendPolygons(outlines, corridorAlpha);
}

void drawIdealPath(const MapDrawing& d)
{
    d.canvas.setPenColor(idealPathColour);
    d.canvas.setPenStyle(PenStyle::Solid);
    const std::vector<WorldPoint>& path = d.situation.idealPath;
    for (size_t i = 1; i < path.size(); ++i)
        d.line(d.at(path[i - 1]), d.at(path[i]));
}

void drawAnswer(const MapDrawing& d)
{
    if (!d.situation.answer)
        return;
    const Place station = d.at(d.selectedStation());
    const Place answer = d.at(*d.situation.answer);
    d.canvas.setPenStyle(PenStyle::Dash);
    d.canvas.setPenColor(answerColour);
    d.line(station, answer);
    if (d.situation.aircraftShown) {
        d.canvas.setPenColor(clWhite);
        d.line(station, d.at(d.situation.aircraft));
    }
    d.canvas.setPenStyle(PenStyle::Solid);
    d.canvas.setPenColor(answerColour);
    const float arm = d.pixels(6);
    d.line({answer.x - arm, answer.y - arm}, {answer.x + arm, answer.y + arm});
    d.line({answer.x - arm, answer.y + arm}, {answer.x + arm, answer.y - arm});
}

void drawBearingLine(const MapDrawing& d)
{
    d.canvas.setPenColor(bearingColour);
    d.canvas.setPenStyle(PenStyle::Dot);
    d.line(d.at(d.situation.aircraft), d.at(d.selectedStation()));
    d.canvas.setPenStyle(PenStyle::Solid);
}

Color stationColourOf(const MapDrawing& d, int station)
{
    return station == d.situation.selectedStation ? selectedColour : stationColour;
}

Place stationPlace(const MapDrawing& d, int station)
{
    return d.at(d.situation.stations[static_cast<size_t>(station - 1)]);
}

// Each name beside its station on the image, the selected station's first, with its ident
// under it: to the right as it would stand alone, or else above, to the left or below, or
// farther out.
void placeStationNames(const MapDrawing& d, LabelPlacement& labels, std::vector<MapLabel>& placed)
{
    std::vector<int> order{d.situation.selectedStation};
    for (int station = 1; station <= mapStationCount; ++station)
        if (station != d.situation.selectedStation)
            order.push_back(station);
    for (const int station : order) {
        const Place at = stationPlace(d, station);
        if (!d.onImage(at))
            continue;
        std::vector<std::string> lines{stationName(station)};
        if (const std::string& ident = d.situation.identLabels[static_cast<size_t>(station - 1)]; !ident.empty())
            lines.push_back(ident);
        d.useFont(stationColourOf(d, station));
        const int lineHeight = d.canvas.textHeight(lines.front());
        int widest = 0;
        for (const std::string& line : lines)
            widest = std::max(widest, d.canvas.textWidth(line));
        const auto width = static_cast<float>(widest);
        const auto height = static_cast<float>(lineHeight * static_cast<int>(lines.size()));
        std::vector<PixelBox> candidates;
        for (const float gap : {d.pixels(12), d.pixels(24)}) {
            const float right = at.x + gap;
            const float left = at.x - gap - width;
            const float middle = at.x - width / 2;
            const float below = at.y + d.pixels(2);
            const float above = at.y - d.pixels(2) - height;
            for (const Place topLeft :
                 {Place{right, below}, Place{right, above}, Place{left, below}, Place{left, above},
                  Place{middle, at.y + gap}, Place{middle, at.y - gap - height}}) {
                const int leftPixel = mapPixelIndex(topLeft.x);
                const int topPixel = mapPixelIndex(topLeft.y);
                candidates.push_back(
                    {leftPixel, topPixel, leftPixel + widest, topPixel + lineHeight * static_cast<int>(lines.size())});
            }
        }
        if (const std::optional<PixelBox> box = labels.place(candidates))
            for (size_t line = 0; line < lines.size(); ++line)
                placed.push_back({box->left, box->top + lineHeight * static_cast<int>(line), std::move(lines[line]),
                                  stationColourOf(d, station)});
    }
}

void drawStations(const MapDrawing& d)
{
    for (int station = 1; station <= mapStationCount; ++station) {
        const bool selected = station == d.situation.selectedStation;
        const Color colour = stationColourOf(d, station);
        const Place at = stationPlace(d, station);
        d.canvas.setPenColor(colour);
        PixelPath hexagon(d.canvas, d.projection.width, d.projection.height);
        for (int corner = 0; corner <= 6; ++corner) {
            const Place point = towards(at, 30 + 60.0f * static_cast<float>(corner), d.pixels(6));
            if (corner == 0)
                hexagon.moveTo(point.x, point.y);
            else
                hexagon.lineTo(point.x, point.y);
        }
        hexagon.finish();
        if (selected)
            drawCircle(d, at, d.pixels(10));
        // Lit with each tone of its ident, for a student who cannot hear it.
        if (selected && d.situation.identToneOn && d.onImage(at)) {
            const PathPoint centre = pixelAt(at);
            const auto lit = static_cast<int>(d.pixels(6));
            d.canvas.setBrushColor(colour);
            d.canvas.ellipse(centre.x - lit, centre.y - lit, centre.x + lit + 1, centre.y + lit + 1);
        }
        const int dot = std::max(1, static_cast<int>(d.pixels(1)));
        const PathPoint centre = pixelAt(at);
        d.canvas.setBrushColor(colour);
        d.canvas.fillRect(centre.x - dot, centre.y - dot, centre.x + dot + 1, centre.y + dot + 1);
    }
}

void drawAircraft(const MapDrawing& d)
{
    const Place at = d.at(d.situation.aircraft);
    const float perRadius = d.pixels(aircraftRadius) / static_cast<float>(aircraftOutline[0].radius);
    d.canvas.setPenColor(clWhite);
    PixelPath outline(d.canvas, d.projection.width, d.projection.height);
    for (size_t k = 0; k < aircraftOutline.size(); ++k) {
        const ShapePoint& shape = aircraftOutline[k];
        const Place point = towards(at, d.situation.heading - shape.angle, shape.radius * perRadius);
        if (k == 0)
            outline.moveTo(point.x, point.y);
        else
            outline.lineTo(point.x, point.y);
    }
    outline.finish();
}

// The wind as a pilot reads it, in the top right corner: where its text starts and the panel it
// stands on, in the font it sets.
struct WindPanel {
    int speed = 0;     // knots
    int direction = 0; // degrees, 001 to 360
    std::string text;
    float textLeft = 0;
    float textWidth = 0;
    PixelBox box;
};

WindPanel windPanel(const MapDrawing& d)
{
    WindPanel panel;
    panel.speed = static_cast<int>(std::lround(d.situation.windSpeed));
    panel.direction = static_cast<int>(std::lround(d.situation.windDirection)) % 360;
    if (panel.direction <= 0)
        panel.direction += 360;
    panel.text = panel.speed == 0
        ? "wind calm"
        : "wind " + compassDigits(panel.direction) + "\u00b0 / " + std::to_string(panel.speed) + " kt";
    d.useFont(clWhite);
    panel.textWidth = static_cast<float>(d.canvas.textWidth(panel.text));
    panel.textLeft = d.width() - d.pixels(8) - panel.textWidth;
    panel.box = {mapPixelIndex(panel.textLeft - d.pixels(4)), 0, mapPixelIndex(d.width() - d.pixels(4)),
                 mapPixelIndex(d.pixels(47)) + d.canvas.textHeight(panel.text)};
    return panel;
}

// Top right: an arrow downwind over the wind's text.
void drawWind(const MapDrawing& d)
{
    const WindPanel panel = windPanel(d);
    const PixelBox& box = panel.box;
    // On a panel of the ground's colour, so that rings and their labels do not run through it.
    d.canvas.fillRect(box.left, box.top, box.right, box.bottom);
    d.label({panel.textLeft, d.pixels(44)}, panel.text);
    if (panel.speed == 0)
        return;
    const Place centre{panel.textLeft + panel.textWidth / 2, d.pixels(24)};
    const float downwind = static_cast<float>(panel.direction) + 180;
    const Place head = towards(centre, downwind, d.pixels(14));
    d.canvas.setPenColor(clWhite);
    d.line(towards(centre, downwind + 180, d.pixels(14)), head);
    d.line(head, towards(head, downwind + 150, d.pixels(6)));
    d.line(head, towards(head, downwind - 150, d.pixels(6)));
}

// Bottom left: a bar of a round number of miles, named above its middle.
struct ScaleBar {
    Place left;
    Place right;
    Place labelCentre;
    std::string label;
};

ScaleBar scaleBar(const MapDrawing& d)
{
    const float pixelsPerMile = d.situation.speedScale * d.projection.pixelsPerUnit;
    const float miles = scaleBarMiles(pixelsPerMile, d.pixels(120));
    const float length = miles * pixelsPerMile;
    const Place left{d.pixels(12), d.height() - d.pixels(12)};
    return {left, {left.x + length, left.y}, {left.x + length / 2, left.y - d.pixels(11)}, milesText(miles)};
}

void drawScaleBar(const MapDrawing& d)
{
    const ScaleBar bar = scaleBar(d);
    d.canvas.setPenColor(clWhite);
    d.line(bar.left, bar.right);
    d.line(bar.left, {bar.left.x, bar.left.y - d.pixels(5)});
    d.line(bar.right, {bar.right.x, bar.right.y - d.pixels(5)});
    d.useFont(clWhite);
    d.centredLabel(bar.labelCentre, bar.label);
}

// What the labels keep clear of: the lines from the selected station, the answer's cross, the
// station symbols, the wind's panel and the scale bar.
void keepMarksClear(const MapDrawing& d, LabelPlacement& labels)
{
    const PathPoint station = pixelAt(d.at(d.selectedStation()));
    for (const Place end : courseEnds(d))
        labels.keepClear(station, pixelAt(end));
    const std::vector<WorldPoint>& path = d.situation.idealPath;
    for (size_t i = 1; i < path.size(); ++i)
        labels.keepClear(pixelAt(d.at(path[i - 1])), pixelAt(d.at(path[i])));
    if (d.situation.aircraftShown)
        labels.keepClear(pixelAt(d.at(d.situation.aircraft)), station);
    const auto around = [&](Place centre, float radius) {
        return PixelBox{mapPixelIndex(centre.x - radius), mapPixelIndex(centre.y - radius),
                        mapPixelIndex(centre.x + radius) + 1, mapPixelIndex(centre.y + radius) + 1};
    };
    if (d.situation.answer) {
        const Place answer = d.at(*d.situation.answer);
        labels.keepClear(station, pixelAt(answer));
        labels.keepClear(around(answer, d.pixels(6)));
    }
    for (int n = 1; n <= mapStationCount; ++n)
        labels.keepClear(around(stationPlace(d, n), d.pixels(n == d.situation.selectedStation ? 10 : 6)));
    labels.keepClear(windPanel(d).box);
    const ScaleBar bar = scaleBar(d);
    labels.keepClear({mapPixelIndex(bar.left.x), mapPixelIndex(bar.left.y - d.pixels(5)),
                      mapPixelIndex(bar.right.x) + 1, mapPixelIndex(bar.left.y) + 1});
    d.useFont(clWhite);
    labels.keepClear(d.centredBox(bar.labelCentre, bar.label));
}

} // namespace

std::string stationName(int station) { return station == 3 ? "Random Station" : "Station " + std::to_string(station); }

float scaleBarMiles(float pixelsPerMile, float maxPixels)
{
    constexpr float lengths[] = {0.05f, 0.1f, 0.2f, 0.25f, 0.5f, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
    float chosen = lengths[0];
    for (const float miles : lengths)
        if (miles * pixelsPerMile <= maxPixels)
            chosen = miles;
    return chosen;
}

std::vector<MapLabel> placeMapLabels(Canvas& canvas, const MapProjection& projection, const MapScene& situation,
                                     float pixelScale)
{
    const MapDrawing d{canvas, projection, situation, pixelScale};
    LabelPlacement labels(projection.width, projection.height);
    keepMarksClear(d, labels);
    std::vector<MapLabel> placed;
    placeCourseLabels(d, labels, placed);
    placeStationNames(d, labels, placed);
    placeRingLabels(d, rangeRings(d), labels, placed);
    return placed;
}

void drawMapUnderTrack(Canvas& canvas, const MapProjection& projection, const MapScene& situation,
                       std::span<const MapLabel> labels, float pixelScale)
{
    const MapDrawing d{canvas, projection, situation, pixelScale};
    drawGround(d);
    drawGrid(d);
    drawRangeRings(d, rangeRings(d));
    // Under the lines, which they keep clear of where they can.
    for (size_t i = 0; i < labels.size(); ++i) {
        if (i == 0 || labels[i].colour != labels[i - 1].colour)
            d.useFont(labels[i].colour);
        canvas.textOut(labels[i].x, labels[i].y, labels[i].text);
    }
    drawCorridor(d);
    drawCourseLine(d);
    drawIdealPath(d);
}

void drawMapOverTrack(Canvas& canvas, const MapProjection& projection, const MapScene& situation, float pixelScale)
{
    const MapDrawing d{canvas, projection, situation, pixelScale};
    canvas.setPenStyle(PenStyle::Solid);
    drawAnswer(d);
    if (situation.aircraftShown)
        drawBearingLine(d);
    drawStations(d);
    if (situation.aircraftShown)
        drawAircraft(d);
    drawWind(d);
    drawScaleBar(d);
}

void drawMap(Canvas& canvas, const MapProjection& projection, const MapSituation& situation, const TrailPoints& trail,
             float pixelScale)
{
    drawMapUnderTrack(canvas, projection, situation, placeMapLabels(canvas, projection, situation, pixelScale),
                      pixelScale);
    if (situation.trackShown && situation.flownTrack)
        drawFlownTrack(canvas, projection, *situation.flownTrack, pixelScale);
    else if (situation.trackShown)
        drawTrailOnMap(canvas, projection, trail);
    drawMapOverTrack(canvas, projection, situation, pixelScale);
}

void drawFlownTrack(Canvas& canvas, const MapProjection& projection, const FlownTrack& track, float pixelScale)
{
    drawFlownLines(canvas, projection, track, 1, pixelScale);
    drawFlownMarks(canvas, projection, track, pixelScale);
}

void drawFlownLines(Canvas& canvas, const MapProjection& projection, const FlownTrack& track, size_t firstPoint,
                    float pixelScale)
{
    const MapScene none;
    const MapDrawing d{canvas, projection, none, pixelScale};
    canvas.setPenStyle(PenStyle::Solid);
    // A run of lines to points of one zone at a time, each from the point before it.
    const std::vector<WorldPoint>& points = track.points;
    const auto zoneOf = [&track](size_t i) { return i < track.zones.size() ? track.zones[i] : TrackZone::Unjudged; };
    for (size_t start = std::max<size_t>(firstPoint, 1) - 1; start + 1 < points.size();) {
        const TrackZone zone = zoneOf(start + 1);
        size_t end = start + 1;
        while (end + 1 < points.size() && zoneOf(end + 1) == zone)
            ++end;
        canvas.setPenColor(zone == TrackZone::Inside ? insideColour
                                                     : (zone == TrackZone::Outside ? outsideColour : flownColour));
        if (zone == TrackZone::Outside)
            canvas.setPenWidth(std::max(1, static_cast<int>(std::lround(d.pixels(outsideWidth)))));
        PixelPath path(canvas, projection.width, projection.height);
        const Place first = d.at(points[start]);
        path.moveTo(first.x, first.y);
        for (size_t i = start + 1; i <= end; ++i) {
            const Place at = d.at(points[i]);
            path.lineTo(at.x, at.y);
        }
        path.finish();
        if (zone == TrackZone::Outside)
            canvas.setPenWidth(1);
        start = end;
    }
}

void drawFlownMarks(Canvas& canvas, const MapProjection& projection, const FlownTrack& track, float pixelScale)
{
    const MapScene none;
    const MapDrawing d{canvas, projection, none, pixelScale};
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenColor(clWhite);
    if (track.established)
        drawCircle(d, d.at(*track.established), d.pixels(6));
    if (!track.points.empty()) {
        const Place end = d.at(track.points.back());
        const float arm = d.pixels(6);
        d.line({end.x - arm, end.y - arm}, {end.x + arm, end.y + arm});
        d.line({end.x - arm, end.y + arm}, {end.x + arm, end.y - arm});
    }
    if (track.marked) {
        canvas.setPenColor(replayedMomentColour);
        drawCircle(d, d.at(*track.marked), d.pixels(9));
        drawCircle(d, d.at(*track.marked), d.pixels(8));
    }
}
