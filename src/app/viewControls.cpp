// The world view's controls: tabs, pitch and zoom bars, view reset, the view switches and resizing.
#include <algorithm>

#include "mainWindow.h"
#include "dockPanel.h"
#include "imageView.h"

namespace {
constexpr int resetDistance = 350;
constexpr int resetPitch = 167;
} // namespace

void MainWindow::pitchBarChange()
{
    world.requestedCamera.viewPitch = static_cast<float>(pitchBar->value());
    world.requestedCamera.pitchSetting = world.requestedCamera.viewPitch;
}

void MainWindow::zoomBarChange()
{
    world.requestedCamera.viewDistance = static_cast<float>(zoomBar->value());
}

void MainWindow::resetViewBtnClick()
{
    world.requestedCamera.viewDistance = resetDistance;
    zoomBar->setValue(resetDistance);
    world.requestedCamera.viewPitch = resetPitch;
    pitchBar->setValue(resetPitch);
}

void MainWindow::TabSet1Click()
{
    state.viewMode = static_cast<uint8_t>(TabSet1->currentIndex() + 1);
    if (state.viewMode == 4) {
        clearWorldView(world);
        worldImg->update();
    }
}

void MainWindow::gridCheckClick()
{
    world.segmentLists[gridList].visible = gridCheck->isChecked();
}

void MainWindow::roseCheckClick()
{
    world.segmentLists[compassRoseList].visible = roseCheck->isChecked();
}

void MainWindow::omniChkClick()
{
    world.segmentLists[omniDisplayList].visible = omniChk->isChecked();
}

void MainWindow::tiltChkClick()
{
    state.tiltOverStation = tiltChk->isChecked();
}

void MainWindow::Panel4Resize()
{
    pitchBar->resize(pitchBar->width(), std::max(0, Panel4->height() - 9));
}

void MainWindow::Panel5Resize()
{
    resetViewBtn->move(Panel5->width() - 78, resetViewBtn->y());
    zoomBar->resize(std::max(0, Panel5->width() - 84 - zoomBar->x()), zoomBar->height());
}

void MainWindow::Panel6Resize()
{
    // A panel larger than the image shows all of it and plain ground beyond; measuring only up to
    // the image's far edges keeps the optical axis on the image.
    const int width = std::min(Panel6->width(), worldImg->x() + world.imageWidth);
    const int height = std::min(Panel6->height(), worldImg->y() + world.imageHeight);
    world.requestedCamera.screenCentreX = static_cast<float>(width / 2);
    world.requestedCamera.screenCentreY = static_cast<float>(height - height / 3);
}

void MainWindow::ResetSize1Click()
{
    showNormal();
    placeAtDesignSize();
}

void MainWindow::Exit1Click()
{
    close();
}
