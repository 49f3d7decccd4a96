#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class QWidget;

// Where a window's frame of this size goes on the screen's available area: centred on each axis
// where it fits, else at the area's near edge, so that its menu and title bar stay reachable.
QPoint centredOnScreen(QSize frame, const QRect& room);

// The main window's frame on the screen and the rows of it that a window opened by it leaves
// visible: from the frame's top down to the menu bar's last row, and from the instrument panel's
// first row down to the frame's bottom.
struct MainWindowRows {
    QRect frame;
    int menuBottom = 0;
    int instrumentsTop = 0;
};
// Those of a main window as it is on the screen, its instrument panel found by its object name; a
// window without either keeps only its title bar, or nothing below it.
MainWindowRows mainWindowRows(const QWidget& main);

inline constexpr int windowGap = 8; // pixels between two windows' frames

// Where a window opened by the main window may go: beside its frame (a gap away) or over the band
// between its menu bar and its instruments, where the world view is.
enum class Side : uint8_t { Right, Left, Below, Above, OverView };

// A window's frame placed by the main window on the screen's available area, clear of the frames
// of the trainer's other windows taken: on the first side, in the order given, that takes the
// wanted size whole; else, cut to its room, on the side that shows most of it, if that is at least
// the smallest size; else under the menu bar at the screen's right edge, cut to the screen. So it
// never covers the main window's menu bar nor, where the screen has room, its instruments or
// another window.
QRect placeByMainWindow(const MainWindowRows& main, QSize wanted, QSize smallest, const QRect& screen,
                        std::span<const Side> order, std::span<const QRect> taken = {});

// Small windows that follow the flight: under the main window first, then over it, then beside it.
inline constexpr std::array smallWindowSides{Side::Below, Side::Above, Side::Left, Side::Right, Side::OverView};

// What placing a window by its parent, the main window, starts from: the main window's rows, its
// screen's available area, the frame a window adds to its size and where the window lies in it,
// taken as the main window's, since a window's own frame is not known before it is shown, and the
// frames of the main window's other windows on show. None without a parent on a screen.
struct PlacementScene {
    MainWindowRows main;
    QRect screen;
    QSize frameExtra;
    QPoint clientOffset;
    std::vector<QRect> taken;

    // The window's own geometry, inside the frame given: set so, rather than moved by its frame,
    // it lands there also while its frame is not known yet.
    QRect windowInside(const QRect& frame) const { return {frame.topLeft() + clientOffset, frame.size() - frameExtra}; }
};
std::optional<PlacementScene> placementScene(const QWidget& window);

// Puts a window that keeps its size by its parent, the main window, as placeByMainWindow does.
void placeByParent(QWidget& window, std::span<const Side> order);

// Where a window stands, as a later run puts it back: its frame's top-left corner and its own
// size, which QWidget's move and resize take.
QRect windowPlace(const QWidget& window);
void putWindowAt(QWidget& window, const QRect& place);

// A window's place from an earlier run on the screens' available areas as they are now: on the one
// it overlaps most, moved into it and cut to it where it overhangs; none where it lies on no
// screen, as on a screen that is gone.
std::optional<QRect> keptOnScreens(const QRect& place, std::span<const QRect> screens);
// The same on the screens the trainer has.
std::optional<QRect> keptOnScreens(const QRect& place);
