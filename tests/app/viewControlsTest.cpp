#include <QApplication>
#include <QMenuBar>
#include <gtest/gtest.h>

#include "dockPanel.h"
#include "imageView.h"
#include "trainerFixture.h"

namespace {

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
    EXPECT_EQ(form->pitchBar->height(), 185);
    EXPECT_EQ(form->resetViewBtn->x(), 412);
    EXPECT_EQ(form->zoomBar->width(), 222);
    EXPECT_FLOAT_EQ(form->world.requestedCamera.screenCentreX, 233);
    EXPECT_FLOAT_EQ(form->world.requestedCamera.screenCentreY, 130);
    EXPECT_EQ(form->Panel2->geometry(), QRect(0, 225, 627, 204));
    EXPECT_EQ(form->Panel1->geometry(), QRect(490, 2, 137, 223));
    EXPECT_EQ(form->Panel3->geometry(), QRect(0, 2, 490, 223));
}

TEST_F(ViewControls, ResizingMovesTheProjectionCentreWithThePanel)
{
    const int menu = form->menuBar()->height();
    form->resize(761, 535 + menu); // Panel6 600 × 300
    QApplication::processEvents();
    ASSERT_EQ(form->Panel6->size(), QSize(600, 300));
    EXPECT_FLOAT_EQ(form->world.requestedCamera.screenCentreX, 300);
    EXPECT_FLOAT_EQ(form->world.requestedCamera.screenCentreY, 200);

    for (QSize size : {QSize(1, 1), QSize(4000, 3000), QSize(50, 300)}) {
        form->resize(size);
        QApplication::processEvents();
        for (QWidget* child : form->findChildren<QWidget*>()) {
            EXPECT_GE(child->width(), 0);
            EXPECT_GE(child->height(), 0);
        }
        EXPECT_GE(form->world.requestedCamera.screenCentreX, 0);
        EXPECT_GE(form->world.requestedCamera.screenCentreY, 0);
        EXPECT_LE(form->world.requestedCamera.screenCentreX, 854);
        EXPECT_LE(form->world.requestedCamera.screenCentreY, 460);
    }
    form->ResetSize1Click();
    QApplication::processEvents();
    EXPECT_EQ(form->centralWidget()->size(), QSize(627, 429));
}

TEST_F(ViewControls, BarsWriteTheRequestedCamera)
{
    form->pitchBar->setValue(120);
    EXPECT_FLOAT_EQ(form->world.requestedCamera.viewPitch, 120);
    EXPECT_FLOAT_EQ(form->world.requestedCamera.pitchSetting, 120);
    form->zoomBar->setValue(20000);
    EXPECT_FLOAT_EQ(form->world.requestedCamera.viewDistance, 10000);
    EXPECT_EQ(form->zoomBar->singleStep(), 10);
    EXPECT_EQ(form->zoomBar->pageStep(), 200);
}

TEST_F(ViewControls, ViewResetRaisesNoBarEventsWhenTheBarsAreThere)
{
    form->world.requestedCamera.pitchSetting = 100; // only a pitch bar event rewrites this
    form->world.requestedCamera.viewPitch = 100;
    form->world.requestedCamera.viewDistance = 900;
    form->resetViewBtn->click();
    EXPECT_FLOAT_EQ(form->world.requestedCamera.viewPitch, 167);
    EXPECT_FLOAT_EQ(form->world.requestedCamera.viewDistance, 350);
    EXPECT_FLOAT_EQ(form->world.requestedCamera.pitchSetting, 100);

    form->pitchBar->setValue(95);
    form->zoomBar->setValue(5000);
    form->resetViewBtn->click();
    EXPECT_EQ(form->pitchBar->value(), 167);
    EXPECT_EQ(form->zoomBar->value(), 350);
    EXPECT_FLOAT_EQ(form->world.requestedCamera.pitchSetting, 167);
}

TEST_F(ViewControls, NoneTurnsTheViewBlackAtOnce)
{
    tick();
    ASSERT_FALSE(allBlack(form->worldImg->grab().toImage()));
    form->TabSet1->setCurrentIndex(3);
    EXPECT_EQ(form->state.viewMode, 4);
    EXPECT_TRUE(allBlack(form->worldImg->grab().toImage()));
    tick();
    EXPECT_TRUE(allBlack(form->worldImg->grab().toImage()));
    form->TabSet1->setCurrentIndex(0);
    tick();
    EXPECT_FALSE(allBlack(form->worldImg->grab().toImage()));
}

TEST_F(ViewControls, SwitchesShowAndHideTheirLists)
{
    const SegmentLists& lists = form->world.segmentLists;
    EXPECT_TRUE(lists[gridList].visible);
    EXPECT_FALSE(lists[compassRoseList].visible);
    EXPECT_FALSE(lists[omniDisplayList].visible);
    form->gridCheck->setChecked(false);
    form->roseCheck->setChecked(true);
    form->omniChk->setChecked(true);
    EXPECT_FALSE(lists[gridList].visible);
    EXPECT_TRUE(lists[compassRoseList].visible);
    EXPECT_TRUE(lists[omniDisplayList].visible);
    form->tiltChk->setChecked(false);
    EXPECT_FALSE(form->state.tiltOverStation);
    for (int tab : {1, 2, 0}) {
        form->TabSet1->setCurrentIndex(tab);
        EXPECT_EQ(form->state.viewMode, tab + 1);
    }
}

TEST_F(ViewControls, HintsAreKeptButNeverShown)
{
    EXPECT_EQ(form->pitchBar->property("hint").toString(), "Pitch up and down");
    EXPECT_EQ(form->zoomBar->property("hint").toString(), "Zoom in and out");
    for (QWidget* widget : form->findChildren<QWidget*>())
        EXPECT_TRUE(widget->toolTip().isEmpty()) << widget->metaObject()->className();
}

TEST_F(ViewControls, MenuHasEveryItem)
{
    QStringList titles;
    for (QAction* menu : form->menuBar()->actions())
        titles << menu->text();
    EXPECT_EQ(titles, QStringList({"&Options", "&Navaid", "&Position", "&Help"}));
    EXPECT_TRUE(form->NDB11->isChecked());
    EXPECT_FALSE(form->NDB21->isChecked());
    EXPECT_EQ(form->recallItems[2]->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(form->markItems[7]->text(), "&8");
    EXPECT_EQ(form->RandomwithWind1->shortcut(), QKeySequence(Qt::Key_F10));
}
