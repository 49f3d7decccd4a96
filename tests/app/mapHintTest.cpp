// The map window's status line as it opens: its hint on how to handle the map is read whole,
// beside the DME readout, at the size the window first takes.
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "mapWindow.h"
#include "trainerFixture.h"

namespace {

struct MapHint : TrainerFixture { };

TEST_F(MapHint, FitsTheStatusLineAtTheOpeningSize)
{
    // Far out and fast: the DME readout at its widest.
    state().aircraftX = 150 + 12 * 160;
    control<QScrollBar>("speedBar")->setValue(-240);
    tick(1000);
    control<QAction>("mapItem")->trigger();
    tick();
    QApplication::processEvents(); // the layout, after the readout's change
    const auto* hint = control<QLabel>("mapStatus");
    ASSERT_TRUE(hint->text().startsWith("Wheel"));
    ASSERT_TRUE(control<QLabel>("dmeStatus")->text().startsWith("DME 12."));
    EXPECT_LE(hint->fontMetrics().horizontalAdvance(hint->text()), hint->contentsRect().width());
}

} // namespace
