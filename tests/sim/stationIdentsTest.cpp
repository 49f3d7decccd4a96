#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "randomGenerator.h"
#include "randomPositions.h"
#include "simulationState.h"
#include "stationIdents.h"

namespace {

bool threeLettersAToZ(const std::string& ident)
{
    return ident.size() == 3 && std::all_of(ident.begin(), ident.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

TEST(StationIdents, TheFixedStationsKeepTheirsAndTheRandomOneTakesItsPositions)
{
    SimulationState state;
    RandomGenerator random;
    initSimulationState(state, random);
    EXPECT_EQ(stationIdent(state, 1), "QRV");
    EXPECT_EQ(stationIdent(state, 2), "VAN");
    EXPECT_EQ(stationIdent(state, 3), randomStationIdent(state.station(3)));

    // Moved, it is renamed.
    const std::string before = stationIdent(state, 3);
    randomStation(state, random);
    EXPECT_NE(stationIdent(state, 3), before);
}

TEST(StationIdents, TheSamePositionTheSameIdentAndBothZerosAreOne)
{
    const StationPosition positions[] = {{200, 200}, {1234, 567}, {2199, 2199}, {0.5f, -3.25f}};
    for (const StationPosition& p : positions) {
        const StationPosition copy = p;
        EXPECT_EQ(randomStationIdent(p), randomStationIdent(copy)) << p.x << ", " << p.y;
    }
    EXPECT_EQ(randomStationIdent({0.0f, -0.0f}), randomStationIdent({-0.0f, 0.0f}));
}

// Every place the random station can be drawn to: letters A to Z only, never a fixed station's
// identifier, and neighbours as varied as chance makes them.
TEST(StationIdents, EveryReachablePositionGivesThreeLettersNeverAFixedStationsAndVariedOnes)
{
    std::set<std::string> idents;
    std::array<std::array<int, 26>, 3> letterUse{};
    int bad = 0;
    for (int x = 200; x < 2200; ++x)
        for (int y = 200; y < 2200; ++y) {
            const std::string ident = randomStationIdent({static_cast<float>(x), static_cast<float>(y)});
            if (!threeLettersAToZ(ident) || ident == "QRV" || ident == "VAN") {
                ADD_FAILURE() << x << ", " << y << ": " << ident;
                if (++bad > 5)
                    return;
                continue;
            }
            if (x < 250 && y < 250)
                idents.insert(ident);
            for (size_t i = 0; i < 3; ++i)
                ++letterUse[i][static_cast<size_t>(ident[i] - 'A')];
        }
    // 2500 neighbouring positions among 17576 identifiers: chance alone repeats about 170.
    EXPECT_GT(idents.size(), 2250u);
    // Each letter in each place about 4 000 000 / 26 times.
    for (const auto& place : letterUse)
        for (int uses : place)
            EXPECT_NEAR(uses, 4000000 / 26, 2000);
}

} // namespace
