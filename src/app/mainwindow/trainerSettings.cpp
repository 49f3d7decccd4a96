#include "trainerSettings.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "pilotControls.h"
#include "pilotDialog.h"
#include "screenPlacement.h"
#include "storedNames.h"
#include "warningBox.h"

namespace {

struct Range {
    double low;
    double high;
};

constexpr Range fullCircle{0, 360};                                                                // degrees
constexpr Range anywhere{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()}; // world units
constexpr Range airspeeds{0, maxAirspeed};                                                         // knots
constexpr Range windSpeeds{0, 100}; // knots, as the wind bar holds them
constexpr Range turnRates{-maxTurnRateNumber, maxTurnRateNumber};
constexpr Range viewPitches{90, 180};     // degrees, as the pitch bar holds them
constexpr Range viewDistances{10, 10000}; // world units, as the zoom bar holds them
constexpr Range viewModes{static_cast<int>(ViewMode::Spot), static_cast<int>(ViewMode::None)};
// Pixels: beyond any desktop, yet far from overflowing a rectangle's edges.
constexpr Range windowCorners{-(1 << 20), 1 << 20};
constexpr Range windowSizes{1, 1 << 20};

QString memoryGroup(int number) { return QString("memory%1/").arg(number); }

// Every value of a memory with its key and the range it may take, for reading and writing alike.
template <typename Memory, typename Visit> void visitMemory(Memory& memory, Visit&& visit)
{
    visit("airspeed", memory.airspeed, airspeeds);
    visit("obsCourse", memory.obsCourse, fullCircle);
    visit("heading", memory.heading, fullCircle);
    visit("x", memory.aircraftX, anywhere);
    visit("y", memory.aircraftY, anywhere);
    visit("windDirection", memory.windDirection, fullCircle);
    visit("windSpeed", memory.windSpeed, windSpeeds);
    visit("turnRate", memory.turnRateNumber, turnRates);
    visit("adfOverlay", memory.switches.adfOverlay);
    visit("vorOn", memory.switches.vorOn);
    visit("dmeOn", memory.switches.dmeOn);
    visit("adfOn", memory.switches.adfOn);
    visit("viewPitch", memory.view.viewPitch, viewPitches);
    visit("viewDistance", memory.view.viewDistance, viewDistances);
    visit("viewMode", memory.view.viewMode, viewModes);
}

// The texts the file holds. Reals as the shortest text that reads back to the same float.
QString textOf(float value)
{
    std::array<char, 32> text{};
    const char* end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return QString::fromLatin1(text.data(), end - text.data());
}
QString textOf(int value) { return QString::number(value); }
QString textOf(bool value) { return value ? "true" : "false"; }
QString textOf(ViewMode mode) { return textOf(static_cast<int>(mode)); }
QString textOf(CourseFace face) { return face == CourseFace::Hsi ? "hsi" : "vor"; }
QString textOf(BearingFace face) { return face == BearingFace::Rmi ? "rmi" : "adf"; }
// As the logbook keeps it.
QString textOf(Standard standard) { return QString::fromStdString(storedName(standard)); }

constexpr std::array standards{Standard::Trainer, Standard::FaaInstrument, Standard::EasaInstrument,
                               Standard::PrivatePilot};
static_assert(standards.size() == standardCount);

// Reads values from the file into fields, each field left as it was where its value is missing,
// not a text (a list, say), not of its kind, or out of its range.
class ValueReader {
public:
    explicit ValueReader(const QSettings& settings)
        : settings_(settings)
    {
    }

    void operator()(const QString& key, float& field, Range range) const
    {
        const std::optional<std::string> text = textAt(key);
        float value = 0;
        if (!text)
            return;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
        if (error == std::errc() && end == text->data() + text->size() && std::isfinite(value) && within(value, range))
            field = value;
    }

    template <typename Whole> void operator()(const QString& key, Whole& field, Range range) const
    {
        if (const std::optional<int> value = wholeAt(key); value && within(*value, range))
            field = static_cast<Whole>(*value);
    }

    void operator()(const QString& key, bool& field) const
    {
        if (const std::optional<std::string> text = textAt(key); text == "true" || text == "false")
            field = *text == "true";
    }

    // One of the choices, by its text.
    template <typename Choice, size_t count>
    void operator()(const QString& key, Choice& field, std::array<Choice, count> choices) const
    {
        for (const Choice choice : choices)
            if (textAt(key) == textOf(choice).toStdString())
                field = choice;
    }

    // A name of one line, its spaces run together, and no longer than the longest.
    void operator()(const QString& key, QString& field, int longest) const
    {
        const std::optional<std::string> text = textAt(key);
        if (!text)
            return;
        const QString name = QString::fromStdString(*text).simplified();
        if (!name.isEmpty() && name.size() <= longest)
            field = name;
    }

    // All four values of a place, or none.
    std::optional<QRect> place(const QString& group) const
    {
        const std::optional<int> x = wholeAt(group + "x");
        const std::optional<int> y = wholeAt(group + "y");
        const std::optional<int> width = wholeAt(group + "width");
        const std::optional<int> height = wholeAt(group + "height");
        if (!x || !y || !width || !height || !within(*x, windowCorners) || !within(*y, windowCorners)
            || !within(*width, windowSizes) || !within(*height, windowSizes))
            return std::nullopt;
        return QRect(*x, *y, *width, *height);
    }

    // A school's server as the dialog takes one, checked again; none where the text is empty.
    std::optional<SchoolServer> server(const QString& group) const
    {
        const std::optional<std::string> connection = textAt(group + "server");
        if (!connection || connection->empty())
            return std::nullopt;
        bool requireTls = false;
        (*this)(group + "requireTls", requireTls);
        Outcome<SchoolServer> server = schoolServer(*connection, requireTls);
        if (!server)
            return std::nullopt;
        return std::move(server.value());
    }

private:
    static bool within(double value, Range range) { return value >= range.low && value <= range.high; }

