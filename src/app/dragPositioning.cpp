// Placing the aircraft by dragging the world view; the flight model stands still meanwhile.
#include "mainWindow.h"
#include "angles.h"
#include "wholeNumbers.h"

namespace {
constexpr int navaidTab = 2;
} // namespace

void MainWindow::worldImgMouseDown(int x, int y)
{
    mouseIsDown = true;
    lastMouseX = static_cast<int16_t>(x);
    lastMouseY = static_cast<int16_t>(y);
}

void MainWindow::worldImgMouseMove(int x, int y)
{
    if (!mouseIsDown)
        return;
    state.dragging = true;
    const float perPixel = 0.01f * world.requestedCamera.viewDistance;
    const auto aspect = static_cast<double>(world.imageHeight) / world.imageWidth;
    const int32_t k = roundToInt32(aspect * perPixel);
    const auto h = static_cast<float>((x - lastMouseX) * k);
    const float v = static_cast<float>(y - lastMouseY) * perPixel;
    lastMouseX = static_cast<int16_t>(x);
    lastMouseY = static_cast<int16_t>(y);

    // The Navaid view looks along the OBS course from the other side: its drag runs the other way.
    const bool navaid = TabSet1->currentIndex() == navaidTab;
    const auto a = static_cast<float>(roundToInt32(navaid ? state.obsCourse : state.heading));
    const float sign = navaid ? -1.0f : 1.0f;
    state.aircraftX += sign * (cosDeg(a) * h);
    state.aircraftY += sign * (sinDeg(a) * h);
    state.aircraftX += sign * (cosDeg(a + 90) * v);
    state.aircraftY += sign * (sinDeg(a + 90) * v);
}

void MainWindow::worldImgMouseUp()
{
    mouseIsDown = false;
    state.dragging = false;
}
