// Random starts, the choice of station and the clock's reset.
#include "mainWindow.h"
#include "randomGenerator.h"
#include "instrumentGauge.h"

void MainWindow::Random1Click()
{
    randomSituation();
    setWind(0, 360);
}

void MainWindow::RandomwithWind1Click()
{
    randomSituation();
    const auto speed = static_cast<int16_t>(5 * randomBelow(5));
    const auto direction = static_cast<int16_t>(5 * randomBelow(70) + 5);
    setWind(speed, direction);
}

// The draws come in a fixed order, so a given generator state always gives the same situation.
void MainWindow::randomSituation()
{
    state.airspeed = 0;
    applyAirspeed();
    // The speed bar is the speed control: left at its old place it would read a speed the
    // aircraft no longer has, and its next step would jump back to it.
    ScrollBar1->setValue(0);
    const auto course = static_cast<int>(2 * randomBelow(178) + 2);
    state.obsCourse = static_cast<float>(course);
    gyro2->SetHeading(state.obsCourse);
    obsScroll->setValue(course);
    state.heading = static_cast<float>(randomBelow(358) + 1);
    state.aircraftX = static_cast<float>(randomBelow(800));
    state.aircraftY = static_cast<float>(randomBelow(800));
}

void MainWindow::NDB11Click()
{
    selectStation(1);
}

void MainWindow::NDB21Click()
{
    selectStation(2);
}

void MainWindow::RandomNDB1Click()
{
    selectStation(3);
    StationPosition& station = state.station(3);
    station.x = static_cast<float>(randomBelow(2000) + 200);
    station.y = static_cast<float>(randomBelow(2000) + 200);
}

void MainWindow::selectStation(int index)
{
    NDB11->setChecked(index == 1);
    NDB21->setChecked(index == 2);
    RandomNDB1->setChecked(index == 3);
    state.stationIndex = static_cast<uint8_t>(index);
}

void MainWindow::clcBtnClick()
{
    time.clockSeconds = 0;
}
