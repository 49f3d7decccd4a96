/*
 * Plays station identifiers through SDL's real audio code, without needing a sound card, and
 * checks what comes out. The driver is chosen through environment variables: one that writes
 * samples to a file, one that plays to nowhere, and ones that fail to open. The variables must be
 * set before the IdentSound under test starts its audio, and the fixture clears them afterwards so
 * that they don't reach the next test. With the file driver the sound is closed first, then the
 * samples are decoded back into letters and tone times. The failing drivers must lead to a single
 * line of text and silence. The assertions at compile time hold the trainer's own SDL declarations
 * to SDL's headers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "identKeyer.h"
#include "identKeying.h"
#include "identSound.h"
#include "sdlLibrary.h"
#include "toneDecoding.h"

// The trainer's own declaration of SDL's audio interface, against SDL's headers.
static_assert(sdl::initAudio == SDL_INIT_AUDIO);
static_assert(sdl::audioS16System == AUDIO_S16SYS);
static_assert(sdl::allowFrequencyChange == SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
static_assert(std::is_same_v<sdl::AudioDeviceId, SDL_AudioDeviceID>);
static_assert(std::is_same_v<sdl::AudioFormat, SDL_AudioFormat>);
// The struct is handed to SDL by address, so it must match SDL's in size and alignment as well as
// in the place of the fields checked below.
static_assert(sizeof(sdl::AudioSpec) == sizeof(SDL_AudioSpec) && alignof(sdl::AudioSpec) == alignof(SDL_AudioSpec));
static_assert(offsetof(sdl::AudioSpec, format) == offsetof(SDL_AudioSpec, format));
static_assert(offsetof(sdl::AudioSpec, channels) == offsetof(SDL_AudioSpec, channels));
static_assert(offsetof(sdl::AudioSpec, samples) == offsetof(SDL_AudioSpec, samples));
static_assert(offsetof(sdl::AudioSpec, callback) == offsetof(SDL_AudioSpec, callback));
static_assert(offsetof(sdl::AudioSpec, userdata) == offsetof(SDL_AudioSpec, userdata));
// The members are function pointers, and decltype reads their types without an object, so these
// checks load no library. A changed parameter or return type stops the build instead of corrupting
// a call.
static_assert(std::is_same_v<decltype(SdlLibrary::GetError), decltype(&SDL_GetError)>);
static_assert(std::is_same_v<decltype(SdlLibrary::QueueAudio), decltype(&SDL_QueueAudio)>);
static_assert(std::is_same_v<decltype(SdlLibrary::GetQueuedAudioSize), decltype(&SDL_GetQueuedAudioSize)>);
static_assert(std::is_same_v<decltype(SdlLibrary::ClearQueuedAudio), decltype(&SDL_ClearQueuedAudio)>);
static_assert(std::is_same_v<decltype(SdlLibrary::PauseAudioDevice), decltype(&SDL_PauseAudioDevice)>);
static_assert(std::is_same_v<decltype(SdlLibrary::CloseAudioDevice), decltype(&SDL_CloseAudioDevice)>);

namespace {

constexpr double timingToleranceMs = 1;
// Matched as the beginning of the message, so the line may go on with a reason after it.
constexpr const char* noDeviceLine = "quorvane: no sound device: station idents are shown on the map, not heard";

// SDL reads its audio driver from the environment each time its audio starts.
class IdentSoundTest : public testing::Test {
protected:
    // Runs after a failed assertion too. The environment belongs to the whole process, so a
    // variable left set would choose the driver for the next test. Removing a file that was never
    // written does no harm.
    void TearDown() override
    {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
        std::filesystem::remove(diskFile_);
    }

    // SDL's driver that writes what it plays to a file, a millisecond for each buffer of about
    // 21 ms, so an identifier plays in a fraction of its time.
    void useDiskDriver()
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", diskFile_.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
    }

    // Reads the driver's raw output as 16-bit samples in the machine's own byte order. A single
    // byte left over at the end is dropped: 5 bytes give 2 samples.
    std::vector<int16_t> diskSamples() const
    {
        std::ifstream file(diskFile_, std::ios::binary);
        // Stream buffer iterators take each byte as it is, where formatted reading would skip
        // bytes that happen to be whitespace.
        std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
        return samples;
    }

    // The process number keeps test processes running at the same time out of each other's files.
    std::filesystem::path diskFile_
        = std::filesystem::temp_directory_path() / ("identSoundTest-" + std::to_string(getpid()) + ".raw");
};

// The device's own thread plays the samples; the wait is for it, not for any time to pass.
void awaitPlayed(const IdentSound& sound)
{
    // The minute is only a limit against hanging; the loop ends as soon as the sound does. The
    // steady clock is not moved by changes to the system time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (sound.sounding() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(sound.sounding()) << "the device never took the samples";
}

TEST_F(IdentSoundTest, TheSwitchTurnedOnIsHeardOnTheDeviceAsTheIdentsLetters)
{
    // Comes before the sound is made, so that the driver is already chosen when SDL starts.
    useDiskDriver();
    std::ostringstream messages;
    int sampleRate = 0;
    {
        IdentSound sound(messages);
        EXPECT_EQ(sound.device(), SoundDevice::NotAsked);
        IdentKeyer keyer;
        const IdentCue cue = keyer.advance({0.05, true, false, "QRV"});
        ASSERT_TRUE(cue.start);
        // The cue is followed while the device has not yet been asked for, so this also checks
        // that an identifier requested before the device is ready is still played in full.
        sound.follow(cue, "QRV");
        ASSERT_EQ(sound.awaitDevice(), SoundDevice::Present) << messages.str();
        // Read while the sound still exists; decoding the file after the block needs it to turn
        // sample counts into milliseconds.
        sampleRate = sound.sampleRate();
        awaitPlayed(sound);
    } // closing the device writes out what it holds
    ASSERT_GT(sampleRate, 0);
    const std::vector<HeardTone> heard = heardTones(diskSamples(), sampleRate);
    EXPECT_EQ(heardIdent(heard), "QRV");
    const std::vector<Tone> keyed = keyedTones("QRV");
    // The loop indexes both lists by the same number, so differing lengths have to end the test
    // here.
    ASSERT_EQ(heard.size(), keyed.size());
    for (size_t i = 0; i < keyed.size(); ++i) {
        // Start times are taken relative to the first tone heard, because the file may begin with
        // silence before the samples were queued.
        EXPECT_NEAR(heard[i].startMs - heard[0].startMs, keyed[i].startMs, timingToleranceMs) << "tone " << i;
        EXPECT_NEAR(heard[i].lengthMs, keyed[i].lengthMs, timingToleranceMs) << "tone " << i;
    }
    EXPECT_EQ(messages.str(), "");
}

TEST_F(IdentSoundTest, AStopClearsWhatWaitsForTheDevice)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    IdentSound sound;
    // The first play brings the device up. The second is made once the device is known to be
    // present, so it is this one that the stop has to clear.
    sound.play("QRV");
    ASSERT_EQ(sound.awaitDevice(), SoundDevice::Present);
    sound.play("VAN");
    EXPECT_TRUE(sound.sounding());
    sound.follow({.stop = true}, "VAN");
    EXPECT_FALSE(sound.sounding());
}

TEST_F(IdentSoundTest, NoDeviceSaysSoInOneLineOnceAndEveryPlayAfterIsSilent)
{
    // SDL has no driver of this name, so starting its audio fails whatever hardware the machine
    // has.
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    std::ostringstream messages;
    IdentSound sound(messages);
    sound.play("QRV");
    EXPECT_EQ(sound.awaitDevice(), SoundDevice::Absent);
    // Calls after the failure must neither start a sound nor write the message again; the count of
    // line ends below would show a second one.
    sound.play("VAN");
    sound.stop();
    sound.play("QRV");
    EXPECT_FALSE(sound.sounding());
    EXPECT_EQ(sound.sampleRate(), 0);
    const std::string said = messages.str();
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with the line.
    EXPECT_EQ(said.rfind(noDeviceLine, 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.back(), '\n');
}

// Standard error as the process writes it, libraries' own writes included.
class StandardErrorFile {
public:
    // Points the process's standard error at a file by replacing the descriptor itself. Swapping
    // the buffer of std::cerr would miss what C libraries write.
    StandardErrorFile()
    {
        // Text still buffered from before belongs to the old destination and must leave before the
        // switch.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int file = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // After this the standard descriptor keeps the file open by itself, so the extra one can
        // be closed.
        dup2(file, STDERR_FILENO);
        close(file);
    }
    // Puts standard error back even when the test leaves early. After text() has done so, the
    // second restore finds nothing to do.
    ~StandardErrorFile()
    {
        restore();
        std::filesystem::remove(path_);
    }
    // A copy would hold the same saved descriptor and close it a second time.
    StandardErrorFile(const StandardErrorFile&) = delete;
    StandardErrorFile& operator=(const StandardErrorFile&) = delete;

    // Ends the capture before reading, so it gives all that was written up to this call, and later
    // writes go to the old destination again.
    std::string text()
    {
        restore();
        std::ifstream file(path_);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

private:
    void restore()
    {
        if (saved_ < 0)
            return;
        // Both buffers are emptied while the descriptor still leads to the file; flushed later,
        // their text would miss the capture.
        std::cerr.flush();
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }

    std::filesystem::path path_
        = std::filesystem::temp_directory_path() / ("identSoundTest-" + std::to_string(getpid()) + ".err");
    // Negative when there is nothing to restore, which is what makes restore() harmless to repeat.
    int saved_ = -1;
};

// ALSA with a device it cannot open, as on a machine without a card: its library's own complaints
// would fill the terminal.
TEST_F(IdentSoundTest, NoCardIsTheTrainersOneLineAlone)
{
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    // SDL's ALSA driver takes the name of the device to open from this variable.
    setenv("AUDIODEV", "identSoundTestNoSuchDevice", 1);
    StandardErrorFile standardError;
    {
        // The sound is destroyed inside the block, so anything written while it closes is captured
        // too.
        IdentSound sound;
        sound.play("QRV");
        EXPECT_EQ(sound.awaitDevice(), SoundDevice::Absent);
    }
    // The fixture does not clear this variable, so the test does it itself.
    unsetenv("AUDIODEV");
    const std::string said = standardError.text();
    EXPECT_EQ(said.rfind(noDeviceLine, 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

} // namespace
