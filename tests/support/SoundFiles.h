#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

namespace lapinor::testing {

// A made-up sound: `sample(frame, channel)` for every frame, values in -1 … 1.
struct SoundShape {
    std::int32_t rate = 44100;
    std::int32_t channels = 2;
    std::int32_t frames = 4410;
    std::function<float(std::int32_t frame, std::int32_t channel)> sample;
};

enum class SoundFormat { wav, mp3 };

// Writes the sound as a 32-bit float WAV (exact samples) or an MP3 (lossy), whatever the name's
// extension says; false when the file cannot be written.
bool WriteSound(const std::filesystem::path& path, const SoundShape& shape, SoundFormat format);

// A constant level on both channels; in a WAV the level comes back exactly.
SoundShape Level(float level, std::int32_t frames);
// Frame n has the value (n + 1) / 2^20 on both channels: any sample read back tells where in
// the file it came from.
SoundShape Ramp(std::int32_t frames);
// A sine tone on both channels.
SoundShape Tone(double hertz, float amplitude, std::int32_t frames);

}  // namespace lapinor::testing
