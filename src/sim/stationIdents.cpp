/*
 * Names the stations. The random station's letters come from hashing the bits of its coordinates,
 * with another round of hashing whenever the result equals a fixed identifier.
 */
#include "stationIdents.h"

#include <bit>
#include <cstdint>

#include "simulationState.h"

namespace {

// In station order, since fixedStationIdent indexes with station - 1; only 1 and 2 are valid
// there.
constexpr const char* fixedIdents[] = {"QRV", "VAN"};
constexpr int letterCount = 26;

// A strong 64-bit mix, so that neighbouring positions get unrelated letters.
uint64_t mixed(uint64_t value)
{
    value += 0x9E3779B97F4A7C15u;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9u;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBu;
    return value ^ (value >> 31);
}

// Takes base-26 digits, lowest first: 27 gives 1, 1, 0, so "BBA".
std::string lettersOf(uint64_t value)
{
    std::string ident(3, 'A');
    for (char& letter : ident) {
        letter = static_cast<char>('A' + value % letterCount);
        value /= letterCount;
    }
    return ident;
}

bool isFixed(const std::string& ident) { return ident == fixedIdents[0] || ident == fixedIdents[1]; }

} // namespace

std::string stationIdent(const SimulationState& state, int station)
{
    return station == 3 ? randomStationIdent(state.station(3)) : fixedStationIdent(station);
}

std::string fixedStationIdent(int station) { return fixedIdents[station - 1]; }

std::string randomStationIdent(const StationPosition& position)
{
    // Adding 0 turns -0 into +0, so the two zeros, one position, give one identifier.
    const uint64_t bits
        = uint64_t{std::bit_cast<uint32_t>(position.x + 0.0f)} << 32 | std::bit_cast<uint32_t>(position.y + 0.0f);
    uint64_t hash = mixed(bits);
    std::string ident = lettersOf(hash);
    // Rehashing the hash, not drawing a number, keeps the replacement identifier the same for the
    // same position.
    while (isFixed(ident)) {
        hash = mixed(hash);
        ident = lettersOf(hash);
    }
    return ident;
}
