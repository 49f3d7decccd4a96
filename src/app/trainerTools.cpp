// Filled by the trainer's tools: memories, random positions, stations, clock reset, dialogs and
// joystick.
#include "app/Tav001.h"

void TForm1::markPosition(int) {}
void TForm1::recallPosition(int) {}
void TForm1::lrnBtnClick() {}
void TForm1::rclBtnClick() {}
void TForm1::Random1Click() {}
void TForm1::RandomwithWind1Click() {}
void TForm1::NDB11Click() {}
void TForm1::NDB21Click() {}
void TForm1::RandomNDB1Click() {}
void TForm1::clcBtnClick() {}
void TForm1::QuickHints1Click() {}
void TForm1::About2Click() {}
void TForm1::joyChkClick() {}
void TForm1::joystickStep() {}
