// At 1.5 device pixels a window pixel, as at 150 % scaling: the changed device pixels reach the
// window through whole window pixels.
#include "worldViewRepaint.h"

namespace {
// Before the application starts, which reads it once.
const bool scaledDisplay = qputenv("QT_SCALE_FACTOR", "1.5");
} // namespace

using ScaledWorldViewRepaint = worldViewRepaint::Fixture;

TEST_F(ScaledWorldViewRepaint, ShowsEachTicksFrameAsDrawnAfresh)
{
    ASSERT_TRUE(scaledDisplay);
    ASSERT_EQ(image()->devicePixelRatioF(), 1.5);
    worldViewRepaint::showsEachTicksFrameAsDrawnAfresh(*this);
}

TEST_F(ScaledWorldViewRepaint, ShowsNoneBlackBeforeTheNextTick)
{
    worldViewRepaint::showsNoneBlackBeforeTheNextTick(*this);
}

TEST(ScaledWorldViewRepaintView, ChangedPixelsReachTheWindow) { worldViewRepaint::changedPixelsReachTheWindow(); }
