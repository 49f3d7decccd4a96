// The eight position memories and the remembered speed of "save" and "recall".
#include "mainWindow.h"
#include "readouts.h"
#include "wholeNumbers.h"
#include "instrumentGauge.h"

void MainWindow::markPosition(int number)
{
    PositionMemory& m = state.memory(number);
    m.airspeed = state.airspeed;
    m.obsCourse = state.obsCourse;
    m.heading = state.heading;
    m.turnRateNumber = state.turnRateNumber;
    m.aircraftX = state.aircraftX;
    m.aircraftY = state.aircraftY;
    m.windDirection = static_cast<int16_t>(truncateToInt32(state.windDirection));
    m.windSpeed = static_cast<int16_t>(truncateToInt32(state.windSpeed));
    m.adfOverlay = diChk1->isChecked();
    m.vorOn = vorChk1->isChecked();
    m.dmeOn = VORChk2->isChecked();
    m.adfOn = ADFChk1->isChecked();
    // The camera of the last frame drawn, so a pitch tipped over the station is what comes back.
    m.viewPitch = world.currentCamera.viewPitch;
    m.viewDistance = world.currentCamera.viewDistance;
    m.viewTab = static_cast<uint8_t>(TabSet1->currentIndex());
}

// The order matters: each control that moves raises its own handler at once, and later steps
// rely on what those handlers left.
void MainWindow::recallPosition(int number)
{
    const PositionMemory m = state.memory(number);
    world.requestedCamera.viewPitch = m.viewPitch;
    world.requestedCamera.pitchSetting = m.viewPitch;
    pitchBar->setValue(truncateToInt32(m.viewPitch));
    world.requestedCamera.viewDistance = m.viewDistance;
    zoomBar->setValue(truncateToInt32(m.viewDistance));
    TabSet1->setCurrentIndex(m.viewTab);
    state.airspeed = m.airspeed;
    ScrollBar1->setValue(-roundToInt32(m.airspeed));
    gyro2->SetHeading(m.obsCourse);
    state.heading = m.heading;
    state.aircraftX = m.aircraftX;
    state.aircraftY = m.aircraftY;
    setWind(m.windSpeed, m.windDirection);
    windDirScroll->setValue(m.windDirection);
    windSpeedScroll->setValue(-m.windSpeed);
    diChk1->setChecked(m.adfOverlay);
    vorChk1->setChecked(m.vorOn);
    VORChk2->setChecked(m.dmeOn);
    ADFChk1->setChecked(m.adfOn);
    setTurnRateNumber(m.turnRateNumber);
}

void MainWindow::lrnBtnClick()
{
    savedSpeed = static_cast<int16_t>(roundToInt32(state.airspeed));
    userSpeedPanel->setText(knotsCaption(state.airspeed));
}

void MainWindow::rclBtnClick()
{
    state.airspeed = savedSpeed;
    ScrollBar1->setValue(-savedSpeed);
    userSpeedPanel->setText(knotsCaption(state.airspeed));
    applyAirspeed();
}
