#pragma once

#include <array>

#include "platform/MediaPlayer.h"
#include "platform/Mixer.h"

namespace lapinor {

// The game's five players, all sounding at once through the mixer: the menu's, the game's and the
// immortality's music, and two effect channels where a new effect cuts the last one short.
struct Sound {
    platform::MediaPlayer menuMusic;
    platform::MediaPlayer gameMusic;
    platform::MediaPlayer rageMusic;
    std::array<platform::MediaPlayer, 2> effectPlayers;
    // Added up in this order, sample by sample.
    platform::Mixer mixer{
        {&menuMusic, &gameMusic, &rageMusic, &effectPlayers[0], &effectPlayers[1]}};
    // Every track was there when the music was opened; without all three none plays.
    bool musicLoaded = false;
};

}  // namespace lapinor
