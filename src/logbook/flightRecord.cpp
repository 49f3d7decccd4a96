/*
 * Packs a flight's ticks into a compact run of bytes, unpacks them again, and gathers them while
 * the flight is flown. Each tick first becomes an array of 64-bit patterns, one for each field.
 * Encoder and decoder run the same History over these arrays, so both expect the same next value
 * and only the departures from it are stored, behind a mask that says which fields departed. The
 * decoder checks each step and gives no record at all rather than part of one.
 */
#include "flightRecord.h"

#include <array>
#include <bit>

namespace {

// "QVRC" and the layout's version; a later layout takes the next number and keeps a decoder
// for this one.
constexpr std::array<uint8_t, 4> recordMagic{'Q', 'V', 'R', 'C'};
constexpr uint8_t recordVersion = 1;

// The fields of a tick, in the order of their bits in each tick's mask: those that change on
// most ticks first, so the mask stays one byte. The moving ones (time, position, heading) are
// stored as the change of their change, which is almost nothing in a steady flight or turn.
enum Field : uint8_t {
    // The numbers are part of the stored layout: a field moved here changes the meaning of its
    // mask bit, and records already written would decode into the wrong fields.
    Seconds,
    AircraftX,
    AircraftY,
    Heading,
    TurnRate,
    Airspeed,
    ObsCourse,
    WindSpeed,
    WindDirection,
    Discrete, // the station, the switches, paused, dragging and the ident heard
    Stations, // x then y of each station in turn
    fieldCount = Stations + 2 * stationCount,
};
// Leans on the order above: the first four fields, Seconds to Heading, are the second-order ones.
constexpr bool secondOrder(int field) { return field <= Heading; }
constexpr bool isFloat(int field) { return field != Seconds && field != Discrete; }

// The switches, the two holds and the ident heard, as bits above the station's byte.
constexpr uint64_t vorOnBit = 1;
constexpr uint64_t dmeOnBit = 2;
constexpr uint64_t adfOnBit = 4;
constexpr uint64_t adfOverlayBit = 8;
constexpr uint64_t pausedBit = 16;
constexpr uint64_t draggingBit = 32;
constexpr uint64_t identHeardBit = 64;
// The first value with a bit above the seven flags: 128 << 8 = 32768. A further flag has to raise
// it, or the decoder refuses the ticks that set the flag.
constexpr uint64_t discreteEnd = 128 << 8;

using Values = std::array<uint64_t, fieldCount>;

// Widened by way of uint32_t, so the upper 32 bits are zero; tickOf refuses a float field where
// they are not.
uint64_t bits(float value) { return std::bit_cast<uint32_t>(value); }

uint64_t flag(bool on, uint64_t bit) { return on ? bit : 0; }

// The discrete fields share one number, the station in the low byte and the flags above it.
// Station 2 with only the VOR on and the simulation paused gives flags 1 + 16 = 17, stored as 17 *
// 256 + 2 = 4354.
Values valuesOf(const RecordedTick& tick)
{
    const InstrumentSwitches& s = tick.switches;
    const uint64_t flags = flag(s.vorOn, vorOnBit) | flag(s.dmeOn, dmeOnBit) | flag(s.adfOn, adfOnBit)
        | flag(s.adfOverlay, adfOverlayBit) | flag(tick.paused, pausedBit) | flag(tick.dragging, draggingBit)
        | flag(tick.identHeard, identHeardBit);
    // Filled by position, so the order here must be that of Field. The stations' places start as
    // zero and are filled by the loop below.
    Values values{std::bit_cast<uint64_t>(tick.seconds),
                  bits(tick.aircraftX),
                  bits(tick.aircraftY),
                  bits(tick.heading),
                  bits(tick.turnRate),
                  bits(tick.airspeed),
                  bits(tick.obsCourse),
                  bits(tick.windSpeed),
                  bits(tick.windDirection),
                  tick.stationIndex | flags << 8};
    for (size_t station = 0; station < tick.stations.size(); ++station) {
        values[Stations + 2 * station] = bits(tick.stations[station].x);
        values[Stations + 2 * station + 1] = bits(tick.stations[station].y);
    }
    return values;
}

// The way back from valuesOf, refusing what valuesOf cannot produce: a float wider than 32 bits,
// an unknown flag, or a station outside 1 to stationCount. Infinities and NaN pass, also as the
// seconds; FlightReplay::make is what turns away such times.
std::optional<RecordedTick> tickOf(const Values& values)
{
    for (int field = 0; field < fieldCount; ++field)
        if (isFloat(field) && values[field] > UINT32_MAX)
            return std::nullopt;
    const uint64_t stationIndex = values[Discrete] & 0xFF;
    if (values[Discrete] >= discreteEnd || stationIndex < 1 || stationIndex > stationCount)
        return std::nullopt;
    const auto real = [&](size_t field) { return std::bit_cast<float>(static_cast<uint32_t>(values[field])); };
    RecordedTick tick;
    tick.seconds = std::bit_cast<double>(values[Seconds]);
    tick.aircraftX = real(AircraftX);
    tick.aircraftY = real(AircraftY);
    tick.heading = real(Heading);
    tick.turnRate = real(TurnRate);
    tick.airspeed = real(Airspeed);
    tick.obsCourse = real(ObsCourse);
    tick.windSpeed = real(WindSpeed);
    tick.windDirection = real(WindDirection);
    tick.stationIndex = static_cast<uint8_t>(stationIndex);
    const uint64_t flags = values[Discrete] >> 8;
    tick.switches = {.adfOverlay = (flags & adfOverlayBit) != 0,
                     .vorOn = (flags & vorOnBit) != 0,
                     .dmeOn = (flags & dmeOnBit) != 0,
                     .adfOn = (flags & adfOnBit) != 0};
    tick.paused = (flags & pausedBit) != 0;
    tick.dragging = (flags & draggingBit) != 0;
    tick.identHeard = (flags & identHeardBit) != 0;
    for (size_t station = 0; station < tick.stations.size(); ++station)
        tick.stations[station] = {real(Stations + 2 * station), real(Stations + 2 * station + 1)};
    return tick;
}

// Differences are taken modulo 2^64, so every bit pattern comes back, whatever the jump.
uint64_t zigzag(uint64_t difference)
{
    // Puts small changes of either sign among the small numbers, which take few bytes: 0, -1, 1,
    // -2 become 0, 1, 2, 3. The shift by 63 gives all ones for a negative difference and zero
    // otherwise.
    const auto signedDifference = static_cast<int64_t>(difference);
    return (difference << 1) ^ static_cast<uint64_t>(signedDifference >> 63);
}

// The lowest bit holds the sign: 3 gives 1 with all its bits turned, which is -2.
uint64_t unzigzag(uint64_t packed) { return (packed >> 1) ^ (0 - (packed & 1)); }

// Seven bits to a byte, lowest first, with the top bit set on each byte but the last: 300 becomes
// 0xAC 0x02. A full 64-bit value takes ten bytes.
void putVarint(std::vector<uint8_t>& out, uint64_t value)
{
    while (value >= 0x80) {
        out.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<uint8_t>(value));
}

// Reads forward through bytes it does not own, which must outlive it. A read that fails may
// already have moved on, so the decoder stops at the first failure instead of trying again.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes)
        : bytes_(bytes)
    {
    }

