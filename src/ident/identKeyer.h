#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "identKeying.h"

// The selected station's identifier is keyed from the moment the switch goes on, then every this
// many seconds of simulated time, start to start.
inline constexpr double identRepeatSeconds = 10;

struct IdentInputs {
    double simulatedSeconds = 0; // the simulation's run time, which stands still while paused
    bool identOn = false;        // the "Station ident" switch
    bool timeStopped = false;    // paused, or the aircraft being carried: no simulated time passes
    std::string_view ident;      // the selected station's identifier
};

// What to do at this moment; a stop comes before a start in the same step.
struct IdentCue {
    bool start = false;       // sound the identifier from its beginning
    bool stop = false;        // silence what sounds: switched off, time stopped or another station
    bool toneOn = false;      // a tone sounds now, so the station's mark shows lit
    bool heardInFull = false; // the identifier's last tone ended in this step, none of it cut
};

// When the selected station's identifier sounds, driven by simulated time alone: paused, it falls
// silent and the keying it cut is not taken up again; when the identifier changes (another station
// selected, or the random station placed elsewhere) the sounding one is cut and the new one starts
// at the next repeat.
class IdentKeyer {
public:
    IdentCue advance(const IdentInputs& inputs);

private:
    bool on_ = false;
    std::string ident_;
    std::vector<Tone> tones_;
    double nextStart_ = 0; // simulated seconds of the next repeat
    bool keying_ = false;  // an identifier is sounding and nothing has cut it
    double keyingStart_ = 0;
};
