/*
 * Turns each frame's inputs into comparable keys, and from those keys decides how much has to be
 * drawn. draw() first builds an UnderTrack, placing the labels again only if their own inputs
 * changed, then lets keepLayerUp() match it against the kept image. That step may redraw the
 * image, extend its track or give it up. It also sets frameOverLayer_ and addedToLayer_, which
 * draw() reads next to choose the tiles to copy, so the order of these calls matters. The marks
 * over the track are drawn last, and their tiles are remembered for the next frame.
 */
#include "layeredMap.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

bool sameProjection(const MapProjection& a, const MapProjection& b)
{
    return a.centre == b.centre && a.pixelsPerUnit == b.pixelsPerUnit && a.width == b.width && a.height == b.height;
}

// Within one generation a higher segment count means lines were only appended. A lower count or
// another generation means that lines already drawn no longer hold.
bool grewInto(const TrailMark& before, const TrailMark& now)
{
    return now.generation == before.generation && now.segments > before.segments;
}

TrackZone zoneOf(const std::vector<TrackZone>& zones, size_t point)
{
    return point < zones.size() ? zones[point] : TrackZone::Unjudged;
}

} // namespace

bool LayeredMap::UnderTrack::operator==(const UnderTrack& other) const
{
    return sameProjection(projection, other.projection) && pixelScale == other.pixelScale && track == other.track
        && labels == other.labels && situation == other.situation;
}

bool LayeredMap::LabelInputs::operator==(const LabelInputs& other) const
{
    return sameProjection(projection, other.projection) && pixelScale == other.pixelScale
        && aircraftPixel == other.aircraftPixel && situation == other.situation;
}

const std::vector<MapLabel>& LayeredMap::placedLabels(const MapProjection& projection, const MapSituation& situation,
                                                      float pixelScale)
{
    // The labels keep clear of the line from the aircraft's pixel, and of nothing else of it.
    LabelInputs inputs{projection, pixelScale, situation, projection.pixelOf(situation.aircraft)};
    MapScene& kept = inputs.situation;
    // The position is blanked because aircraftPixel stands in for it: a move within one pixel
    // compares equal and the labels stay. aircraftShown is left as it is, since the bearing line
    // is kept clear only while it is set.
    kept.aircraft = {};
    kept.heading = 0;
    kept.identToneOn = false;
    kept.trackShown = false;
    // An empty labelInputs_ differs from any value, so the first frame places the labels. The
    // frame's canvas serves here only to measure text.
    if (labelInputs_ != inputs) {
        labels_ = placeMapLabels(frame_.canvas, projection, situation, pixelScale);
        labelInputs_ = std::move(inputs);
    }
    return labels_;
}

LayeredMap::UnderTrack LayeredMap::underTrack(const MapProjection& projection, const MapSituation& situation,
                                              float pixelScale)
{
    const std::vector<MapLabel>& labels = placedLabels(projection, situation, pixelScale);
    // What lies under reads neither what the labels leave out nor what they keep clear of.
    const ShownTrack track = !situation.trackShown ? ShownTrack::None
        : situation.flownTrack                     ? ShownTrack::Flown
                                                   : ShownTrack::Trail;
    // Needs placedLabels() to have run, as labelInputs_ then holds this frame's scene already
    // stripped of the aircraft. The scene is copied, so the resets below leave the label key
    // intact. Wind and answer still count through the labels: if one moves a label, the keys
    // differ.
    UnderTrack under{projection, pixelScale, labelInputs_->situation, labels, track};
    MapScene& kept = under.situation;
    kept.windDirection = 0;
    kept.windSpeed = 0;
    kept.aircraftShown = false;
    kept.answer.reset();
    return under;
}

bool LayeredMap::CanvasImage::resize(int width, int height)
{
    if (image.width() == width && image.height() == height)
        return false;
    // The canvas paints on this image, so its painting ends before the image is replaced.
    canvas.endPainting();
    image = QImage(width, height, QImage::Format_RGB32);
    return true;
}

void LayeredMap::draw(const MapProjection& projection, const MapSituation& situation, const TrailPoints& trail,
                      float pixelScale)
{
    const int width = projection.width;
    const int height = projection.height;
    if (frame_.resize(width, height))
        frameOverLayer_ = false;
    changed_.reset(width, height);
    addedToLayer_.reset(width, height);
    UnderTrack under = underTrack(projection, situation, pixelScale);
    const bool layered = keepLayerUp(under, situation, trail);
    if (layered) {
        // Marks of the last frame must be wiped even where nothing is drawn now, or a moving
        // aircraft would leave copies of itself behind. If the kept image was redrawn or the frame
        // resized, frameOverLayer_ is false by now and everything is copied.
        PixelTiles stale = overLastFrame_;
        if (frameOverLayer_) {
            stale.add(addedToLayer_);
        } else {
            stale.reset(width, height);
            stale.markAll();
        }
        copyFromLayer(stale);
        changed_.add(stale);
    } else {
        drawMapUnderTrack(frame_.canvas, projection, situation, under.labels, pixelScale);
        drawTrackLines(frame_.canvas, under, situation, trail);
        changed_.markAll();
    }
    PixelTiles over;
    over.reset(width, height);
    FootprintCanvas overCanvas(frame_.canvas, frame_.canvas.state(), over, width, height);
    if (under.track == ShownTrack::Flown)
        drawFlownMarks(overCanvas, projection, *situation.flownTrack, pixelScale);
    drawMapOverTrack(overCanvas, projection, situation, pixelScale);
    changed_.add(over);
    overLastFrame_ = std::move(over);
    frameOverLayer_ = layered;
    lastFrame_ = std::move(under);
}

