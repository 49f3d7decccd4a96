// At one device pixel a window pixel.
#include "worldViewRepaint.h"

using WorldViewRepaint = worldViewRepaint::Fixture;

TEST_F(WorldViewRepaint, ShowsEachTicksFrameAsDrawnAfresh)
{
    worldViewRepaint::showsEachTicksFrameAsDrawnAfresh(*this);
}
TEST_F(WorldViewRepaint, ShowsNoneBlackBeforeTheNextTick) { worldViewRepaint::showsNoneBlackBeforeTheNextTick(*this); }
TEST_F(WorldViewRepaint, RepaintsNothingForAFrameLikeTheLast)
{
    // The count is zeroed after two settling ticks; three further 50 ms ticks must then add no
    // paint, and one 334 ms tick after the turn button exactly one.
    worldViewRepaint::repaintsNothingForAFrameLikeTheLast(*this);
}

TEST(WorldViewRepaintView, ChangedPixelsReachTheWindow) { worldViewRepaint::changedPixelsReachTheWindow(); }
