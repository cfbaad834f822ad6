#pragma once

#include <array>

#include "audio/MediaPlayer.h"
#include "audio/Mixer.h"

namespace lapinor {

// The game's five players, all sounding at once through the mixer: the menu's, the game's and the
// immortality's music, and two effect channels where a new effect cuts the last one short.
struct Sound {
    audio::MediaPlayer menuMusic;
    audio::MediaPlayer gameMusic;
    audio::MediaPlayer rageMusic;
    std::array<audio::MediaPlayer, 2> effectPlayers;
    // Added up in this order, sample by sample.
    audio::Mixer mixer{{&menuMusic, &gameMusic, &rageMusic, &effectPlayers[0], &effectPlayers[1]}};
    // Every track was there when the music was opened; without all three none plays.
    bool musicLoaded = false;
};

}  // namespace lapinor
