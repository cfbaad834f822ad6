#pragma once

#include <windows.h>

#include <memory>

#include "platform/AudioDecoder.h"

namespace lapinor::platform {

// What a look at a file's RIFF header found.
struct WavOpening {
    // The file is a WAV of plain samples (whole numbers of 8, 16, 24 or 32 bits, or floats of 32
    // or 64): the game reads it itself and no other decoder is asked, whatever it says.
    bool plain = false;
    // Its samples, or nothing when its header lies (a format block too short or past the end,
    // a frame size that does not fit its channels, no sound data).
    std::unique_ptr<SoundStream> stream;
};

// Reads the game's effects without Media Foundation: the same samples the desktop's decoder
// gives (integers scaled by their full range), the same on every Windows, its "N" editions
// included, and no decoder's threads for a sound that is only copied. `file` is open for reading;
// a stream takes it and closes it with itself, anything else leaves it to the caller.
WavOpening OpenPlainWav(HANDLE& file);

}  // namespace lapinor::platform