    std::optional<uint64_t> varint()
    {
        uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (at_ == bytes_.size())
                return std::nullopt;
            const uint8_t byte = bytes_[at_++];
            const uint64_t part = byte & 0x7F;
            // The tenth byte has room for bit 63 alone; anything more would be shifted out and
            // lost without notice.
            if (shift == 63 && part > 1)
                return std::nullopt;
            value |= part << shift;
            if ((byte & 0x80) == 0)
                return value;
        }
        // Reached when the tenth byte still announces another one.
        return std::nullopt;
    }

    bool take(std::span<const uint8_t> expected)
    {
        if (bytes_.size() - at_ < expected.size())
            return false;
        for (uint8_t byte : expected)
            if (bytes_[at_++] != byte)
                return false;
        return true;
    }

    size_t left() const { return bytes_.size() - at_; }

private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

// Each field's last value and last change, as encoder and decoder both keep them.
struct History {
    Values last{};
    Values change{};

    // The residual stored for this value, and the history moved on to it.
    uint64_t residual(int field, uint64_t value)
    {
        // A second-order field stores how far its change differs from the last change. The
        // patterns 100, 110, 120 leave 100, -90 and 0, so a steady step costs nothing from the
        // third tick on; a first-order field would leave 100, 10 and 10.
        const uint64_t difference = value - last[field];
        const uint64_t stored = secondOrder(field) ? difference - change[field] : difference;
        last[field] = value;
        change[field] = difference;
        return stored;
    }

