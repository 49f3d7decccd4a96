#pragma once

#include <QAbstractNativeEventFilter>
#include <QWindow>
#include <functional>

// Hears when the X server destroys a window of ours behind Qt's back (another client destroying
// it); Qt carries on as if it were still there, so the program would live on with no window.
class WindowDestroyedWatch : public QAbstractNativeEventFilter {
public:
    WindowDestroyedWatch(WId window, std::function<void()> onDestroyed);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    WId window_;
    std::function<void()> onDestroyed_;
};
