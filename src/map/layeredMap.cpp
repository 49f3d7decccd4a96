#include "layeredMap.h"

#include <utility>

namespace {

// A trail grows only at its tail, or is emptied and started again.
bool grewInto(const TrailMark& before, const TrailMark& now)
{
    return before.visible && now.visible && before.head == now.head && now.segments > before.segments;
}

} // namespace

bool LayeredMap::UnderTrack::operator==(const UnderTrack& other) const
{
    const MapProjection& a = projection;
    const MapProjection& b = other.projection;
    return a.centre == b.centre && a.pixelsPerUnit == b.pixelsPerUnit && a.width == b.width && a.height == b.height
        && pixelScale == other.pixelScale && trailShown == other.trailShown && labels == other.labels
        && situation == other.situation;
}

LayeredMap::UnderTrack LayeredMap::underTrack(Canvas& frame, const MapProjection& projection,
                                              const MapSituation& situation, float pixelScale)
{
    UnderTrack under{projection, pixelScale, situation, placeMapLabels(frame, projection, situation, pixelScale),
                     situation.trackShown && !situation.flownTrack};
    MapSituation& kept = under.situation;
    kept.aircraft = {};
    kept.heading = 0;
    kept.identToneOn = false;
    kept.windDirection = 0;
    kept.windSpeed = 0;
    kept.aircraftShown = false;
    kept.trackShown = false;
    kept.answer.reset();
    kept.flownTrack.reset();
    return under;
}

void LayeredMap::draw(Canvas& frame, const MapProjection& projection, const MapSituation& situation,
                      const SegmentList& trail, float pixelScale)
{
    UnderTrack under = underTrack(frame, projection, situation, pixelScale);
    if (keepLayerUp(under, trail)) {
        frame.draw(0, 0, layer_);
    } else {
        drawMapUnderTrack(frame, projection, situation, under.labels, pixelScale);
        if (under.trailShown)
            drawTrailOnMap(frame, projection, trail);
    }
    if (situation.trackShown && situation.flownTrack)
        drawFlownTrack(frame, projection, *situation.flownTrack, pixelScale);
    drawMapOverTrack(frame, projection, situation, pixelScale);
    lastFrame_ = std::move(under);
}

void LayeredMap::forget()
{
    layered_.reset();
    layeredTrail_.reset();
    lastFrame_.reset();
    layerServed_ = false;
}

bool LayeredMap::keepLayerUp(const UnderTrack& under, const SegmentList& trail)
{
    if (layered_ == under) {
        layerServed_ = true;
    } else {
        // Changed again before the image served a frame, and since the frame before: while it
        // changes in every frame, a kept image would only add its copy.
        if (!layerServed_ && lastFrame_ != under) {
            layered_.reset();
            return false;
        }
        drawUnderTrack(under);
    }
    if (under.trailShown)
        keepTrailUp(under, trail);
    return true;
}

void LayeredMap::drawUnderTrack(const UnderTrack& under)
{
    layer_.setWidth(under.projection.width);
    layer_.setHeight(under.projection.height);
    // From what the image keeps alone, so that nothing left out of it can be drawn on it.
    drawMapUnderTrack(layer_.canvas(), under.projection, under.situation, under.labels, under.pixelScale);
    layered_ = under;
    layeredTrail_.reset();
    layerServed_ = false;
}

void LayeredMap::keepTrailUp(const UnderTrack& under, const SegmentList& trail)
{
    const TrailMark now = trailMark(trail);
    if (layeredTrail_ == now)
        return;
    int64_t first = 0;
    if (layeredTrail_ && grewInto(*layeredTrail_, now))
        first = layeredTrail_->segments;
    else if (layeredTrail_)
        drawUnderTrack(under);
    drawTrailOnMap(layer_.canvas(), under.projection, trail, first);
    layeredTrail_ = now;
}
