#pragma once

#include <QWidget>
#include <optional>

#include "layeredMap.h"
#include "mapDrawing.h"
#include "mapTrail.h"
#include "mapViewport.h"

// The map's image and its mouse: the wheel zooms about the pointer, the middle or right button
// drags the map, and the left button, pressed on the aircraft, carries it. The image is drawn at
// the device's pixels, so it is sharp at any scaling.
class MapView : public QWidget {
    Q_OBJECT

public:
    MapView(const TrailPoints& trail, QWidget* parent);

    // Redraws at once with the new situation; while following, about the aircraft.
    void showSituation(const MapSituation& situation);
    // The grid, the stations, the aircraft and the whole trail.
    void fitContents();
    void setFollowing(bool following);

    const MapViewport& viewport() const { return viewport_; }
    const QImage& image() const { return layers_.image(); }

    // While answering, a left click names a place instead of carrying the aircraft.
    void setAnswering(bool answering) { answering_ = answering; }

signals:
    void aircraftCarried(WorldPoint point); // the aircraft's new place, during a carry
    void aircraftDropped();
    void mapDragged(); // the map moved by hand, which ends following
    void answered(WorldPoint point);
    // The world point under the pointer, none once it leaves the map.
    void pointerMoved(std::optional<WorldPoint> point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    enum class Drag : uint8_t { None, Map, Aircraft };

    WorldBounds contents() const;
    bool onAircraft(QPointF place) const;
    void redraw();

    const TrailPoints& trail_;
    MapViewport viewport_;
    MapSituation situation_;
    TrailMark drawnTrail_;
    LayeredMap layers_; // holds the image shown
    bool following_ = false;
    bool answering_ = false;
    Drag drag_ = Drag::None;
    QPointF lastPointer_;    // window pixels, at the last press or move of a drag
    WorldPoint carryOffset_; // the aircraft less the world point under the pointer
};
