// The Help menu's dialogs: modal, while the main window's timer keeps the simulation going.
#include "app/About.h"
#include "app/Help.h"
#include "app/Tav001.h"

void TForm1::QuickHints1Click()
{
    if (helpForm != nullptr)
        helpForm->exec();
}

void TForm1::About2Click()
{
    if (AboutBox != nullptr)
        AboutBox->exec();
}
