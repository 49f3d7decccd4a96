/*
 * Builds the world view with its bars, tabs and reset button, and turns their input into camera
 * settings and signals. The bars and the viewport's size write to world_.requestedCamera;
 * drawWorld hands world_ to the drawing, which fills worldFrame_, and worldImage_ shows the
 * result. Recalled views and resets write the camera and move the bars too, whose handlers then
 * write it again. Mode changes and drags leave as signals, a drag running from press through moves
 * to release.
 */
#include "viewArea.h"

#include <QPushButton>
#include <QTabBar>
#include <algorithm>

#include "frameBitmap.h"
#include "imageView.h"
#include "uiFonts.h"
#include "wholeNumbers.h"
#include "windowControls.h"

namespace {
// Both reset values equal the ones buildViewControls starts the bars with, 350 and 167; change
// them together.
constexpr int resetDistance = 350;
constexpr int resetPitch = 167;
} // namespace

// The frame is made before buildViewport, which hands its bitmap to the image, and buildViewport
// runs before buildViewControls, which puts its controls into the panels made there.
ViewArea::ViewArea(WorldView& world, QWidget* parent)
    : DockPanel(parent)
    , world_(world)
    , worldFrame_(std::make_unique<FrameBitmap>(world.imageWidth, world.imageHeight))
{
    setObjectName("viewArea");
    setAccessibleName("View");
    buildViewport();
    buildViewControls();
}

// Defined here, where FrameBitmap is a complete type: the header only declares it, and the
// unique_ptr needs the whole type to delete it.
ViewArea::~ViewArea() = default;

void ViewArea::buildViewport()
{
    pitchPanel_ = new DockPanel(this);
    controlsPanel_ = new DockPanel(this);
    viewport_ = new DockPanel(this);
    viewport_->setObjectName("viewport");
    dock(pitchPanel_, Dock::Right, 24);
    dock(controlsPanel_, Dock::Bottom, 29);
    dock(viewport_, Dock::Client);

    worldImage_ = new ImageView(worldFrame_->bitmap(), {world_.imageWidth, world_.imageHeight}, viewport_);
    worldImage_->setObjectName("worldImage");
    worldImage_->setAccessibleName("World view");
    worldImage_->move(5, 5);
    setHint(worldImage_, "To position the aircraft, drag the display with the mouse button");
    connect(worldImage_, &ImageView::pressed, this, &ViewArea::imagePressed);
    connect(worldImage_, &ImageView::moved, this, &ViewArea::imageDragged);
    connect(worldImage_, &ImageView::released, this, [this] { imageReleased(); });
}

void ViewArea::buildViewControls()
{
    // Each bar has its value before its handler is connected, so building the controls leaves the
    // requested camera untouched.
    pitchBar_ = makeBar(pitchPanel_, "pitchBar", Qt::Vertical, {4, 5, 15, 186}, 90, 180, 167, 10, 1);
    setHint(pitchBar_, "Pitch up and down");
    pitchBar_->setAccessibleName("View pitch");
    connect(pitchBar_, &QScrollBar::valueChanged, this, &ViewArea::pitchBarMoved);

    viewTabs_ = new QTabBar(controlsPanel_);
    viewTabs_->setObjectName("viewTabs");
    viewTabs_->setAccessibleName("View mode");
    viewTabs_->setShape(QTabBar::RoundedSouth);
    viewTabs_->setFont(uiFont(smallFontPixels));
    viewTabs_->setDrawBase(false);
    viewTabs_->setExpanding(false);
    viewTabs_->setFocusPolicy(Qt::NoFocus);
    viewTabs_->setUsesScrollButtons(false);
    // The style's roomy tabs would not fit four into the design's 180 pixels.
    viewTabs_->setStyleSheet("QTabBar::tab { padding: 1px 6px 2px 6px; min-width: 0px; }"
                             "QTabBar::tab:selected { background: white; }");
    // Spoken with "view", so the Navaid tab is not mistaken for the Navaid menu.
    for (const char* tab : {"Spot", "Cockpit", "Navaid", "None"}) {
        const int index = viewTabs_->addTab(tab);
        viewTabs_->setAccessibleTabName(index, QString(tab) + " view");
    }
    viewTabs_->setGeometry(5, 5, 180, 21);
    // Connected after the tabs are added: the first tab added becomes the current one and raises
    // currentChanged, which would otherwise emit viewModeChosen during construction.
    connect(viewTabs_, &QTabBar::currentChanged, this, &ViewArea::viewTabChosen);

    zoomBar_ = makeBar(controlsPanel_, "zoomBar", Qt::Horizontal, {184, 6, 222, 19}, 10, 10000, 350, 200, 10);
    setHint(zoomBar_, "Zoom in and out");
    zoomBar_->setAccessibleName("View zoom");
    connect(zoomBar_, &QScrollBar::valueChanged, this, &ViewArea::zoomBarMoved);
    viewResetButton_ = makeButton(controlsPanel_, "viewResetButton", "view reset", {412, 6, 73, 20});
    viewResetButton_->setFont(uiFont(smallFontPixels));
    connect(viewResetButton_, &QPushButton::clicked, this, &ViewArea::viewResetClicked);

    connect(pitchPanel_, &DockPanel::resized, this, &ViewArea::placePitchBar);
    connect(controlsPanel_, &DockPanel::resized, this, &ViewArea::placeZoomControls);
    connect(viewport_, &DockPanel::resized, this, &ViewArea::centreProjection);
}

