// One readable palette whatever the desktop's theme: dark text on the light grey in the window,
// its menus and its tabs, and where no theme speaks, nothing different from Qt's own.
#include <QApplication>
#include <QMenuBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fakeMachine.h"
#include "mainWindow.h"
#include "trainerStyle.h"

namespace {

// A desktop theme's dark palette, for the application and, as themes give them, for the menus,
// the menu bar and the tab bars.
QPalette darkPalette()
{
    // This constructor derives the other roles from one button colour; the roles the checks depend
    // on are then set outright.
    QPalette dark(QColor(0x32, 0x32, 0x32));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(0xf0, 0xf0, 0xf0));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Window, QColor(0x32, 0x32, 0x32));
    return dark;
}

struct TrainerPalette : testing::Test {
    // Taken before the test's body runs and put back by the destructor, since the application's
    // palette is shared by all tests in the process.
    const QPalette desktop = QApplication::palette();
    FakeMachine machine;
    QTemporaryDir home;

    ~TrainerPalette() override { QApplication::setPalette(desktop); }

    // Each window is built on the same home folder, so a second one starts from whatever files the
    // first left. The tick brings the readouts up to date before a picture is taken.
    std::unique_ptr<MainWindow> builtWindow()
    {
        auto window = std::make_unique<MainWindow>(machine.services(), trainerFilesIn(home.path()));
        window->show();
        window->tick();
        return window;
    }
};

void expectDarkOnLight(const QWidget& widget)
{
    // Lightness runs from 0 to 255. The dark theme fails on both counts: its text of 0xf0 is 240,
    // not under 80, and its window of 0x32 is 50, not over 180.
    const QPalette& palette = widget.palette();
    for (const auto text : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        EXPECT_LT(palette.color(text).lightness(), 80) << "text role " << text;
    for (const auto ground : {QPalette::Window, QPalette::Base, QPalette::Button})
        EXPECT_GT(palette.color(ground).lightness(), 180) << "ground role " << ground;
}

TEST_F(TrainerPalette, ADarkThemeLeavesTheWindowItsMenusAndTabsDarkOnLight)
{
    QApplication::setPalette(darkPalette());
    // A palette set for a class wins over the application's for widgets of that class, so
    // correcting the general palette alone would leave these three dark.
    for (const char* className : {"QMenu", "QMenuBar", "QTabBar"})
        QApplication::setPalette(darkPalette(), className);
    // Called after the theme has spoken and before the window exists, so the widgets are created
    // with the result.
    useTrainerPalette();
    const std::unique_ptr<MainWindow> window = builtWindow();

    std::vector<std::pair<std::string, const QWidget*>> shown{
        {"menu bar", window->menuBar()},
        {"view tabs", window->findChild<QTabBar*>("viewTabs")},
        {"a check box", window->findChild<QWidget*>("gridCheck")},
    };
    // The menus are checked one by one under their titles, as each has a palette of its own to
    // resolve.
    for (const QMenu* menu : window->menuBar()->findChildren<QMenu*>())
        shown.emplace_back(menu->title().toStdString(), menu);
    for (const auto& [name, widget] : shown) {
        SCOPED_TRACE(name);
        expectDarkOnLight(*widget);
    }
}

TEST_F(TrainerPalette, WhereNoThemeSpeaksNothingChanges)
{
    // Built and drawn before the call, as the measure for the window built after it.
    const std::unique_ptr<MainWindow> before = builtWindow();
    const QImage shown = before->grab().toImage();
    const QPalette menus = QApplication::palette("QMenu");

    useTrainerPalette();
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            // NoRole lies within the range of the loop but stands for no colour, so there is
            // nothing to compare.
            if (role == QPalette::NoRole)
                continue;
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            EXPECT_EQ(QApplication::palette().color(g, r), desktop.color(g, r))
                << "group " << group << " role " << role;
        }
    EXPECT_EQ(QApplication::palette("QMenu"), menus);
    // Equal palettes could still be drawn differently, for instance by another style, so the
    // pictures are compared as well.
    EXPECT_EQ(builtWindow()->grab().toImage(), shown);
}

} // namespace
