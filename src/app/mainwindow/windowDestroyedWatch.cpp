#include "windowDestroyedWatch.h"

#include <cstdint>
#include <utility>

namespace {

// The core protocol's DestroyNotify event, as xcb hands it over; the layout is fixed by the X11
// protocol, so the trainer does not need the xcb headers to build.
constexpr uint8_t destroyNotify = 17;
struct DestroyNotifyEvent {
    uint8_t responseType; // the event's code; the top bit marks one sent by another client
    uint8_t pad;
    uint16_t sequence;
    uint32_t event;
    uint32_t window;
};

} // namespace

WindowDestroyedWatch::WindowDestroyedWatch(WId window, std::function<void()> onDestroyed)
    : window_(window)
    , onDestroyed_(std::move(onDestroyed))
{
}

bool WindowDestroyedWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const DestroyNotifyEvent*>(message);
    // Only the server's own notice: any client could send one that merely claims it.
    if (event->responseType == destroyNotify && event->window == window_)
        onDestroyed_();
    return false;
}
