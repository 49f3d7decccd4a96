/*
 * Turns station identifiers into queued SDL audio, with a small state machine behind one mutex.
 * The first play moves the state from NotAsked to Opening and starts a thread on open(), which
 * ends in Present or Absent; the state never goes back. Meanwhile waiting_ carries the latest
 * identifier across to that thread. Once the device is present, play() hands the identifier
 * straight to queue(), which relies on its caller holding the mutex.
 */
#include "identSound.h"

#include "identKeyer.h"
#include "identKeying.h"
#include "sdlLibrary.h"
#include "toneSamples.h"

#include <dlfcn.h>

namespace {

constexpr int askedSampleRate = 48000;
// About 21 ms at the asked rate: short enough that a cut ident stops at once.
constexpr uint16_t deviceBufferFrames = 1024;

void ignoreAlsaComplaint(const char*, int, const char*, int, const char*, ...) { }

// Without a sound card ALSA's library writes a page of complaints to standard error as SDL tries
// it; the trainer's one line says what matters. The handle is kept, so that the library, and the
// handler set in it, stay when SDL lets it go.
void hushAlsa()
{
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr)
        return;
    const auto setHandler = reinterpret_cast<int (*)(ErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler != nullptr)
        setHandler(ignoreAlsaComplaint);
}

} // namespace

IdentSound::IdentSound(std::ostream& messages)
    : messages_(messages)
{
}

IdentSound::~IdentSound()
{
    // The join comes first: open() writes the fields read below, and once its thread has ended
    // they need no lock. The device is closed before its subsystem stops.
    if (opener_.joinable())
        opener_.join();
    if (deviceId_ != 0)
        sdl_->CloseAudioDevice(deviceId_);
    if (audioStarted_)
        stopSdlSubsystem(*sdl_, sdl::initAudio);
}

void IdentSound::play(std::string_view ident)
{
    const std::lock_guard hold(mutex_);
    switch (device_) {
    case SoundDevice::NotAsked:
        device_ = SoundDevice::Opening;
        waiting_ = ident;
        // Reached only once, since the state never returns to NotAsked, so opener_ is never
        // assigned over a running thread.
        opener_ = std::thread(&IdentSound::open, this);
        break;
    case SoundDevice::Opening:
        waiting_ = ident;
        break;
    case SoundDevice::Present:
        queue(std::string(ident));
        break;
    case SoundDevice::Absent:
        break;
    }
}

void IdentSound::stop()
{
    const std::lock_guard hold(mutex_);
    // Without this, an identifier asked for while the device opens would still sound after the
    // stop.
    waiting_.clear();
    if (device_ == SoundDevice::Present)
        sdl_->ClearQueuedAudio(deviceId_);
}

void IdentSound::follow(const IdentCue& cue, std::string_view ident)
{
    // The stop goes first, or a cue with both flags set would silence the identifier it has just
    // started.
    if (cue.stop)
        stop();
    if (cue.start)
        play(ident);
}

SoundDevice IdentSound::device() const
{
    const std::lock_guard hold(mutex_);
    return device_;
}

SoundDevice IdentSound::awaitDevice() const
{
    std::unique_lock hold(mutex_);
    // NotAsked passes too, so a caller that has played nothing is not left waiting.
    deviceKnown_.wait(hold, [this] { return device_ != SoundDevice::Opening; });
    return device_;
}

int IdentSound::sampleRate() const
{
    const std::lock_guard hold(mutex_);
    return sampleRate_;
}

bool IdentSound::sounding() const
{
    const std::lock_guard hold(mutex_);
    return device_ == SoundDevice::Present && sdl_->GetQueuedAudioSize(deviceId_) > 0;
}

void IdentSound::open()
{
    // The slow SDL calls run without the mutex, so play() and stop() need not wait for them; the
    // results are published together under it below.
    const SdlLibrary* sdl = sdlLibrary();
    if (sdl != nullptr)
        hushAlsa();
    const bool started = sdl != nullptr && startSdlSubsystem(*sdl, sdl::initAudio);
    sdl::AudioDeviceId id = 0;
    sdl::AudioSpec obtained;
    if (started) {
        sdl::AudioSpec desired;
        desired.freq = askedSampleRate;
        desired.format = sdl::audioS16System;
        desired.channels = 1;
        desired.samples = deviceBufferFrames;
        id = sdl->OpenAudioDevice(nullptr, 0, &desired, &obtained, sdl::allowFrequencyChange);
    }
    // SDL keeps its error text per thread, so it is fetched on this one and copied before
    // TLSCleanup frees it.
    const std::string reason = sdl == nullptr ? "SDL 2 is not installed" : id == 0 ? sdl->GetError() : "";

    {
        const std::lock_guard hold(mutex_);
        sdl_ = sdl;
        audioStarted_ = started;
        deviceId_ = id;
        if (id != 0) {
            // The device may run at another rate than the one asked for, and queue() below makes
            // its samples at this rate.
            sampleRate_ = obtained.freq;
            device_ = SoundDevice::Present;
            sdl->PauseAudioDevice(id, 0);
            if (!waiting_.empty())
                queue(waiting_);
        } else {
            device_ = SoundDevice::Absent;
            messages_ << "quorvane: no sound device: station idents are shown on the map, not heard (" << reason << ")"
                      << std::endl;
        }
        waiting_.clear();
        deviceKnown_.notify_all();
    }
    if (sdl != nullptr && sdl->TLSCleanup != nullptr)
        sdl->TLSCleanup();
}

void IdentSound::queue(const std::string& ident)
{
    // Made once for the station, not on every repeat: the tick that calls for it stays short.
    if (ident != samplesIdent_) {
        samples_ = toneSamples(keyedTones(ident), sampleRate_);
        samplesIdent_ = ident;
    }
    // Clearing first makes a repeat start from the beginning instead of lining up behind the last
    // one. The length is in bytes: 9600 samples are 19200.
    sdl_->ClearQueuedAudio(deviceId_);
    sdl_->QueueAudio(deviceId_, samples_.data(), static_cast<uint32_t>(samples_.size() * sizeof(int16_t)));
}
