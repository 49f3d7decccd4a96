/*
 * Feeds hand-made X events to the filter and checks whether its callback ran. Only a destroy
 * notice, sent by the server and naming the watched window, may run it, and the filter returns
 * false in each case.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "windowDestroyedWatch.h"

namespace {

// An X event as the server sends it: 32 bytes, the code first, the window at byte 8.
std::array<uint8_t, 32> xEvent(uint8_t code, uint32_t window)
{
    // Bytes not set here stay zero. The window number is copied in the machine's own byte order.
    std::array<uint8_t, 32> event{};
    event[0] = code;
    std::memcpy(event.data() + 8, &window, sizeof window);
    return event;
}

} // namespace

TEST(WindowDestroyedWatch, OnlyTheServersNoticeThatOurWindowIsGoneEndsTheProgram)
{
    constexpr uint32_t ours = 0x200010;
    struct Case {
        const char* name;
        const char* eventType;
        std::array<uint8_t, 32> event;
        bool ends;
    };
    const Case cases[] = {
        {"our window destroyed", "xcb_generic_event_t", xEvent(17, ours), true},
        {"another window destroyed", "xcb_generic_event_t", xEvent(17, ours + 1), false},
        {"ours only unmapped", "xcb_generic_event_t", xEvent(18, ours), false},
        {"a notice another client sent", "xcb_generic_event_t", xEvent(17 | 0x80, ours), false},
        {"not an X event", "windows_generic_MSG", xEvent(17, ours), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool ended = false;
        WindowDestroyedWatch watch(ours, [&ended] { ended = true; });
        // The filter takes a pointer to writable bytes, and the table is const.
        std::array<uint8_t, 32> event = c.event;
        EXPECT_FALSE(watch.nativeEventFilter(c.eventType, event.data(), nullptr)); // Qt still sees it
        EXPECT_EQ(ended, c.ends);
    }
}