bool LayeredMap::keepLayerUp(const UnderTrack& under, const MapSituation& situation, const TrailPoints& trail)
{
    // For example, a first frame is drawn straight, a second with an equal key draws the kept
    // image, and a third sets layerServed_. If the fourth differs, the image is redrawn at once;
    // if the fifth differs again, the image is dropped and the frame drawn straight.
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
    if (under.track == ShownTrack::Trail)
        keepTrailUp(under, trail);
    else if (under.track == ShownTrack::Flown)
        keepFlownUp(under, *situation.flownTrack);
    return true;
}

void LayeredMap::drawUnderTrack(const UnderTrack& under)
{
    layer_.resize(under.projection.width, under.projection.height);
    // From what the image keeps alone, so that nothing left out of it can be drawn on it.
    drawMapUnderTrack(layer_.canvas, under.projection, under.situation, under.labels, under.pixelScale);
    layered_ = under;
    // The redrawn image holds no track yet, so forgetting both makes keepTrailUp() or
    // keepFlownUp() draw theirs from the start.
    layeredTrail_.reset();
    layeredFlown_.reset();
    layerServed_ = false;
    frameOverLayer_ = false;
}

void LayeredMap::keepTrailUp(const UnderTrack& under, const TrailPoints& trail)
{
    const TrailMark now = trailMark(trail);
    if (layeredTrail_ == now)
        return;
    // Zero draws the whole trail. If the image holds 120 segments and the trail of the same
    // generation now has 125, first becomes 120 and the older lines stay as they are. Lines cannot
    // be taken off the image, so any other change redraws it beneath them.
    int64_t first = 0;
    if (layeredTrail_ && grewInto(*layeredTrail_, now))
        first = layeredTrail_->segments;
    else if (layeredTrail_)
        drawUnderTrack(under);
    FootprintCanvas added(layer_.canvas, layer_.canvas.state(), addedToLayer_, under.projection.width,
                          under.projection.height);
    drawTrailOnMap(added, under.projection, trail, first);
    layeredTrail_ = now;
}

bool LayeredMap::FlownLines::drawnAsIn(const FlownTrack& track) const
{
    // Byte for byte, as the same bits draw the same and this runs in every frame.
    const auto sameBytes = [](const auto& a, const auto& b, size_t count) {
        // An empty vector's data() may be null, which memcmp must not be given even for zero
        // bytes.
        return count == 0 || std::memcmp(a.data(), b.data(), count * sizeof(a[0])) == 0;
    };
    if (track.points.size() < points.size() || !sameBytes(points, track.points, points.size()))
        return false;
    // Only points that have a zone on both sides can be compared as bytes; the loop below takes
    // the rest, counting a missing zone as Unjudged. With 5 points kept, 3 zones then and 5 now,
    // points 3 and 4 match only if their new zones are Unjudged too.
    const size_t judged = std::min({points.size(), zones.size(), track.zones.size()});
    if (!sameBytes(zones, track.zones, judged))
        return false;
    for (size_t i = judged; i < points.size(); ++i)
        if (zoneOf(zones, i) != zoneOf(track.zones, i))
            return false;
    return true;
}

void LayeredMap::keepFlownUp(const UnderTrack& under, const FlownTrack& track)
{
    size_t first = 0;
    if (layeredFlown_ && layeredFlown_->drawnAsIn(track)) {
        if (layeredFlown_->points.size() == track.points.size())
            return;
        // The count of kept points is the index of the first new one. With 10 kept and 13 now,
        // drawFlownLines() starts at point 9, so the new line joins the old end.
        first = layeredFlown_->points.size();
    } else if (layeredFlown_) {
        drawUnderTrack(under);
    }
    FootprintCanvas added(layer_.canvas, layer_.canvas.state(), addedToLayer_, under.projection.width,
                          under.projection.height);
    drawFlownLines(added, under.projection, track, first, under.pixelScale);
    layeredFlown_ = FlownLines{track.points, track.zones};
}

void LayeredMap::drawTrackLines(Canvas& canvas, const UnderTrack& under, const MapSituation& situation,
                                const TrailPoints& trail)
{
    if (under.track == ShownTrack::Trail)
        drawTrailOnMap(canvas, under.projection, trail);
    else if (under.track == ShownTrack::Flown)
        drawFlownLines(canvas, under.projection, *situation.flownTrack, 0, under.pixelScale);
}

void LayeredMap::copyFromLayer(const PixelTiles& tiles)
{
    // Both stay with their canvases, which write on the same pixels: neither is shared.
    uchar* to = frame_.image.bits();
    const uchar* from = layer_.image.constBits();
    const auto stride = static_cast<size_t>(frame_.image.bytesPerLine());
    // Both images have the projection's size and the same format, so one offset fits both. The
    // right and bottom edges are exclusive: a box from column 16 to 48 copies 32 pixels, 128
    // bytes, in each row.
    for (const PixelBox& box : tiles.runs()) {
        const auto bytes = static_cast<size_t>(box.right - box.left) * sizeof(uint32_t);
        for (auto y = static_cast<size_t>(box.top); y < static_cast<size_t>(box.bottom); ++y) {
            const size_t at = y * stride + static_cast<size_t>(box.left) * sizeof(uint32_t);
            std::memcpy(to + at, from + at, bytes);
        }
    }
}
