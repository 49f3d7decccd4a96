/*
 * Chooses where windows go on the screen. For a window opened by the main one, placementScene
 * gathers the frames and the screen, and placeByMainWindow walks the sides in order: roomOn gives
 * a side's room, clearOf cuts other windows out of it, and placedIn sets the frame inside what is
 * left. A remembered place goes another way, through keptOnScreens, which fits it to the screens
 * there are now. QRect's right and bottom are the last pixels inside, hence the many steps of one.
 */
#include "screenPlacement.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

// The part of the screen a side offers; empty where the main window leaves none.
QRect roomOn(Side side, const MainWindowRows& main, const QRect& screen)
{
    const QRect& frame = main.frame;
    // QRect's intersection would turn a room of negative size round.
    const auto onScreen = [&screen](QPoint topLeft, QPoint bottomRight) {
        const QRect room(topLeft, bottomRight);
        return room.isValid() ? room.intersected(screen) : QRect();
    };
    switch (side) {
    case Side::Right:
        // With the frame's last column at 799 the room starts at 808, which leaves columns 800 to
        // 807 as the gap.
        return onScreen({frame.right() + 1 + windowGap, screen.top()}, screen.bottomRight());
    case Side::Left:
        return onScreen(screen.topLeft(), {frame.left() - 1 - windowGap, screen.bottom()});
    case Side::Below:
        return onScreen({screen.left(), frame.bottom() + 1 + windowGap}, screen.bottomRight());
    case Side::Above:
        return onScreen(screen.topLeft(), {screen.right(), frame.top() - 1 - windowGap});
    case Side::OverView:
        return onScreen({screen.left(), main.menuBottom + 1}, {screen.right(), main.instrumentsTop - 1});
    }
    return {};
}

// The parts of a room clear of another window's frame (a gap away): left and right of it, over and
// under it; the whole room where the window is not in it.
std::vector<QRect> clearOf(const QRect& room, const QRect& taken)
{
    const QRect around = taken.adjusted(-windowGap, -windowGap, windowGap, windowGap);
    if (!room.intersects(around))
        return {room};
    std::vector<QRect> parts;
    const auto keep = [&](QPoint topLeft, QPoint bottomRight) {
        if (const QRect part = QRect(topLeft, bottomRight).intersected(room); part.isValid())
            parts.push_back(part);
    };
    // The strips run the full height or width of the room and overlap at its corners, so a window
    // may use a corner from either. In a room of columns 0 to 999, a window at 400 to 599 leaves 0
    // to 391 on its left.
    keep(room.topLeft(), {around.left() - 1, room.bottom()});
    keep({around.right() + 1, room.top()}, room.bottomRight());
    keep(room.topLeft(), {room.right(), around.top() - 1});
    keep({room.left(), around.bottom() + 1}, room.bottomRight());
    return parts;
}

int clampedStart(int wanted, int roomStart, int roomEnd, int extent)
{
    // The last start that fits is roomEnd + 1 - extent: in 0 to 999, an extent of 300 wanted at
    // 900 starts at 700. The outer max wins when the extent exceeds the room, so the overhang
    // falls at the far end.
    return std::max(roomStart, std::min(wanted, roomEnd + 1 - extent));
}

// A frame of this size in the room, as near the main window as the side allows: beside it level
// with its top, under or over it level with its left edge, over the view just under the menu bar.
QRect placedIn(Side side, const QRect& room, QSize size, const QRect& frame)
{
    const int level = clampedStart(frame.top(), room.top(), room.bottom(), size.height());
    const int aligned = clampedStart(frame.left(), room.left(), room.right(), size.width());
    switch (side) {
    case Side::Right:
        return {QPoint(room.left(), level), size};
    case Side::Left:
        return {QPoint(room.right() + 1 - size.width(), level), size};
    case Side::Below:
    case Side::OverView:
        return {QPoint(aligned, room.top()), size};
    case Side::Above:
        return {QPoint(aligned, room.bottom() + 1 - size.height()), size};
    }
    return {};
}

} // namespace

QPoint centredOnScreen(QSize frame, const QRect& room)
{
    const auto along
        = [](int extent, int start, int length) { return extent > length ? start : start + (length - extent) / 2; };
    return {along(frame.width(), room.left(), room.width()), along(frame.height(), room.top(), room.height())};
}

MainWindowRows mainWindowRows(const QWidget& main)
{
    const QRect frame = main.frameGeometry();
    MainWindowRows rows{frame, main.geometry().top() - 1, frame.bottom() + 1};
    if (const auto* window = qobject_cast<const QMainWindow*>(&main); window != nullptr && window->menuWidget())
        rows.menuBottom = window->menuWidget()->mapToGlobal(QPoint(0, window->menuWidget()->height() - 1)).y();
    if (const auto* instruments = main.findChild<const QWidget*>("instrumentPanel"))
        rows.instrumentsTop = instruments->mapToGlobal(QPoint(0, 0)).y();
    return rows;
}

