#pragma once

#include <QDialog>

// The window that stands on the screen while the trainer starts; it has no events.
class SplashWindow : public QDialog {
public:
    explicit SplashWindow(QWidget* parent = nullptr);
};
