#pragma once

#include <optional>
#include <vector>

#include "bitmap.h"
#include "mapDrawing.h"
#include "mapTrail.h"

// One view's map, frame after frame, at the cost of what changes. What lies under the track and
// the trail over it are kept on an image of their own, to which a growing trail's new segments
// are added; a frame is a copy of it with the rest drawn over. That image is drawn again when
// what lies under changes (a zoom, a pan, a resize, the corridor, a label moved) or the trail
// changes other than by growing, as when it is cleared or restarted. Where what lies under
// changes again before the image served a frame, as while the view follows the aircraft, the
// frames are drawn straight instead, until the view stays put for a frame. Every frame has
// exactly the pixels drawMap gives.
class LayeredMap {
public:
    void draw(Canvas& frame, const MapProjection& projection, const MapSituation& situation, const SegmentList& trail,
              float pixelScale);
    // The next frame starts afresh, as when frames were missed that the trail could have been
    // restarted in.
    void forget();

private:
    // All that the kept image depends on but the trail.
    struct UnderTrack {
        MapProjection projection;
        float pixelScale = 1;
        MapSituation situation; // less what is drawn over the track or only moves the labels
        std::vector<MapLabel> labels;
        bool trailShown = false;
        bool operator==(const UnderTrack& other) const;
    };

    static UnderTrack underTrack(Canvas& frame, const MapProjection& projection, const MapSituation& situation,
                                 float pixelScale);
    // Whether the kept image is up to date for this frame; false where the frame is drawn straight.
    bool keepLayerUp(const UnderTrack& under, const SegmentList& trail);
    void drawUnderTrack(const UnderTrack& under);
    void keepTrailUp(const UnderTrack& under, const SegmentList& trail);

    Bitmap layer_;
    std::optional<UnderTrack> layered_;     // what the image holds under the track, if anything
    std::optional<TrailMark> layeredTrail_; // the trail on it, if drawn
    std::optional<UnderTrack> lastFrame_;
    bool layerServed_ = false; // a frame was copied from the image as it was drawn
};
