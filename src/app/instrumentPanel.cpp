// The instruments and their switches, the wind and the track: what binds them to the state.
#include "mainWindow.h"
#include "wholeNumbers.h"
#include "instrumentGauge.h"

namespace {

// Any letter but 't' and 'n' shows From, so a new flag needs its own case here.
NavFlag gaugeFlagFor(char vorFlag)
{
    switch (vorFlag) {
    case 't':
        return NavFlag::To;
    case 'n':
        return NavFlag::Nav;
    default:
        return NavFlag::From;
    }
}

} // namespace

// Runs each tick after the simulation step. Values go both ways: the state drives the needles,
// while a card turned on gyro2 or gyro4 is taken back into the state and its scroll bar.
void MainWindow::gaugePush()
{
    gyro1->SetHeading(state.heading);
    if (diChk1->isChecked())
        gyro1->SetADFbearing(state.relativeBearing);
    // Skipped while the switch is off; otherwise the Off flag and the zero deviation that
    // vorChk1Click sets would be overwritten at the next tick.
    if (vorChk1->isChecked()) {
        gyro2->SetInstrumentFlag(gaugeFlagFor(state.vorFlag));
        gyro2->SetVORdelta(state.vorDeviation);
    }
    if (gyro2->Heading() != state.obsCourse) {
        state.obsCourse = gyro2->Heading();
        obsScroll->setValue(roundToInt32(gyro2->Heading()));
    }
    if (gyro4->Heading() != state.windDirection) {
        state.windDirection = gyro4->Heading();
        windDirScroll->setValue(roundToInt32(gyro4->Heading()));
    }
    if (VORChk2->isChecked())
        gyro2->SetDMEdistance(state.stationDistance / state.speedScale);
    if (ADFChk1->isChecked())
        gyro3->SetADFbearing(state.relativeBearing);
}

void MainWindow::setWind(int16_t speed, int16_t direction)
{
    state.windSpeed = speed;
    state.windDirection = direction;
    state.windSpeedNmPerSec = state.windSpeed / 3600;
    gyro4->SetHeading(state.windDirection);
    gyro4->SetWINDspeed(static_cast<int16_t>(roundToInt32(state.windSpeed)));
}

void MainWindow::windScrollChange()
{
    // The bar holds the speed negated: at -20 the wind speed is 20.
    setWind(static_cast<int16_t>(-windSpeedScroll->value()), static_cast<int16_t>(windDirScroll->value()));
}

void MainWindow::obsScrollChange()
{
    state.obsCourse = static_cast<float>(obsScroll->value());
    gyro2->SetHeading(state.obsCourse);
}

void MainWindow::vorChk1Click()
{
    if (vorChk1->isChecked()) {
        // Only the state is brought up to date here; the flag and the needle follow at the next
        // gaugePush.
        updateVorDeviation();
        return;
    }
    gyro2->SetInstrumentFlag(NavFlag::Off);
    gyro2->SetVORdelta(0);
}

void MainWindow::VORChk2Click()
{
    gyro2->SetDMEoverlay(VORChk2->isChecked());
}

void MainWindow::ADFChk1Click()
{
    if (ADFChk1->isChecked()) {
        gyro3->SetInstrumentFlag(NavFlag::On);
        return;
    }
    gyro3->SetInstrumentFlag(NavFlag::Off);
    gyro3->SetADFbearing(0);
}

void MainWindow::diChk1Click()
{
    // Written before the overlay appears, which would otherwise first show a bearing left from
    // when the switch was last on.
    gyro1->SetADFbearing(state.relativeBearing);
    gyro1->SetADFoverlay(diChk1->isChecked());
}

void MainWindow::diBtnClick()
{
    gyro1->SetHeadingBug(0);
}

void MainWindow::adfBtnClick()
{
    gyro3->SetHeading(0);
    gyro3->SetHeadingBug(0);
}

void MainWindow::windChkClick()
{
    gyro4->SetWINDoverlay(windChk->isChecked());
}

void MainWindow::trailChkClick()
{
    state.trailOn = trailChk->isChecked();
    // Switching off only clears the flag and leaves the world untouched; trailBtnClick is what
    // clears the trail.
    if (state.trailOn)
        startTrail(world, state);
}

void MainWindow::trailBtnClick()
{
    clearTrail(world);
    trailChk->setChecked(false);
}
