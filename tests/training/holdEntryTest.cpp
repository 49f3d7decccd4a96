#include <gtest/gtest.h>

#include "holdEntry.h"

namespace {

TEST(HoldEntry, TheSectorRuleAtEachBoundaryForBothTurns)
{
    // Inbound course 090; d is the heading at the station less 090, as for right turns.
    struct Case {
        float d;
        HoldEntry sector;
        HoldEntry neighbour; // what a flight may fly instead, within the leeway; the sector when none
    };
    const Case cases[] = {
        {0, HoldEntry::Direct, HoldEntry::Direct},        {-70, HoldEntry::Direct, HoldEntry::Parallel},
        {-66, HoldEntry::Direct, HoldEntry::Parallel},    {-64, HoldEntry::Direct, HoldEntry::Direct},
        {-74, HoldEntry::Parallel, HoldEntry::Direct},    {-76, HoldEntry::Parallel, HoldEntry::Parallel},
        {110, HoldEntry::Teardrop, HoldEntry::Direct},    {106, HoldEntry::Direct, HoldEntry::Teardrop},
        {104, HoldEntry::Direct, HoldEntry::Direct},      {114, HoldEntry::Teardrop, HoldEntry::Direct},
        {116, HoldEntry::Teardrop, HoldEntry::Teardrop},  {180, HoldEntry::Teardrop, HoldEntry::Parallel},
        {176, HoldEntry::Teardrop, HoldEntry::Parallel},  {174, HoldEntry::Teardrop, HoldEntry::Teardrop},
        {-176, HoldEntry::Parallel, HoldEntry::Teardrop}, {-174, HoldEntry::Parallel, HoldEntry::Parallel},
    };
    const HoldEntry all[] = {HoldEntry::Direct, HoldEntry::Teardrop, HoldEntry::Parallel};
    for (const Case& c : cases) {
        for (const TurnSide side : {TurnSide::Right, TurnSide::Left}) {
            // Left turns mirror the picture: the same entry at -d.
            const float heading = 90 + (side == TurnSide::Right ? c.d : -c.d);
            SCOPED_TRACE(testing::Message() << "d " << c.d << (side == TurnSide::Right ? ", right" : ", left"));
            EXPECT_EQ(sectorEntry(heading, 90, side), c.sector);
            for (const HoldEntry flown : all)
                EXPECT_EQ(entryPasses(flown, heading, 90, side), flown == c.sector || flown == c.neighbour)
                    << entryName(flown);
        }
    }
}

} // namespace
