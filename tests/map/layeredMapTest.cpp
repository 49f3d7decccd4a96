// A view's map drawn frame after frame over its kept layer has, after every kind of change, the
// pixels of the same map drawn afresh.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bitmap.h"
#include "imageCanvas.h"
#include "layeredMap.h"
#include "mapDrawing.h"

namespace {

// Shows 480 / 0.28, about 1714 units each way around the centre, so from about -607 to 1107. The
// stations and the aircraft's starting place all lie inside.
const MapProjection wholeGrid{{250, 250}, 0.28f, 480, 480};

// Everything a map is drawn from, in one object that the steps change in turn. The generator has a
// fixed seed, so a failing run can be repeated with the same trail.
struct MapState {
    TrailPoints trail;
    MapProjection projection = wholeGrid;
    MapSituation situation;
    float scale = 1;
    bool following = false;
    std::mt19937 random{11};

    MapState()
    {
        situation.aircraft = {80, 900};
        situation.heading = 200;
        situation.stations = {WorldPoint{150, 150}, WorldPoint{450, 450}, WorldPoint{-300, 600}};
        situation.identLabels = {"QRV  --.- .-. ...-", "VAN  ...- .- -.", "HZV  .... --.. ...-"};
        situation.windDirection = 250;
        situation.windSpeed = 15;
    }

