#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/GameFolders.h"
#include "sound/Sound.h"

namespace lapinor {

// Plays an effect file on effect channel 0 or 1 at `volume` (0 to 1000); nothing when the file is
// missing.
void PlayEffect(Sound& sound, std::size_t channel, const platform::GameFolders& folders,
                const std::string& path, std::int32_t volume);
// Sets both effect channels' volume, 0 to 1000.
void SetEffectVolume(Sound& sound, std::int32_t volume);

}  // namespace lapinor