    // Undoes residual and has to run for each field of each tick, even with nothing stored: zero
    // means the same change again for a second-order field and the same value again for the
    // others.
    uint64_t value(int field, uint64_t stored)
    {
        const uint64_t difference = secondOrder(field) ? stored + change[field] : stored;
        last[field] += difference;
        change[field] = difference;
        return last[field];
    }
};

} // namespace

// Goes through the bit patterns, so a NaN equals another with the same bits, which comparing the
// floats would deny.
bool operator==(const RecordedTick& a, const RecordedTick& b) { return valuesOf(a) == valuesOf(b); }

std::vector<uint8_t> encodeFlightRecord(const FlightRecord& record)
{
    std::vector<uint8_t> out(recordMagic.begin(), recordMagic.end());
    out.push_back(recordVersion);
    putVarint(out, record.ticks.size());
    History history;
    std::array<uint64_t, fieldCount> residuals{};
    for (const RecordedTick& tick : record.ticks) {
        const Values values = valuesOf(tick);
        uint64_t mask = 0;
        // Two passes, because the mask is written ahead of the residuals it announces and is known
        // only once all of them are.
        for (int field = 0; field < fieldCount; ++field) {
            residuals[field] = history.residual(field, values[field]);
            if (residuals[field] != 0)
                mask |= uint64_t{1} << field;
        }
        putVarint(out, mask);
        for (int field = 0; field < fieldCount; ++field)
            if (residuals[field] != 0)
                putVarint(out, zigzag(residuals[field]));
    }
    return out;
}

std::optional<FlightRecord> decodeFlightRecord(std::span<const uint8_t> bytes)
{
    Reader reader(bytes);
    if (!reader.take(recordMagic) || !reader.take(std::array{recordVersion}))
        return std::nullopt;
    const std::optional<uint64_t> count = reader.varint();
    // Every tick takes at least its mask's byte: a count beyond that is damage, not a reason
    // to reserve memory.
    if (!count || *count > reader.left())
        return std::nullopt;
    FlightRecord record;
    record.ticks.reserve(*count);
    History history;
    for (uint64_t i = 0; i < *count; ++i) {
        const std::optional<uint64_t> mask = reader.varint();
        // A bit beyond the last field belongs to no value here. A mask of zero is valid: the tick
        // went just as History expected and takes one byte.
        if (!mask || *mask >> fieldCount != 0)
            return std::nullopt;
        Values values{};
        for (int field = 0; field < fieldCount; ++field) {
            uint64_t stored = 0;
            if (*mask >> field & 1) {
                const std::optional<uint64_t> packed = reader.varint();
                if (!packed)
                    return std::nullopt;
                stored = unzigzag(*packed);
            }
            values[field] = history.value(field, stored);
        }
        const std::optional<RecordedTick> tick = tickOf(values);
        if (!tick)
            return std::nullopt;
        record.ticks.push_back(*tick);
    }
    if (reader.left() != 0)
        return std::nullopt;
    return record;
}

// Appends the tick as it comes; the order of the times is not checked here, but FlightReplay::make
// refuses a record whose times go back.
void FlightRecorder::add(const SimulationState& state, const InstrumentSwitches& switches, double seconds,
                         bool identHeard)
{
    record_.ticks.push_back({.seconds = seconds,
                             .aircraftX = state.aircraftX,
                             .aircraftY = state.aircraftY,
                             .heading = state.heading,
                             .airspeed = state.airspeed,
                             .turnRate = state.turnRate,
                             .windSpeed = state.windSpeed,
                             .windDirection = state.windDirection,
                             .obsCourse = state.obsCourse,
                             .stationIndex = state.stationIndex,
                             .switches = switches,
                             .paused = state.paused,
                             .dragging = state.dragging,
                             .identHeard = identHeard,
                             .stations = state.stations});
}
