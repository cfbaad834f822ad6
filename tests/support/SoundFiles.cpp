/*
 * Builds synthetic sounds and saves them through libsndfile. Level, Ramp and Tone only describe a
 * sound as a function of frame and channel; WriteSound calls that function for each value and
 * writes the whole buffer in one go.
 */
#include "support/SoundFiles.h"

#include <sndfile.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace lapinor::testing {

bool WriteSound(const std::filesystem::path& path, const SoundShape& shape, SoundFormat format) {
    SF_INFO info{};
    info.samplerate = shape.rate;
    info.channels = shape.channels;
    info.format = format == SoundFormat::wav ? (SF_FORMAT_WAV | SF_FORMAT_FLOAT)
                                             : (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    std::vector<float> samples(static_cast<std::size_t>(shape.frames) * shape.channels);
    for (std::int32_t f = 0; f < shape.frames; ++f) {
        for (std::int32_t c = 0; c < shape.channels; ++c) {
            // Samples are interleaved frame by frame: in stereo, frame 3 of channel 1 lands at 3 *
            // 2 + 1 = 7.
            samples[static_cast<std::size_t>(f) * shape.channels + c] = shape.sample(f, c);
        }
    }
    const sf_count_t written = sf_writef_float(file, samples.data(), shape.frames);
    // Closing comes first in the condition, so the file is closed even after a short write.
    return sf_close(file) == 0 && written == shape.frames;
}

SoundShape Level(float level, std::int32_t frames) {
    return {44100, 2, frames, [level](std::int32_t, std::int32_t) { return level; }};
}

SoundShape Ramp(std::int32_t frames) {
    return {44100, 2, frames, [](std::int32_t frame, std::int32_t) {
                // The + 1 keeps frame 0 distinct from silence.
                return static_cast<float>(frame + 1) / (1 << 20);
            }};
}

SoundShape Tone(double hertz, float amplitude, std::int32_t frames) {
    return {44100, 2, frames, [hertz, amplitude](std::int32_t frame, std::int32_t) {
                return amplitude *
                       static_cast<float>(std::sin(2 * std::numbers::pi * hertz * frame / 44100.0));
            }};
}

}  // namespace lapinor::testing
