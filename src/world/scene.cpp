#include "scene.h"

#include <array>

#include "aircraftOutline.h"
#include "angles.h"
#include "groundGrid.h"
#include "worldView.h"

namespace {

struct TowerEdge {
    float x1, y1, z1, x2, y2, z2;
    Color colour;
};

// Four edges per tower, from the corners of a 10 × 10 square to an apex 30 units up, at the
// fixed stations 1 and 2; the random station has none.
constexpr std::array<TowerEdge, 8> towerShape{{
    {145, 0, 145, 150, -30, 150, clWhite},
    {145, 0, 155, 150, -30, 150, clRed},
    {155, 0, 155, 150, -30, 150, clWhite},
    {155, 0, 145, 150, -30, 150, clRed},
    {445, 0, 445, 450, -30, 450, clWhite},
    {445, 0, 455, 450, -30, 450, clRed},
    {455, 0, 455, 450, -30, 450, clWhite},
    {455, 0, 445, 450, -30, 450, clRed},
}};

constexpr std::array<ShapePoint, 2> omniShape{{{180, 1}, {0, 1}}};

constexpr int aircraftSegments = 15;
constexpr float aircraftScale = 0.4f;
constexpr int roseRadials = 36;
constexpr float roseInnerRadius = 25;
constexpr float roseOuterRadius = 10000;
constexpr float omniScale = 10000;

struct GroundPoint {
    float x = 0, z = 0;
};

GroundPoint alongAngle(float angle, float distance, float originX, float originZ)
{
    return {sinDeg(angle) * distance + originX, cosDeg(angle) * distance + originZ};
}

void setGroundEnds(Segment& segment, GroundPoint start, GroundPoint end)
{
    segment.worldX1 = start.x;
    segment.worldZ1 = start.z;
    segment.worldX2 = end.x;
    segment.worldZ2 = end.z;
}

// clearSegments leaves a hidden list alone, so the list is shown first; the callers hide again the
// ones that start hidden.
void createScenePart(SegmentLists& lists, int list, int count, LineStyle style, Color colour)
{
    lists.createList(list, count);
    lists[list].visible = true;
    lists[list].lineStyle = style;
    lists.clearSegments(list, colour);
}

void buildGrid(SegmentLists& lists)
{
    using namespace groundGrid;
    createScenePart(lists, gridList, 2 * (last - first + 1), LineStyle::Solid, clGrey);
    Segment* segment = lists[gridList].head;
    for (int i = first; i <= last; ++i, segment = segment->next)
        setGroundEnds(*segment, {spacing * i, low}, {spacing * i, high});
    for (int i = first; i <= last; ++i, segment = segment->next)
        setGroundEnds(*segment, {low, spacing * i}, {high, spacing * i});
}

void buildTowers(SegmentLists& lists)
{
    createScenePart(lists, towerList, static_cast<int>(towerShape.size()), LineStyle::Solid, clBlack);
    Segment* segment = lists[towerList].head;
    for (const TowerEdge& edge : towerShape) {
        segment->worldX1 = edge.x1;
        segment->worldY1 = edge.y1;
        segment->worldZ1 = edge.z1;
        segment->worldX2 = edge.x2;
        segment->worldY2 = edge.y2;
        segment->worldZ2 = edge.z2;
        segment->colour = edge.colour;
        segment = segment->next;
    }
}

} // namespace

void buildScene(WorldView& world)
{
    SegmentLists& lists = world.segmentLists;
    for (int list = 1; list <= segmentListCount; ++list) {
        lists.freeList(list);
        lists[list].lineStyle = LineStyle::Solid;
    }
    createScenePart(lists, aircraftList, aircraftSegments, LineStyle::Solid, clWhite);
    createScenePart(lists, omniDisplayList, 1, LineStyle::Dotted, clRed);
    lists[omniDisplayList].visible = false;
    createScenePart(lists, compassRoseList, roseRadials, LineStyle::Solid, clBlue);
    lists[compassRoseList].visible = false;
    buildGrid(lists);
    buildTowers(lists);
}

void buildAircraftSymbol(WorldView& world, float aircraftX, float aircraftY)
{
    const float base = 360 - world.currentCamera.viewYaw;
    auto outlinePoint = [&](const ShapePoint& point) {
        return alongAngle(point.angle + base, point.radius * aircraftScale, aircraftX, aircraftY);
    };
    Segment* segment = world.segmentLists[aircraftList].head;
    for (int k = 0; k < aircraftSegments; ++k, segment = segment->next)
        setGroundEnds(*segment, outlinePoint(aircraftOutline[k]), outlinePoint(aircraftOutline[k + 1]));
}

void buildCompassRose(WorldView& world, float stationX, float stationY, float baseAngle)
{
    Segment* segment = world.segmentLists[compassRoseList].head;
    for (int i = 0; i < roseRadials; ++i, segment = segment->next) {
        const float angle = 10.0f * i + baseAngle;
        setGroundEnds(*segment, alongAngle(angle, roseInnerRadius, stationX, stationY),
                      alongAngle(angle, roseOuterRadius, stationX, stationY));
    }
}

void buildOmniDisplay(WorldView& world, float stationX, float stationY, float baseAngle)
{
    auto shapePoint = [&](const ShapePoint& point) {
        return alongAngle(point.angle + baseAngle, point.radius * omniScale, stationX, stationY);
    };
    setGroundEnds(*world.segmentLists[omniDisplayList].head, shapePoint(omniShape[0]), shapePoint(omniShape[1]));
}