QRect placeByMainWindow(const MainWindowRows& main, QSize wanted, QSize smallest, const QRect& screen,
                        std::span<const Side> order, std::span<const QRect> taken)
{
    std::optional<QRect> mostShown;
    for (const Side side : order) {
        std::vector<QRect> rooms{roomOn(side, main, screen)};
        for (const QRect& other : taken) {
            std::vector<QRect> clear;
            for (const QRect& room : rooms)
                std::ranges::copy(clearOf(room, other), std::back_inserter(clear));
            rooms = std::move(clear);
        }
        for (const QRect& room : rooms) {
            const QSize cut = wanted.boundedTo(room.size());
            if (cut == wanted)
                return placedIn(side, room, wanted, main.frame);
            const bool bigEnough = cut.width() >= smallest.width() && cut.height() >= smallest.height();
            // The strict comparison leaves a tie with the earlier side. A cut of 400 by 300 shows
            // 120000 pixels and beats 200 by 500 with 100000.
            if (bigEnough && (!mostShown || cut.width() * cut.height() > mostShown->width() * mostShown->height()))
                mostShown = placedIn(side, room, cut, main.frame);
        }
    }
    if (mostShown)
        return *mostShown;
    // Other windows and the smallest size no longer count here. The clamp keeps the start on the
    // screen when the menu bar lies off it, and needs a screen area that is not empty.
    const QRect underMenu(QPoint(screen.left(), std::clamp(main.menuBottom + 1, screen.top(), screen.bottom())),
                          screen.bottomRight());
    const QSize cut = wanted.boundedTo(underMenu.size());
    return {QPoint(underMenu.right() + 1 - cut.width(), underMenu.top()), cut};
}

std::optional<PlacementScene> placementScene(const QWidget& window)
{
    const QWidget* main = window.parentWidget();
    const QScreen* screen = main != nullptr ? main->screen() : nullptr;
    if (main == nullptr || screen == nullptr)
        return std::nullopt;
    const QRect frame = main->frameGeometry();
    PlacementScene scene{mainWindowRows(*main),
                         screen->availableGeometry(),
                         frame.size() - main->size(),
                         main->geometry().topLeft() - frame.topLeft(),
                         {}};
    // A window opened with the main one as parent is its direct child; isWindow leaves out the
    // widgets inside the main window. The window to be placed is skipped, as it would otherwise
    // have to keep clear of itself.
    for (const QWidget* other : main->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (other != &window && other->isWindow() && other->isVisible())
            scene.taken.push_back(other->frameGeometry());
    return scene;
}

void placeByParent(QWidget& window, std::span<const Side> order)
{
    // The wanted size is passed as the smallest too, so no side can take the window cut: it fits
    // whole or goes under the menu bar. Without a scene the window stays where it is.
    if (const std::optional<PlacementScene> scene = placementScene(window)) {
        const QSize outer = window.size() + scene->frameExtra;
        window.setGeometry(
            scene->windowInside(placeByMainWindow(scene->main, outer, outer, scene->screen, order, scene->taken)));
    }
}

QRect windowPlace(const QWidget& window) { return {window.pos(), window.size()}; }

void putWindowAt(QWidget& window, const QRect& place)
{
    // move counts from the frame's corner, resize without the frame; setGeometry with the same
    // rectangle would put the client area where the frame belongs.
    window.resize(place.size());
    window.move(place.topLeft());
}

std::optional<QRect> keptOnScreens(const QRect& place, std::span<const QRect> screens)
{
    const QRect* mostOverlapped = nullptr;
    int64_t mostArea = 0;
    for (const QRect& screen : screens) {
        const QRect common = place.intersected(screen);
        // The product is taken in 64 bits so that large areas cannot overflow int. Starting from 0
        // with a strict comparison, a screen that shares nothing is passed over and a tie stays
        // with the first.
        if (const int64_t area = int64_t{common.width()} * common.height(); area > mostArea) {
            mostOverlapped = &screen;
            mostArea = area;
        }
    }
    if (mostOverlapped == nullptr)
        return std::nullopt;
    const QRect& room = *mostOverlapped;
    const QSize size = place.size().boundedTo(room.size());
    // A place 400 wide at 900 on a screen of columns 0 to 1023 moves to 624.
    return QRect(QPoint(clampedStart(place.left(), room.left(), room.right(), size.width()),
                        clampedStart(place.top(), room.top(), room.bottom(), size.height())),
                 size);
}

std::optional<QRect> keptOnScreens(const QRect& place)
{
    std::vector<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back(screen->availableGeometry());
    return keptOnScreens(place, screens);
}
