#pragma once

#include <cstdint>
#include <memory>

#include "dockPanel.h"
#include "dragPositioning.h"
#include "simulationState.h"
#include "worldView.h"

class FrameBitmap;
class ImageView;
class QPushButton;
class QScrollBar;
class QTabBar;

// The world view with its controls: the pitch bar beside it, the view tabs, the zoom bar and
// "view reset" under it. The image is larger than its panel, which shows the part that fits. A
// drag on the image moves the aircraft. The image is drawn at the display's device pixels; the
// screen centre the controls set and the mouse are in window pixels. The view mode and the drags
// are reported; the receiver changes the simulation.
class ViewArea : public DockPanel {
    Q_OBJECT

public:
    ViewArea(WorldView& world, QWidget* parent);
    ~ViewArea() override;

    // The tick's frame, drawn and shown.
    void drawWorld(const FrameSituation& situation);
    // The view a memory keeps: the camera of the frame drawn last and the chosen tab.
    MarkedView markedView() const;
    // A recalled memory's view: camera, pitch and zoom bars, then the tab, each bar and the tab
    // raising its handler when it moves.
    void showRecalledView(const MarkedView& view);

signals:
    void viewModeChosen(ViewMode mode);
    // The aircraft dragged by one move of the pointer; the flight model holds until dragEnded.
    void aircraftDragged(const ViewDrag& drag);
    void dragEnded();

private:
    void buildViewport();
    void buildViewControls();
    void followPixelRatio();
    // What the frame drew, shown.
    void showWorldFrame();

    void pitchBarMoved();
    void zoomBarMoved();
    void viewResetClicked();
    void viewTabChosen();
    void placePitchBar();
    void placeZoomControls();
    void centreProjection();
    void imagePressed(int x, int y);
    void imageDragged(int x, int y);
    void imageReleased();

    WorldView& world_;
    std::unique_ptr<FrameBitmap> worldFrame_;
    bool mouseIsDown_ = false; // a button went down on the world view and is not yet up
    int16_t lastMouseX_ = 0;   // window pixels at the last press or move
    int16_t lastMouseY_ = 0;

    DockPanel* pitchPanel_ = nullptr;    // right of the view
    DockPanel* controlsPanel_ = nullptr; // under the view
    DockPanel* viewport_ = nullptr;      // the rest: the part of the image that fits
    ImageView* worldImage_ = nullptr;
    QScrollBar* pitchBar_ = nullptr; // 90 straight down .. 180 level
    QTabBar* viewTabs_ = nullptr;    // "Spot", "Cockpit", "Navaid", "None"
    QScrollBar* zoomBar_ = nullptr;  // 10..10000 world units
    QPushButton* viewResetButton_ = nullptr;
};
