/*
 * Finds the window's controls by object name, operates them in code, and checks the result in
 * three places: the widgets' own geometry, the camera the world is asked for, and the view mode
 * and list switches. googletest builds a fresh fixture for each test, so changes made in one do
 * not reach the next. Where the window is resized, the pending events are run before any geometry
 * is read. Where the picture matters, the image widget is grabbed before and after a tick, which
 * separates what a control does itself from what the next tick does.
 */
#include <QApplication>
#include <QMenuBar>
#include <algorithm>
#include <gtest/gtest.h>

#include "trainerFixture.h"

namespace {

// The mask drops the alpha byte, so opaque black, 0xFF000000, counts as black. One coloured pixel
// settles the answer, and an image with no pixels passes as black.
bool allBlack(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0)
                return false;
    return true;
}

} // namespace

using ViewControls = TrainerFixture;

TEST_F(ViewControls, DesignSizeLaysOutTheViewControls)
{
    // The numbers hang together. The view area and the right column fill the width, 490 + 137 =
    // 627, and the top 225 rows plus the panel's 204 make 429, the size the default size item
    // restores below. The reset button stands 78 from the right edge, 490 - 78 = 412.
    EXPECT_EQ(control<QScrollBar>("pitchBar")->height(), 185);
    EXPECT_EQ(control<QPushButton>("viewResetButton")->x(), 412);
    EXPECT_EQ(control<QScrollBar>("zoomBar")->width(), 222);
    EXPECT_FLOAT_EQ(world().requestedCamera.screenCentreX, 233);
    EXPECT_FLOAT_EQ(world().requestedCamera.screenCentreY, 130);
    EXPECT_EQ(control<QWidget>("instrumentPanel")->geometry(), QRect(0, 225, 627, 204));
    EXPECT_EQ(control<QWidget>("rightColumn")->geometry(), QRect(490, 2, 137, 223));
    EXPECT_EQ(control<QWidget>("viewArea")->geometry(), QRect(0, 2, 490, 223));
}

