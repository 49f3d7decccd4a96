/*
 * Checks the trainer's joystick reader against SDL, using virtual sticks in place of hardware. The
 * compile-time assertions compare the trainer's own declarations with SDL's headers, and two tests
 * cover the scaling of axes and the rule for buttons. The last test follows one reader through
 * sticks being plugged in and pulled out: it stays with the stick it has, moves to a waiting one
 * when that goes, and gives each newly opened stick the next connection number. That test is a
 * single sequence, in which each step depends on the ones before.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "joystick.h"
#include "sdlLibrary.h"

// The trainer's own declaration of SDL's interface, against SDL's headers.
static_assert(sdl::initJoystick == SDL_INIT_JOYSTICK);
static_assert(sdl::joyDeviceAdded == SDL_JOYDEVICEADDED);
static_assert(sdl::joyDeviceRemoved == SDL_JOYDEVICEREMOVED);
// Wrapping one side in a string_view compares the texts; two bare literals would be compared by
// address.
static_assert(std::string_view(sdl::noSignalHandlersHint) == SDL_HINT_NO_SIGNAL_HANDLERS);
// SDL writes a whole event of its own into the caller's memory, so a smaller type here would be
// overrun.
static_assert(sizeof(sdl::Event) == sizeof(SDL_Event) && alignof(sdl::Event) == alignof(SDL_Event));
static_assert(offsetof(sdl::JoyDeviceEvent, which) == offsetof(SDL_JoyDeviceEvent, which));
static_assert(std::is_same_v<sdl::JoystickId, SDL_JoystickID>);
static_assert(std::is_same_v<decltype(SdlLibrary::InitSubSystem), decltype(&SDL_InitSubSystem)>);
static_assert(std::is_same_v<decltype(SdlLibrary::QuitSubSystem), decltype(&SDL_QuitSubSystem)>);
static_assert(std::is_same_v<decltype(SdlLibrary::NumJoysticks), decltype(&SDL_NumJoysticks)>);
// The handle types differ by name, so the function types cannot be identical as above. What is
// compared is the return type when each is called with its own handle and an int.
static_assert(std::is_same_v<std::invoke_result_t<decltype(&SDL_JoystickGetAxis), SDL_Joystick*, int>,
                             std::invoke_result_t<decltype(SdlLibrary::JoystickGetAxis), sdl::Joystick*, int>>);
static_assert(std::is_same_v<std::invoke_result_t<decltype(&SDL_JoystickGetButton), SDL_Joystick*, int>,
                             std::invoke_result_t<decltype(SdlLibrary::JoystickGetButton), sdl::Joystick*, int>>);
static_assert(sizeof(SDL_bool) == sizeof(int));

// The 65536 axis values fall into 512 steps of 128: the count is (axis + 32768) / 128, rounded
// down. So -129 gives 32639 / 128 = 254, and -128 gives exactly 255.
TEST(SdlJoystickScaling, AxisValuesBecomeCountsFrom0To511)
{
    struct Case {
        int16_t axis;
        uint16_t counts;
    };
    // The values lie in pairs on both sides of a step, at the ends and around the centre, where an
    // error of one in the rounding would show. Centre is 256, not 255.
    const Case cases[] = {
        {-32768, 0}, {-32641, 0}, {-32640, 1}, {-129, 254},  {-128, 255},  {-1, 255},
        {0, 256},    {127, 256},  {128, 257},  {32639, 510}, {32640, 511}, {32767, 511},
    };
    for (const Case& c : cases)
        EXPECT_EQ(axisCounts(c.axis), c.counts) << "axis " << c.axis;
}

// With both buttons down the reading shows neither, so the two flags are never set together.
TEST(SdlJoystickScaling, EachButtonCountsOnlyWhileItAloneIsDown)
{
    EXPECT_EQ(stickReading(0, 0, false, false), (JoystickReading{256, 256, false, false}));
    EXPECT_EQ(stickReading(0, 0, true, false), (JoystickReading{256, 256, true, false}));
    EXPECT_EQ(stickReading(0, 0, false, true), (JoystickReading{256, 256, false, true}));
    EXPECT_EQ(stickReading(0, 0, true, true), (JoystickReading{256, 256, false, false}));
}

namespace {

// A stick that exists only inside SDL, so plugging in and pulling out run without hardware.
class VirtualStick {
public:
    VirtualStick()
    {
        // Two axes, two buttons and no hat.
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 2, 0);
        // If attaching failed, the index is negative and opening gives null, which ok() reports.
        handle_ = SDL_JoystickOpen(index);
    }
    ~VirtualStick() { pullOut(); }
    VirtualStick(const VirtualStick&) = delete;
    VirtualStick& operator=(const VirtualStick&) = delete;

    bool ok() const { return handle_ != nullptr; }

    // SDL passes these values on at its next joystick update, so they show in a later read and not
    // at once.
    void set(int16_t x, int16_t y, bool first, bool second)
    {
        SDL_JoystickSetVirtualAxis(handle_, 0, x);
        SDL_JoystickSetVirtualAxis(handle_, 1, y);
        SDL_JoystickSetVirtualButton(handle_, 0, first ? SDL_PRESSED : SDL_RELEASED);
        SDL_JoystickSetVirtualButton(handle_, 1, second ? SDL_PRESSED : SDL_RELEASED);
    }

    // Detaches and closes the stick. The handle is cleared, so a test may call this and leave the
    // destructor nothing to do.
    void pullOut()
    {
        if (handle_ == nullptr)
            return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(handle_);
        // Device indexes shift as sticks come and go, so the one from attaching may be out of
        // date. The instance number stays with the stick and finds its present index.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id)
                SDL_JoystickDetachVirtual(i);
        SDL_JoystickClose(handle_);
        handle_ = nullptr;
    }

private:
    SDL_Joystick* handle_ = nullptr;
};

} // namespace

TEST(SdlJoystickReader, FollowsTheFirstStickThroughPluggingAndPulling)
{
    // Comes before the sticks and the first count, because the test does not start SDL's joystick
    // part itself.
    SdlJoystick reader;
    const JoystickReading none{};
    // What is expected once a stick has been in use and is gone: centred axes and no button down,
    // unlike the default reading expected before the first stick.
    const JoystickReading pulledOut{centredCounts, centredCounts};
    const JoystickReading before = reader.read();
    // A real stick would be found first and taken for the virtual one, upsetting the readings and
    // connection numbers below.
    if (SDL_NumJoysticks() > 0)
        GTEST_SKIP() << "a real joystick is plugged in";
    EXPECT_EQ(before, none);

    // Each stick opened reads with a connection number of its own.
    auto first = std::make_unique<VirtualStick>();
    ASSERT_TRUE(first->ok()) << SDL_GetError();
    first->set(-32768, 32767, true, false);
    EXPECT_EQ(reader.read(), (JoystickReading{0, 511, true, false, 1}));
    first->set(0, 0, true, true);
    const JoystickReading firstCentred{centredCounts, centredCounts, false, false, 1};
    EXPECT_EQ(reader.read(), firstCentred);

    // A second stick waits while the first is in use and takes over when it goes.
    VirtualStick second;
    second.set(32767, -32768, false, true);
    EXPECT_EQ(reader.read(), firstCentred);
    // Destroying the first stick pulls it out. The reader must then pick up the second, which was
    // plugged in earlier, with the position it already holds.
    first.reset();
    EXPECT_EQ(reader.read(), (JoystickReading{511, 0, false, true, 2}));

    second.pullOut();
    EXPECT_EQ(reader.read(), pulledOut);
    // Read twice because the second read has no unplugging to react to; the reading must stay as
    // it was.
    EXPECT_EQ(reader.read(), pulledOut);

    VirtualStick third;
    third.set(128, -129, false, false);
    // The third stick gets number 3: numbers are not used again after their stick has gone.
    EXPECT_EQ(reader.read(), (JoystickReading{257, 254, false, false, 3}));
}
