// The Help menu's dialogs: modal, while the main window's timer keeps the simulation going.
#include "aboutBox.h"
#include "quickHints.h"
#include "mainWindow.h"

void MainWindow::QuickHints1Click()
{
    if (helpForm != nullptr)
        helpForm->exec();
}

void MainWindow::About2Click()
{
    if (AboutBox != nullptr)
        AboutBox->exec();
}
