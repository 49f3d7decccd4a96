#pragma once

#include <condition_variable>
#include <cstdint>
#include <iostream>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct IdentCue;
struct SdlLibrary;

enum class SoundDevice {
    NotAsked, // nothing has been played yet, and SDL is not loaded
    Opening,  // the device is being opened
    Present,  // identifiers are heard
    Absent,   // no SDL or no device: identifiers are only shown
};

// Station identifiers in Morse through SDL 2's default audio device. The first play opens the
// device on a thread of its own, so that a slow or stuck sound server never holds up the trainer,
// and the identifier sounds once it is open. No SDL or no device: one line on the message stream,
// once, and every play after is silent.
class IdentSound {
public:
    explicit IdentSound(std::ostream& messages = std::cerr);
    ~IdentSound();
    IdentSound(const IdentSound&) = delete;
    IdentSound& operator=(const IdentSound&) = delete;

    // Sounds the identifier from its beginning, cutting what still sounds; returns at once.
    void play(std::string_view ident);
    // Silences what sounds or waits to.
    void stop();
    // What a keyer's cue asks: a stop, then a start of this identifier.
    void follow(const IdentCue& cue, std::string_view ident);

    SoundDevice device() const;
    // Waits until the device is open or known to be missing, for a caller that can wait.
    SoundDevice awaitDevice() const;
    // The device's samples a second; 0 unless it is present.
    int sampleRate() const;
    // Samples of an identifier are still waiting for the device.
    bool sounding() const;

private:
    void open();
    void queue(const std::string& ident);

    std::ostream& messages_;
    mutable std::mutex mutex_;
    mutable std::condition_variable deviceKnown_;
    SoundDevice device_ = SoundDevice::NotAsked;
    std::string waiting_; // the identifier to sound as soon as the device is open
    const SdlLibrary* sdl_ = nullptr;
    bool audioStarted_ = false;
    uint32_t deviceId_ = 0;
    int sampleRate_ = 0;
    std::string samplesIdent_; // the identifier whose samples are kept
    std::vector<int16_t> samples_;
    std::thread opener_;
};
