#pragma once

#include <QDialog>

// The window that stands on the screen while the trainer starts.
class TsplashForm : public QDialog {
public:
    explicit TsplashForm(QWidget* parent = nullptr);
};
