// The Help menu's dialogs.
#include "app/Tav001.h"

void TForm1::QuickHints1Click() {}
void TForm1::About2Click() {}