void ViewArea::drawWorld(const FrameSituation& situation)
{
    // Comes before beginFrame because it may change the bitmap's size.
    followPixelRatio();
    worldFrame_->beginFrame();
    drawFrame(world_, *worldFrame_, situation);
    showWorldFrame();
}

void ViewArea::showWorldFrame() { worldImage_->updatePixels(worldFrame_->endFrame()); }

void ViewArea::followPixelRatio()
{
    // Read every frame: the window may have moved to a screen of another ratio.
    const auto ratio = static_cast<float>(worldImage_->devicePixelRatioF());
    if (ratio == world_.pixelRatio)
        return;
    setPixelRatio(world_, ratio);
    worldFrame_->setSize(deviceImageWidth(world_), deviceImageHeight(world_));
}

MarkedView ViewArea::markedView() const
{
    // The camera of the last frame drawn, so a pitch tipped over the station is what comes back.
    return {world_.currentCamera.viewPitch, world_.currentCamera.viewDistance,
            viewModeOfTab(viewTabs_->currentIndex())};
}

void ViewArea::showRecalledView(const MarkedView& view)
{
    // The camera is set directly because a bar already at the value raises no signal. A bar that
    // does move writes its whole number back: a recalled 150.7 moves the bar to 150, and
    // pitchBarMoved then requests 150.
    world_.requestedCamera.viewPitch = view.viewPitch;
    world_.requestedCamera.pitchSetting = view.viewPitch;
    pitchBar_->setValue(truncateToInt32(view.viewPitch));
    world_.requestedCamera.viewDistance = view.viewDistance;
    zoomBar_->setValue(truncateToInt32(view.viewDistance));
    viewTabs_->setCurrentIndex(tabIndexOf(view.viewMode));
}

void ViewArea::pitchBarMoved()
{
    world_.requestedCamera.viewPitch = static_cast<float>(pitchBar_->value());
    world_.requestedCamera.pitchSetting = world_.requestedCamera.viewPitch;
}

void ViewArea::zoomBarMoved() { world_.requestedCamera.viewDistance = static_cast<float>(zoomBar_->value()); }

void ViewArea::viewResetClicked()
{
    // Set directly as well as through the bars, for a bar can stand at the reset value while the
    // camera does not: after recalling a pitch of 167.4 the bar shows 167, and setting it to 167
    // again raises nothing.
    world_.requestedCamera.viewDistance = resetDistance;
    zoomBar_->setValue(resetDistance);
    world_.requestedCamera.viewPitch = resetPitch;
    pitchBar_->setValue(resetPitch);
}

void ViewArea::viewTabChosen()
{
    const ViewMode mode = viewModeOfTab(viewTabs_->currentIndex());
    emit viewModeChosen(mode);
    // With no view chosen the image is cleared here at once, without waiting for the next
    // drawWorld.
    if (mode == ViewMode::None) {
        worldFrame_->beginFrame();
        clearWorldView(world_, *worldFrame_);
        showWorldFrame();
    }
}

// The 9 pixels are the 5 above the bar and 4 below it: a panel 195 high gives the design's 186. A
// panel lower than that margin gives a height of zero, not a negative one.
void ViewArea::placePitchBar() { pitchBar_->resize(pitchBar_->width(), std::max(0, pitchPanel_->height() - 9)); }

void ViewArea::placeZoomControls()
{
    // The button is 73 wide, so 78 leaves 5 pixels at the right edge. The zoom bar keeps its left
    // end and stops 6 pixels short of the button: in a panel 490 wide the button stands at 412 and
    // the bar is 490 - 84 - 184 = 222 wide.
    viewResetButton_->move(controlsPanel_->width() - 78, viewResetButton_->y());
    zoomBar_->resize(std::max(0, controlsPanel_->width() - 84 - zoomBar_->x()), zoomBar_->height());
}

void ViewArea::centreProjection()
{
    // A panel larger than the image shows all of it and plain ground beyond; measuring only up to
    // the image's far edges keeps the optical axis on the image.
    const int width = std::min(viewport_->width(), worldImage_->x() + world_.imageWidth);
    const int height = std::min(viewport_->height(), worldImage_->y() + world_.imageHeight);
    world_.requestedCamera.screenCentreX = static_cast<float>(width / 2);
    // The centre lies halfway across and about two thirds down: a visible part of 400 by 300 puts
    // it at 200, 200.
    world_.requestedCamera.screenCentreY = static_cast<float>(height - height / 3);
}

void ViewArea::imagePressed(int x, int y)
{
    mouseIsDown_ = true;
    lastMouseX_ = static_cast<int16_t>(x);
    lastMouseY_ = static_cast<int16_t>(y);
}

void ViewArea::imageDragged(int x, int y)
{
    // Moves count only between a press and its release; without a press there is no valid last
    // position to measure from.
    if (!mouseIsDown_)
        return;
    const ViewDrag drag{.dx = x - lastMouseX_,
                        .dy = y - lastMouseY_,
                        .viewDistance = world_.requestedCamera.viewDistance,
                        .imageWidth = world_.imageWidth,
                        .imageHeight = world_.imageHeight};
    // Moved on after each step, so a drag carries only the distance since the one before: a press
    // at x 100 and moves to 104 and 110 give dx 4, then 6.
    lastMouseX_ = static_cast<int16_t>(x);
    lastMouseY_ = static_cast<int16_t>(y);
    emit aircraftDragged(drag);
}

void ViewArea::imageReleased()
{
    mouseIsDown_ = false;
    emit dragEnded();
}