    // Steps that often stay on a pixel and now and then jump; a trail is started first where
    // there is none.
    void grow(int segments)
    {
        // Growing needs a last point to go on from, and an empty trail has none.
        if (trail.empty())
            trail.start(250, 250);
        // At 0.28 pixels a unit a step is at most about 3.4 pixels along an axis. The jump, on
        // average one segment in 15, is five times as long, up to about 17 pixels. The added 3
        // makes the trail drift in one direction instead of staying around its start.
        std::uniform_real_distribution<float> step(-12, 12);
        for (int i = 0; i < segments; ++i) {
            const TrailPoint last = trail.last();
            const float jump = random() % 15 == 0 ? 5 : 1;
            trail.extendTo(last.x + jump * step(random), last.z + jump * step(random) + 3);
        }
    }
};

// The reference picture: the same map drawn in one go on a new bitmap, with nothing kept from
// earlier frames.
QImage drawnAfresh(const MapState& state)
{
    Bitmap bitmap(state.projection.width, state.projection.height);
    drawMap(bitmap.canvas(), state.projection, state.situation, state.trail, state.scale);
    // Painting must be ended before the image is read. The cast is not checked, so it relies on
    // the bitmap's canvas being an ImageCanvas.
    static_cast<ImageCanvas&>(bitmap.canvas()).endPainting();
    // A copy with its own pixels, because the bitmap goes away when the function returns.
    return bitmap.image().copy();
}

// Returns an empty text for equal images, so a failed comparison with "" prints how many pixels
// differ and where the first is.
std::string differences(const QImage& shown, const QImage& afresh)
{
    // Checked first, because the loops use one image's size to read from both.
    if (shown.size() != afresh.size())
        return "a different size";
    int count = 0;
    QPoint first;
    // The counter is raised only where the pixels differ, so its old value is 0 just once, at the
    // first difference row by row.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != afresh.pixel(x, y) && count++ == 0)
                first = {x, y};
    if (count == 0)
        return "";
    return std::to_string(count) + " pixels, the first at (" + std::to_string(first.x()) + ", "
        + std::to_string(first.y()) + ")";
}

std::vector<MapLabel> labelsOf(const MapState& state)
{
    // The canvas is there only for measuring text, so one pixel is enough; the size of the map
    // comes from the projection.
    Bitmap measure(1, 1);
    return placeMapLabels(measure.canvas(), state.projection, state.situation, state.scale);
}

// A named change to the state; the name is what a failure shows.
struct Step {
    const char* name;
    std::function<void(MapState&)> change;
};

// In order, each on what the ones before left.
std::vector<Step> steps()
{
    // The order matters: the steps that reach into flownTrack need the one that sets it before
    // them and the one that resets it after them. A new step has to leave the state as the
    // following steps expect it.
    return {
        {"the first frames, no trail", [](MapState&) {}},
        {"a trail started", [](MapState& s) { s.grow(1); }},
        {"the trail grown by a segment", [](MapState& s) { s.grow(1); }},
        {"the trail grown by many", [](MapState& s) { s.grow(400); }},
        {"zoomed in", [](MapState& s) { s.projection.pixelsPerUnit *= 4; }},
        {"panned", [](MapState& s) { s.projection.centre.x -= 37.5f; }},
        {"resized", [](MapState& s) { s.projection.width = 400; }},
        {"zoomed out again", [](MapState& s) { s.projection = wholeGrid; }},
        {"the aircraft moved across a name",
         [](MapState& s) {
             // Makes sure that the step tests what it is meant to: the aircraft's new place must
             // push at least one label elsewhere, or the frame would not show whether old labels
             // are wiped.
             const std::vector<MapLabel> before = labelsOf(s);
             s.situation.aircraft = {-150, 50};
             EXPECT_NE(labelsOf(s), before) << "the labels stand elsewhere";
         }},
        {"another station selected, its course turned",
         [](MapState& s) {
             s.situation.selectedStation = 2;
             s.situation.obsCourse = 135;
         }},
        {"the ident's tone lit", [](MapState& s) { s.situation.identToneOn = true; }},
        {"the wind dropped", [](MapState& s) { s.situation.windSpeed = 0; }},
        {"following the aircraft", [](MapState& s) { s.following = true; }},
        {"no longer following", [](MapState& s) { s.following = false; }},
        {"the trail cleared", [](MapState& s) { s.trail.clear(); }},
        {"the trail restarted", [](MapState& s) { s.grow(3); }},
        {"the restarted trail grown past the old one", [](MapState& s) { s.grow(600); }},
        {"started anew elsewhere and grown past the old one with no frame between",
         [](MapState& s) {
             // The trail drawn so far has 605 segments and the new one gets 700 before the next
             // frame. Judged by length alone it would pass for the old trail grown, and the old
             // segments would stay in the picture.
             s.trail.start(600, 100);
             s.grow(700);
         }},
        {"an exercise's corridor and path",
         [](MapState& s) {
             s.situation.idealPath = {{150, 150}, {150, 700}};
             s.situation.corridor = {{{120, 700}, {180, 700}, {180, 150}, {120, 150}}};
         }},
        {"the exercise's track in place of the trail",
         [](MapState& s) {
             FlownTrack track;
             for (int i = 0; i < 40; ++i) {
                 // The track zigzags, with x going from 150 to 168 and back to 150, while y rises
                 // by 12 a point up to 618.
                 track.points.push_back({150 + 3.0f * static_cast<float>(i % 7), 150 + 12.0f * static_cast<float>(i)});
                 // Six points inside and then three outside, repeated, so the track changes zone
                 // many times along its length.
                 track.zones.push_back(i % 9 < 6 ? TrackZone::Inside : TrackZone::Outside);
             }
             track.established = track.points[5];
             s.situation.flownTrack = track;
         }},
        {"the exercise's track grown",
         [](MapState& s) {
             s.situation.flownTrack->points.push_back({140, 660});
         }},
        {"a moment of it marked",
         [](MapState& s) {
             s.situation.flownTrack->marked = WorldPoint{160, 300};
         }},
        {"replayed from an earlier moment",
         [](MapState& s) {
             // Both lists are cut to the same length, below what has already been drawn. What was
             // kept of the later points must disappear.
             s.situation.flownTrack->points.resize(20);
             s.situation.flownTrack->zones.resize(20);
         }},
        {"a point judged otherwise", [](MapState& s) { s.situation.flownTrack->zones[12] = TrackZone::Outside; }},
        {"another flight's longer track",
         [](MapState& s) {
             // Shifts the points already drawn and then adds 30 more. As with the restarted trail,
             // a longer list is not enough to tell that the old one has merely grown; the points
             // themselves have to be compared.
             FlownTrack& track = *s.situation.flownTrack;
             for (WorldPoint& point : track.points)
                 point.x += 30;
             for (int i = 0; i < 30; ++i)
                 track.points.push_back({track.points.back().x + 5, track.points.back().y - 8});
             // Fills in zones for the added points and leaves the existing ones as they are.
             track.zones.resize(track.points.size(), TrackZone::Inside);
         }},
        {"the exercise over",
         [](MapState& s) {
             s.situation.idealPath.clear();
             s.situation.corridor.clear();
             s.situation.flownTrack.reset();
         }},
        {"answering: neither aircraft nor track",
         [](MapState& s) {
             s.situation.aircraftShown = false;
             s.situation.trackShown = false;
             s.situation.answer = WorldPoint{300, 200};
         }},
        {"answered, the track back",
         [](MapState& s) {
             s.situation.aircraftShown = true;
             s.situation.trackShown = true;
         }},
        {"at twice the pixels",
         [](MapState& s) {
             // Twice the pixels at twice the pixels per unit: 960 / 0.56 is again about 1714
             // units, so the same part of the world is shown, larger.
             s.projection = {{250, 250}, 0.56f, 960, 960};
             s.scale = 2;
         }},
    };
}

// The right and bottom edges are outside the box: one from 10 to 40 contains column 39 but not 40.
// With no boxes the answer is false, so a frame that reports nothing may change nothing.
bool within(const std::vector<PixelBox>& boxes, int x, int y)
{
    return std::ranges::any_of(
        boxes, [&](const PixelBox& b) { return x >= b.left && x < b.right && y >= b.top && y < b.bottom; });
}

// Each change is followed by frames in a turn, the last with a new segment or a new point of the
// exercise's track as in flight; a view that follows moves with the aircraft in each. What a frame says it changed
// takes in every pixel that differs from the frame before.
TEST(LayeredMap, EveryFrameHasThePixelsOfTheMapDrawnAfresh)
{
    // The state and the layers live through all the steps, so each change meets the layer that the
    // earlier ones left behind.
    MapState state;
    LayeredMap layers;
    // Starts without a size, so the first frame is not compared with a frame before it.
    QImage before;
    for (const Step& step : steps()) {
        SCOPED_TRACE(step.name);
        step.change(state);
        // Frame 0 shows the change itself, frame 1 adds a turn of 7 degrees, and frame 2 adds a
        // turn and new points.
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE(testing::Message() << "frame " << frame);
            if (frame > 0)
                state.situation.heading += 7;
            // An empty trail is left empty, since grow would start one and spoil the steps meant
            // to have none.
            if (frame == 2 && !state.trail.empty())
                state.grow(1);
            if (frame == 2 && state.situation.flownTrack) {
                FlownTrack& track = *state.situation.flownTrack;
                track.points.push_back({track.points.back().x - 4, track.points.back().y + 9});
                track.zones.push_back(TrackZone::Outside);
            }
            // The centre moves with the aircraft, so the whole map shifts between frames and a
            // kept layer no longer fits where it was.
            if (state.following) {
                state.situation.aircraft.x -= 6;
                state.projection.centre = state.situation.aircraft;
            }
            layers.draw(state.projection, state.situation, state.trail, state.scale);
            const QImage& shown = layers.image();
            // An assertion, since the following frames build on this one and would mostly repeat
            // the failure.
            ASSERT_EQ(differences(shown, drawnAfresh(state)), "");
            // After a change of size there is no matching pixel to compare with, so the check of
            // the reported boxes is left out for that frame.
            if (before.size() == shown.size()) {
                const std::vector<PixelBox> changed = layers.changed();
                for (int y = 0; y < shown.height(); ++y) {
                    for (int x = 0; x < shown.width(); ++x) {
                        if (shown.pixel(x, y) != before.pixel(x, y)) {
                            // The check goes one way: boxes may cover pixels that stayed the same,
                            // but a changed pixel outside them fails.
                            ASSERT_TRUE(within(changed, x, y)) << "(" << x << ", " << y << ") changed unsaid";
                        }
                    }
                }
            }
            // A copy, because shown refers to the image the layers draw into again at the next
            // frame.
            before = shown.copy();
        }
    }
}

