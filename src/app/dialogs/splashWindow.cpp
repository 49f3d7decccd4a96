/*
 * Builds the splash in its constructor from a logo and labels at fixed places, and connects no
 * signal. CustomizeWindowHint turns off the default title bar hints, so WindowTitleHint has to be
 * named beside it for the title to show.
 */
#include "splashWindow.h"

#include "dialogControls.h"
#include "logoPicture.h"
#include "trainerVersion.h"

// A title bar without buttons or system menu: the splash cannot be closed by hand.
SplashWindow::SplashWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    prepareDialogWindow(*this, "Welcome to Quorvane", {308, 173});
    makeFrameBevel(this, "frame", {8, 6, 297, 157});
    makePicture(this, "logo", logoPicture(), {16, 14, 144, 33});
    makeLabel(this, "productName", "Quorvane", {16, 52, 182, 24}, productFont(), Wrap::SingleLine, Sizing::FitText);
    makeLabel(this, "version", QString("Version %1").arg(trainerVersion), {16, 82, 87, 16}, versionFont(),
              Wrap::SingleLine, Sizing::FitText);
    makeLabel(this, "comments", trainerPlatforms, {16, 104, 273, 17}, smallFont(), Wrap::WordWrap, Sizing::Fixed);
}