    std::optional<std::string> textAt(const QString& key) const
    {
        const QVariant value = settings_.value(key);
        if (value.typeId() != QMetaType::QString)
            return std::nullopt;
        return value.toString().toStdString();
    }

    std::optional<int> wholeAt(const QString& key) const
    {
        const std::optional<std::string> text = textAt(key);
        int value = 0;
        if (!text)
            return std::nullopt;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
        if (error != std::errc() || end != text->data() + text->size())
            return std::nullopt;
        return value;
    }

    const QSettings& settings_;
};

} // namespace

TrainerSettings::TrainerSettings(const QString& path, QWidget& messageParent)
    : settings_(path, QSettings::IniFormat)
    , messageParent_(messageParent)
{
    // A file with bytes in it but no value QSettings could read is none of ours, or damaged:
    // QSettings would write it over without a word.
    unreadable_
        = settings_.status() == QSettings::FormatError || (settings_.allKeys().isEmpty() && QFileInfo(path).size() > 0);
    if (!unreadable_)
        readSetUp();
}

void TrainerSettings::readSetUp()
{
    const ValueReader read(settings_);
    read("instruments/courseFace", setUp_.courseFace, std::array{CourseFace::Vor, CourseFace::Hsi});
    read("instruments/bearingFace", setUp_.bearingFace, std::array{BearingFace::Adf, BearingFace::Rmi});
    read("instruments/savedSpeed", setUp_.savedSpeed, airspeeds);
    read("map/open", setUp_.mapOpen);
    read("navaid/stationIdent", setUp_.stationIdent);
    read("training/pilot", setUp_.pilot, longestPilotName);
    read("training/standard", setUp_.standard, standards);
    setUp_.schoolServer = read.server("logbook/");
    if (const std::optional<QRect> place = read.place("mainWindow/"))
        setUp_.mainWindowPlace = keptOnScreens(*place);
    if (const std::optional<QRect> place = read.place("map/"))
        setUp_.mapPlace = keptOnScreens(*place);
    for (int number = 1; number <= positionMemoryCount; ++number)
        visitMemory(setUp_.memories[static_cast<size_t>(number - 1)],
                    [&read, group = memoryGroup(number)](const char* key, auto& field, auto... range) {
                        read(group + key, field, range...);
                    });
}

void TrainerSettings::sayIfUnreadable()
{
    if (unreadable_)
        say(QString("The settings file %1 cannot be read. It is left as it is, and the trainer starts as it "
                    "does at first; what is set up now is not kept for the next start.")
                .arg(QDir::toNativeSeparators(settings_.fileName())));
}

void TrainerSettings::keepCourseFace(CourseFace face) { store({{"instruments/courseFace", textOf(face)}}); }

void TrainerSettings::keepBearingFace(BearingFace face) { store({{"instruments/bearingFace", textOf(face)}}); }

void TrainerSettings::keepMapOpen(bool open) { store({{"map/open", textOf(open)}}); }

void TrainerSettings::keepStationIdent(bool on) { store({{"navaid/stationIdent", textOf(on)}}); }

namespace {

std::vector<std::pair<QString, QString>> placeValues(const QString& group, const QRect& place)
{
    return {{group + "x", textOf(place.x())},
            {group + "y", textOf(place.y())},
            {group + "width", textOf(place.width())},
            {group + "height", textOf(place.height())}};
}

} // namespace

void TrainerSettings::keepMainWindowPlace(const QRect& place) { store(placeValues("mainWindow/", place)); }

void TrainerSettings::keepMapPlace(const QRect& place) { store(placeValues("map/", place)); }

void TrainerSettings::keepMemory(int number, const PositionMemory& memory)
{
    Values values;
    visitMemory(memory, [&values, group = memoryGroup(number)](const char* key, auto field, auto...) {
        values.emplace_back(group + key, textOf(field));
    });
    store(values);
}

void TrainerSettings::keepSavedSpeed(int16_t knots) { store({{"instruments/savedSpeed", textOf(int{knots})}}); }

void TrainerSettings::keepPilot(const QString& pilot) { store({{"training/pilot", pilot}}); }

void TrainerSettings::keepStandard(Standard standard) { store({{"training/standard", textOf(standard)}}); }

// Never a password: the server's connection cannot hold one.
void TrainerSettings::keepSchoolServer(const std::optional<SchoolServer>& server)
{
    store({{"logbook/server", server ? QString::fromStdString(server->connection) : QString()},
           {"logbook/requireTls", textOf(server && server->requireTls)}});
}

void TrainerSettings::store(const Values& values)
{
    if (unreadable_)
        return;
    bool changed = false;
    for (const auto& [key, text] : values)
        if (settings_.value(key) != QVariant(text)) {
            settings_.setValue(key, text);
            changed = true;
        }
    if (!changed)
        return;
    // sync() writes the values to a temporary file beside the settings and renames it over them,
    // so a write that fails leaves the file on the disk whole.
    settings_.sync();
    if (settings_.status() != QSettings::NoError)
        say(QString("The settings cannot be saved in %1. The trainer flies on, but what is set up now may not be "
                    "there at the next start.")
                .arg(QDir::toNativeSeparators(settings_.fileName())));
}

void TrainerSettings::say(const QString& text)
{
    if (said_)
        return;
    said_ = true;
    showWarning(messageParent_, "Quorvane - Settings", text, "settingsMessage");
}