// Once the view stays put, a frame in a turn changes only what lies about the aircraft, its
// bearing line and the trail's new segment, and says so.
TEST(LayeredMap, AFrameInATurnChangesLittleOfTheImage)
{
    MapState state;
    // A long trail, so that drawing all of it again would show up in the area counted below.
    state.grow(2000);
    LayeredMap layers;
    // The first frame draws everything; the second lets the layers settle on a view that has not
    // moved before the measuring starts.
    for (int frame = 0; frame < 2; ++frame)
        layers.draw(wholeGrid, state.situation, state.trail, 1);
    for (const bool grown : {false, true}) {
        SCOPED_TRACE(grown ? "the trail grown" : "the trail as it was");
        state.situation.heading += 5;
        if (grown)
            state.grow(1);
        layers.draw(wholeGrid, state.situation, state.trail, 1);
        // Boxes that overlap are counted twice, so the sum is never less than the area really
        // covered.
        int64_t area = 0;
        for (const PixelBox& box : layers.changed())
            area += int64_t{box.right - box.left} * (box.bottom - box.top);
        EXPECT_GT(area, 0);
        // A fifth of the image is 480 * 480 / 5 = 46080 pixels. The lower limit above catches a
        // frame that turned the aircraft and reported no change.
        EXPECT_LT(area, wholeGrid.width * wholeGrid.height / 5);
    }
}

} // namespace
