// Filled by the dialogs and the joystick.
#include "app/Tav001.h"

void TForm1::QuickHints1Click() {}
void TForm1::About2Click() {}
void TForm1::joyChkClick() {}
void TForm1::joystickStep() {}
