// Flying with the joystick.
#include "app/Tav001.h"

void TForm1::joyChkClick() {}
void TForm1::joystickStep() {}
