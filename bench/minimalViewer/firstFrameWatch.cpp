// Starts a program on the X display and times its first painted frame from outside, so that the
// program needs no hook of its own: the screen is read before the start, and the frame counts as
// painted when the pixels of the program's mapped top-level window of the given title first differ
// from the bare root window they cover. Without a window manager top-level windows are the root's
// children and nothing else draws over them.
//
// Usage: firstFrameWatch TITLE PROGRAM [ARGUMENTS...]
// Prints "pid N" at once, then "window 0xW first_frame_ms M" and exits, leaving the program
// running; exits 1 if no such frame appears within the time limit.
#include <xcb/xcb.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto timeLimit = std::chrono::seconds(30);
constexpr auto pollPause = std::chrono::microseconds(500);
constexpr int bytesPerPixel = 4;  // 24- and 32-bit depths are stored in 32 bits
constexpr size_t colourBytes = 3; // the fourth is padding, which a client may fill as it likes

struct Area {
    int16_t x = 0, y = 0;
    uint16_t width = 0, height = 0;
};

// Rows of pixels as the server stores them, for a rectangle of the root window.
std::vector<uint8_t> readPixels(xcb_connection_t* connection, xcb_window_t root, const Area& area)
{
    const auto cookie
        = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, area.x, area.y, area.width, area.height, ~0u);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(connection, cookie, nullptr);
    if (reply == nullptr)
        return {};
    const uint8_t* data = xcb_get_image_data(reply);
    std::vector<uint8_t> pixels(data, data + xcb_get_image_data_length(reply));
    std::free(reply);
    return pixels;
}

std::string windowTitle(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    const auto cookie = xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (reply == nullptr)
        return {};
    std::string title(static_cast<const char*>(xcb_get_property_value(reply)),
                      static_cast<size_t>(xcb_get_property_value_length(reply)));
    std::free(reply);
    return title;
}

xcb_atom_t atom(xcb_connection_t* connection, std::string_view name)
{
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data());
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t result = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return result;
}

// The on-screen rectangle of a root child, cut to the screen.
Area screenArea(xcb_connection_t* connection, xcb_window_t window, const xcb_screen_t& screen)
{
    xcb_get_geometry_reply_t* geometry
        = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (geometry == nullptr)
        return {};
    const int left = std::max<int>(0, geometry->x + geometry->border_width);
    const int top = std::max<int>(0, geometry->y + geometry->border_width);
    const int right = std::min<int>(screen.width_in_pixels, geometry->x + geometry->border_width + geometry->width);
    const int bottom = std::min<int>(screen.height_in_pixels, geometry->y + geometry->border_width + geometry->height);
    std::free(geometry);
    if (right <= left || bottom <= top)
        return {};
    return {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<uint16_t>(right - left),
            static_cast<uint16_t>(bottom - top)};
}

bool differsFromBaseline(const std::vector<uint8_t>& now, const std::vector<uint8_t>& baseline, const Area& area,
                         int screenWidth)
{
    const size_t rowBytes = size_t{area.width} * bytesPerPixel;
    if (now.size() != rowBytes * area.height)
        return false;
    for (size_t row = 0; row < area.height; ++row) {
        const uint8_t* pixel = now.data() + row * rowBytes;
        const uint8_t* bare
            = baseline.data() + ((area.y + row) * static_cast<size_t>(screenWidth) + area.x) * bytesPerPixel;
        for (size_t x = 0; x < area.width; ++x, pixel += bytesPerPixel, bare += bytesPerPixel)
            if (std::memcmp(pixel, bare, colourBytes) != 0)
                return true;
    }
    return false;
}

pid_t start(char** command)
{
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(STDERR_FILENO, STDOUT_FILENO); // our standard output carries only the figures
        execvp(command[0], command);
        std::perror(command[0]);
        _exit(127);
    }
    return pid;
}

// The first mapped root child of the given title, while the time lasts.
std::optional<xcb_window_t> awaitWindow(xcb_connection_t* connection, std::string_view wanted, Clock::time_point end)
{
    const xcb_atom_t netWmName = atom(connection, "_NET_WM_NAME");
    pollfd server{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (Clock::now() < end) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            std::optional<xcb_window_t> mapped;
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY)
                mapped = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            std::free(event);
            if (mapped
                && (windowTitle(connection, *mapped, netWmName) == wanted
                    || windowTitle(connection, *mapped, XCB_ATOM_WM_NAME) == wanted))
                return mapped;
        }
        if (xcb_connection_has_error(connection))
            return std::nullopt;
        poll(&server, 1, 10);
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TITLE PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "firstFrameWatch: cannot open the display\n");
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_screen_t& screen = *screens.data;

    // A root colour that neither program paints, so a black first frame shows too.
    const uint32_t rootColour = 0xFF00FF;
    xcb_change_window_attributes(connection, screen.root, XCB_CW_BACK_PIXEL, &rootColour);
    xcb_clear_area(connection, 0, screen.root, 0, 0, 0, 0);
    const uint32_t eventMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen.root, XCB_CW_EVENT_MASK, &eventMask);
    const std::vector<uint8_t> baseline
        = readPixels(connection, screen.root, {0, 0, screen.width_in_pixels, screen.height_in_pixels});
    if (baseline.size() != size_t{screen.width_in_pixels} * screen.height_in_pixels * bytesPerPixel) {
        std::fprintf(stderr, "firstFrameWatch: the screen is not 32 bits a pixel\n");
        return 2;
    }

    const Clock::time_point started = Clock::now();
    const pid_t pid = start(argv + 2);
    std::printf("pid %d\n", static_cast<int>(pid));
    std::fflush(stdout);

    const Clock::time_point end = started + timeLimit;
    const std::optional<xcb_window_t> window = awaitWindow(connection, argv[1], end);
    if (!window) {
        std::fprintf(stderr, "firstFrameWatch: no window titled \"%s\" was mapped\n", argv[1]);
        return 1;
    }
    const Area area = screenArea(connection, *window, screen);
    while (Clock::now() < end && area.width > 0) {
        if (differsFromBaseline(readPixels(connection, screen.root, area), baseline, area, screen.width_in_pixels)) {
            const std::chrono::duration<double, std::milli> elapsed = Clock::now() - started;
            std::printf("window 0x%x first_frame_ms %.1f\n", *window, elapsed.count());
            return 0;
        }
        std::this_thread::sleep_for(pollPause);
    }
    std::fprintf(stderr, "firstFrameWatch: the window was never painted\n");
    return 1;
}
