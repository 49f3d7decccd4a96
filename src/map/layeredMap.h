#pragma once

#include <QImage>
#include <optional>
#include <vector>

#include "imageCanvas.h"
#include "mapDrawing.h"
#include "mapFootprint.h"
#include "mapTrail.h"

// One view's map, frame after frame, at the cost of what changes. What lies under the track and
// the trail over it are kept on an image of their own, to which a growing trail's new segments
// are added; a frame is that image with the rest drawn over, where only what the frame before
// drew over it and what was added to it are copied again. The kept image is drawn again when
// what lies under changes (a zoom, a pan, a resize, the corridor, a label moved) or the trail
// changes other than by growing, as when it is cleared or restarted. Where what lies under
// changes again before the image served a frame, as while the view follows the aircraft, the
// frames are drawn straight instead, until the view stays put for a frame. Every frame has
// exactly the pixels drawMap gives.
class LayeredMap {
public:
    // The next frame, onto an image of the projection's size.
    void draw(const MapProjection& projection, const MapSituation& situation, const TrailPoints& trail,
              float pixelScale);
    const QImage& image() const { return frame_.image; }
    // Where the last frame may differ from the one before, in the image's pixels.
    std::vector<PixelBox> changed() const { return changed_.runs(); }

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
    // An image with the canvas that draws on it, declared after it.
    struct CanvasImage {
        QImage image;
        ImageCanvas canvas{image};
        // Whether it took a new size, its pixels then undefined.
        bool resize(int width, int height);
    };

    // All that where the labels stand depends on.
    struct LabelInputs {
        MapProjection projection;
        float pixelScale = 1;
        MapSituation situation; // less what the labels do not keep clear of, and the aircraft
        PathPoint aircraftPixel;
        bool operator==(const LabelInputs& other) const;
    };

    const std::vector<MapLabel>& placedLabels(const MapProjection& projection, const MapSituation& situation,
                                              float pixelScale);
    UnderTrack underTrack(const MapProjection& projection, const MapSituation& situation, float pixelScale);
    // Whether the kept image is up to date for this frame; false where the frame is drawn straight.
    bool keepLayerUp(const UnderTrack& under, const TrailPoints& trail);
    void drawUnderTrack(const UnderTrack& under);
    void keepTrailUp(const UnderTrack& under, const TrailPoints& trail);
    void copyFromLayer(const PixelTiles& tiles);

    CanvasImage layer_;
    CanvasImage frame_;
    std::optional<UnderTrack> layered_;     // what the kept image holds under the track, if anything
    std::optional<TrailMark> layeredTrail_; // the trail on it, if drawn
    std::optional<UnderTrack> lastFrame_;
    std::optional<LabelInputs> labelInputs_; // those of labels_
    std::vector<MapLabel> labels_;
    bool layerServed_ = false;    // a frame was copied from the kept image as it was drawn
    bool frameOverLayer_ = false; // the frame is the kept image with overLastFrame_ drawn over it
    PixelTiles overLastFrame_;    // what the last frame drew over the kept image
    PixelTiles addedToLayer_;     // since the last frame
    PixelTiles changed_;
};