TEST_F(ViewControls, ResizingMovesTheProjectionCentreWithThePanel)
{
    // The window's size includes the menu bar, whose height depends on style and font, so it is
    // measured and added rather than written as a number.
    const int menu = window->menuBar()->height();
    window->resize(761, 535 + menu); // the viewport 600 × 300
    QApplication::processEvents();
    ASSERT_EQ(control<QWidget>("viewport")->size(), QSize(600, 300));
    EXPECT_FLOAT_EQ(world().requestedCamera.screenCentreX, 300);
    EXPECT_FLOAT_EQ(world().requestedCamera.screenCentreY, 200);

    // At any size the bars and the button follow their panels, and the centre stays on the part of
    // the image that shows.
    const QScrollBar* pitchBar = control<QScrollBar>("pitchBar");
    const QScrollBar* zoomBar = control<QScrollBar>("zoomBar");
    const QPushButton* viewReset = control<QPushButton>("viewResetButton");
    const QWidget* viewport = control<QWidget>("viewport");
    const QWidget* image = control<ImageView>("worldImage");
    // The expectations are worked out from the sizes the parents really have, so they hold even if
    // the window does not take the size asked for.
    for (QSize size : {QSize(1, 1), QSize(4000, 3000), QSize(50, 300)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        window->resize(size);
        QApplication::processEvents();
        // A panel lower than 9 pixels would give a negative height, hence the floor at 0. The
        // button's x below has no floor and may go negative in a narrow window.
        EXPECT_EQ(pitchBar->height(), std::max(0, pitchBar->parentWidget()->height() - 9));
        EXPECT_EQ(viewReset->x(), viewReset->parentWidget()->width() - 78);
        EXPECT_EQ(zoomBar->width(), std::max(0, zoomBar->parentWidget()->width() - 84 - zoomBar->x()));
        // The image can end before the viewport does, so the part that shows stops at whichever
        // edge comes first.
        const int shownWidth = std::min(viewport->width(), image->x() + image->width());
        const int shownHeight = std::min(viewport->height(), image->y() + image->height());
        EXPECT_FLOAT_EQ(world().requestedCamera.screenCentreX, static_cast<float>(shownWidth / 2));
        // The centre lies about two thirds of the way down. The division is done in integers
        // before the cast: a shown height of 194 gives 194 - 64 = 130.
        EXPECT_FLOAT_EQ(world().requestedCamera.screenCentreY, static_cast<float>(shownHeight - shownHeight / 3));
    }
    control<QAction>("defaultSizeItem")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(window->centralWidget()->size(), QSize(627, 429));
}

TEST_F(ViewControls, BarsWriteTheRequestedCamera)
{
    control<QScrollBar>("pitchBar")->setValue(120);
    EXPECT_FLOAT_EQ(world().requestedCamera.viewPitch, 120);
    EXPECT_FLOAT_EQ(world().requestedCamera.pitchSetting, 120);
    // Asks for more than the bar allows; the distance stops at 10000.
    control<QScrollBar>("zoomBar")->setValue(20000);
    EXPECT_FLOAT_EQ(world().requestedCamera.viewDistance, 10000);
    EXPECT_EQ(control<QScrollBar>("zoomBar")->singleStep(), 10);
    EXPECT_EQ(control<QScrollBar>("zoomBar")->pageStep(), 200);
}

TEST_F(ViewControls, ViewResetRaisesNoBarEventsWhenTheBarsAreThere)
{
    // Writing the camera directly leaves the bars where they stand. The reset then finds nothing
    // to move, so no bar event comes and pitchSetting keeps its 100, while the button still sets
    // pitch and distance.
    world().requestedCamera.pitchSetting = 100; // only a pitch bar event rewrites this
    world().requestedCamera.viewPitch = 100;
    world().requestedCamera.viewDistance = 900;
    control<QPushButton>("viewResetButton")->click();
    EXPECT_FLOAT_EQ(world().requestedCamera.viewPitch, 167);
    EXPECT_FLOAT_EQ(world().requestedCamera.viewDistance, 350);
    EXPECT_FLOAT_EQ(world().requestedCamera.pitchSetting, 100);

    // Now the bars really are elsewhere. The reset has to move them back, and the pitch bar's
    // event carries 167 into pitchSetting.
    control<QScrollBar>("pitchBar")->setValue(95);
    control<QScrollBar>("zoomBar")->setValue(5000);
    control<QPushButton>("viewResetButton")->click();
    EXPECT_EQ(control<QScrollBar>("pitchBar")->value(), 167);
    EXPECT_EQ(control<QScrollBar>("zoomBar")->value(), 350);
    EXPECT_FLOAT_EQ(world().requestedCamera.pitchSetting, 167);
}

TEST_F(ViewControls, NoneTurnsTheViewBlackAtOnce)
{
    // A picture has to be there first, or the black found later would prove nothing.
    tick();
    ASSERT_FALSE(allBlack(control<ImageView>("worldImage")->grab().toImage()));
    control<QTabBar>("viewTabs")->setCurrentIndex(3);
    EXPECT_EQ(state().viewMode, ViewMode::None);
    // No tick has run since the tab changed, so the switch itself must blank the image. The grab
    // after the next tick shows that the world is not drawn back over it.
    EXPECT_TRUE(allBlack(control<ImageView>("worldImage")->grab().toImage()));
    tick();
    EXPECT_TRUE(allBlack(control<ImageView>("worldImage")->grab().toImage()));
    control<QTabBar>("viewTabs")->setCurrentIndex(0);
    tick();
    EXPECT_FALSE(allBlack(control<ImageView>("worldImage")->grab().toImage()));
}

TEST_F(ViewControls, SwitchesShowAndHideTheirLists)
{
    // A reference, so the checks after the clicks read the current switches and not a copy taken
    // before them.
    const SegmentLists& lists = world().segmentLists;
    EXPECT_TRUE(lists[gridList].visible);
    EXPECT_FALSE(lists[compassRoseList].visible);
    EXPECT_FALSE(lists[omniDisplayList].visible);
    control<QCheckBox>("gridCheck")->setChecked(false);
    control<QCheckBox>("roseCheck")->setChecked(true);
    control<QCheckBox>("omniCheck")->setChecked(true);
    EXPECT_FALSE(lists[gridList].visible);
    EXPECT_TRUE(lists[compassRoseList].visible);
    EXPECT_TRUE(lists[omniDisplayList].visible);
    control<QCheckBox>("tiltCheck")->setChecked(false);
    EXPECT_FALSE(state().tiltOverStation);
    // QTabBar signals only a change of index, so tab 0 comes last, when another tab is selected.
    for (int tab : {1, 2, 0}) {
        control<QTabBar>("viewTabs")->setCurrentIndex(tab);
        EXPECT_EQ(state().viewMode, viewModeOfTab(tab));
    }
}

TEST_F(ViewControls, HintsAreKeptButNeverShown)
{
    EXPECT_EQ(control<QScrollBar>("pitchBar")->property("hint").toString(), "Pitch up and down");
    EXPECT_EQ(control<QScrollBar>("zoomBar")->property("hint").toString(), "Zoom in and out");
    // The search goes through children at every depth; the class name in the message tells which
    // kind of widget has a tool tip.
    for (QWidget* widget : window->findChildren<QWidget*>())
        EXPECT_TRUE(widget->toolTip().isEmpty()) << widget->metaObject()->className();
}

TEST_F(ViewControls, MenuHasEveryItem)
{
    QStringList titles;
    for (QAction* menu : window->menuBar()->actions())
        titles << menu->text();
    // The list compares in order, and the ampersands that mark the shortcut letters are part of
    // the text.
    EXPECT_EQ(titles, QStringList({"&Options", "&Navaid", "&Position", "T&raining", "&Help"}));
    EXPECT_TRUE(control<QAction>("station1Item")->isChecked());
    EXPECT_FALSE(control<QAction>("station2Item")->isChecked());
    EXPECT_EQ(control<QAction>("recall3Item")->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(control<QAction>("mark8Item")->text(), "&8");
    EXPECT_EQ(control<QAction>("randomWithWindItem")->shortcut(), QKeySequence(Qt::Key_F10));
}
