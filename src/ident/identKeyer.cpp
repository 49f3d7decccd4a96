/*
 * Compares each call's inputs with the state left by the one before and answers with cues, so one
 * keyer needs calls in order of simulated time.
 */
#include "identKeyer.h"

IdentCue IdentKeyer::advance(const IdentInputs& inputs)
{
    IdentCue cue;
    const double now = inputs.simulatedSeconds;
    const auto cut = [&] {
        cue.stop = cue.stop || keying_;
        keying_ = false;
    };
    if (!inputs.identOn) {
        cut();
        on_ = false;
        return cue;
    }
    if (!on_) {
        on_ = true;
        nextStart_ = now;
    }
    if (inputs.ident != ident_) {
        cut();
        ident_ = inputs.ident;
        tones_ = keyedTones(ident_);
    }
    if (inputs.timeStopped) {
        cut();
        return cue;
    }
    // keying_ is set only when there are tones, so back() is valid here.
    if (keying_ && (now - keyingStart_) * 1000 >= tones_.back().endMs()) {
        keying_ = false;
        cue.heardInFull = true;
    }
    if (now >= nextStart_) {
        cue.start = !tones_.empty();
        keying_ = cue.start;
        keyingStart_ = now;
        // Missed repeats are skipped: from 10, a step to 35 leaves 40.
        while (nextStart_ <= now)
            nextStart_ += identRepeatSeconds;
    }
    cue.toneOn = keying_ && toneAt(tones_, (now - keyingStart_) * 1000) != nullptr;
    return cue;
}
