#pragma once

#include <QImage>
#include <optional>
#include <vector>

#include "imageCanvas.h"
#include "mapDrawing.h"
#include "mapFootprint.h"
#include "mapTrail.h"

// One view's map, frame after frame, at the cost of what changes. What lies under the track and
// the track's lines over it (the trail's, or an exercise's) are kept on an image of their own, to
// which a growing track's new lines are added; a frame is that image with the rest drawn over,
// where only what the frame before drew over it and what was added to it are copied again. The
// kept image is drawn again when what lies under changes (a zoom, a pan, a resize, the corridor,
// a label moved) or the track changes other than by growing, as when it is cleared, restarted
// or replayed from an earlier moment. Where what lies under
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
    enum class ShownTrack : uint8_t { None, Trail, Flown };
    // All that the kept image depends on but the track's points.
    struct UnderTrack {
        MapProjection projection;
        float pixelScale = 1;
        MapScene situation; // less what is drawn over the track or only moves the labels
        std::vector<MapLabel> labels;
        ShownTrack track = ShownTrack::None;
        bool operator==(const UnderTrack& other) const;
    };
    // An exercise's track as far as its lines go.
    struct FlownLines {
        std::vector<WorldPoint> points;
        std::vector<TrackZone> zones;
        // Whether the track's lines to these points are these: it has only grown since.
        bool drawnAsIn(const FlownTrack& track) const;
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
        MapScene situation; // less what the labels do not keep clear of, and the aircraft
        PathPoint aircraftPixel;
        bool operator==(const LabelInputs& other) const;
    };

    const std::vector<MapLabel>& placedLabels(const MapProjection& projection, const MapSituation& situation,
                                              float pixelScale);
    UnderTrack underTrack(const MapProjection& projection, const MapSituation& situation, float pixelScale);
    // Whether the kept image is up to date for this frame; false where the frame is drawn straight.
    bool keepLayerUp(const UnderTrack& under, const MapSituation& situation, const TrailPoints& trail);
    void drawUnderTrack(const UnderTrack& under);
    void keepTrailUp(const UnderTrack& under, const TrailPoints& trail);
    void keepFlownUp(const UnderTrack& under, const FlownTrack& track);
    // The track's lines, all of them.
    void drawTrackLines(Canvas& canvas, const UnderTrack& under, const MapSituation& situation,
                        const TrailPoints& trail);
    void copyFromLayer(const PixelTiles& tiles);

    CanvasImage layer_;
    CanvasImage frame_;
    std::optional<UnderTrack> layered_;      // what the kept image holds under the track, if anything
    std::optional<TrailMark> layeredTrail_;  // the trail on it, if drawn
    std::optional<FlownLines> layeredFlown_; // or the exercise's track
    std::optional<UnderTrack> lastFrame_;
    std::optional<LabelInputs> labelInputs_; // those of labels_
    std::vector<MapLabel> labels_;
    bool layerServed_ = false;    // a frame was copied from the kept image as it was drawn
    bool frameOverLayer_ = false; // the frame is the kept image with overLastFrame_ drawn over it
    PixelTiles overLastFrame_;    // what the last frame drew over the kept image
    PixelTiles addedToLayer_;     // since the last frame
    PixelTiles changed_;
};
