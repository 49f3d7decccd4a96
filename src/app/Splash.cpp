/*
 * Sets the title and a fixed size for the start-up window.
 */
#include "app/Splash.h"

TsplashForm::TsplashForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle("Welcome to Quorvane");
    setFixedSize(308, 173);
}
