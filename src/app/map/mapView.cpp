#include "mapView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "canvas.h"

namespace {

// The closest the wheel comes: a quarter of a mile across the map's shorter side.
constexpr float closestMiles = 0.25f;
// A press this many pixels from the aircraft's centre takes it.
constexpr float aircraftGrabRadius = 20;
// Zoom for one notch of a wheel (120 eighths of a degree).
constexpr float zoomPerNotch = 1.25f;

} // namespace

MapView::MapView(const TrailPoints& trail, QWidget* parent)
    : QWidget(parent)
    , trail_(trail)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setMinimumSize(120, 120);
}

void MapView::showSituation(const MapSituation& situation)
{
    // Drawn only when something it shows has changed: at rest or paused it costs nothing.
    if (situation == situation_ && trailMark(trail_) == drawnTrail_)
        return;
    situation_ = situation;
    if (following_ && drag_ != Drag::Aircraft)
        viewport_.centreOn(situation_.aircraft);
    redraw();
}

WorldBounds MapView::contents() const
{
    WorldBounds bounds = groundGridBounds();
    for (const WorldPoint station : situation_.stations)
        bounds.include(station);
    bounds.include(situation_.aircraft);
    includeSegments(bounds, trail_);
    return bounds;
}

void MapView::fitContents()
{
    viewport_.fit(contents());
    if (following_)
        viewport_.centreOn(situation_.aircraft);
    redraw();
}

void MapView::setFollowing(bool following)
{
    following_ = following;
    if (following_)
        viewport_.centreOn(situation_.aircraft);
    redraw();
}

void MapView::redraw()
{
    const float ratio = static_cast<float>(devicePixelRatioF());
    layers_.draw(viewport_.projection(ratio), situation_, trail_, ratio);
    drawnTrail_ = trailMark(trail_);
    // Only what changed is painted again, each run of tiles taking in every window pixel it
    // touches at the device's pixels.
    const auto windowPixel = [ratio](int pixel, bool up) {
        const float at = static_cast<float>(pixel) / ratio;
        return static_cast<int>(up ? std::ceil(at) : std::floor(at));
    };
    QRegion changed;
    for (const PixelBox& box : layers_.changed()) {
        const QPoint topLeft(windowPixel(box.left, false), windowPixel(box.top, false));
        const QPoint bottomRight(windowPixel(box.right, true), windowPixel(box.bottom, true));
        if (bottomRight.x() > topLeft.x() && bottomRight.y() > topLeft.y())
            changed += QRect(topLeft, bottomRight - QPoint(1, 1));
    }
    if (!changed.isEmpty())
        update(changed);
}

void MapView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QImage& image = layers_.image();
    if (image.size() == size()) {
        // Copied as it stands, which is much cheaper than through the scaling path, and one
        // rectangle at a time: clipped to the whole region, the copy would go span by span.
        for (const QRect& rect : event->region()) {
            painter.setClipRect(rect);
            painter.drawImage(rect, image, rect);
        }
        return;
    }
    // Device pixel for device pixel: the image was drawn at the display's resolution.
    painter.drawImage(QRectF(0, 0, width(), height()), image);
}

void MapView::resizeEvent(QResizeEvent*)
{
    viewport_.resize(width(), height());
    redraw();
}

void MapView::wheelEvent(QWheelEvent* event)
{
    const float notches = static_cast<float>(event->angleDelta().y()) / 120.0f;
    if (notches == 0)
        return;
    const QPointF about = following_ ? QPointF(width() / 2.0, height() / 2.0) : event->position();
    viewport_.zoomAbout(static_cast<float>(about.x()), static_cast<float>(about.y()), std::pow(zoomPerNotch, notches),
                        contents(), closestMiles * situation_.speedScale);
    redraw();
    event->accept();
}

bool MapView::onAircraft(QPointF place) const
{
    const MapProjection projection = viewport_.projection(1);
    const float dx = static_cast<float>(place.x()) - projection.pixelX(situation_.aircraft.x);
    const float dy = static_cast<float>(place.y()) - projection.pixelY(situation_.aircraft.y);
    return std::hypot(dx, dy) <= aircraftGrabRadius;
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    if (drag_ != Drag::None)
        return;
    lastPointer_ = event->position();
    if (answering_ && event->button() == Qt::LeftButton) {
        emit answered(viewport_.worldAt(static_cast<float>(lastPointer_.x()), static_cast<float>(lastPointer_.y())));
        return;
    }
    if (event->button() == Qt::MiddleButton || event->button() == Qt::RightButton) {
        drag_ = Drag::Map;
    } else if (event->button() == Qt::LeftButton && onAircraft(lastPointer_)) {
        drag_ = Drag::Aircraft;
        const WorldPoint under
            = viewport_.worldAt(static_cast<float>(lastPointer_.x()), static_cast<float>(lastPointer_.y()));
        carryOffset_ = {situation_.aircraft.x - under.x, situation_.aircraft.y - under.y};
    }
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF place = event->position();
    const WorldPoint under = viewport_.worldAt(static_cast<float>(place.x()), static_cast<float>(place.y()));
    if (drag_ == Drag::Map) {
        viewport_.panBy(static_cast<float>(place.x() - lastPointer_.x()),
                        static_cast<float>(place.y() - lastPointer_.y()));
        emit mapDragged();
        redraw();
    } else if (drag_ == Drag::Aircraft) {
        situation_.aircraft = {under.x + carryOffset_.x, under.y + carryOffset_.y};
        emit aircraftCarried(situation_.aircraft);
        redraw();
    }
    lastPointer_ = place;
    emit pointerMoved(viewport_.worldAt(static_cast<float>(place.x()), static_cast<float>(place.y())));
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    const bool released
        = (drag_ == Drag::Map && (event->button() == Qt::MiddleButton || event->button() == Qt::RightButton))
        || (drag_ == Drag::Aircraft && event->button() == Qt::LeftButton);
    if (!released)
        return;
    if (drag_ == Drag::Aircraft)
        emit aircraftDropped();
    drag_ = Drag::None;
}

void MapView::leaveEvent(QEvent*) { emit pointerMoved(std::nullopt); }
