/*
 * Encodes a stereo sound to disk through libsndfile. Both public writers choose a format and hand
 * over to one shared routine, which interleaves the channels, encodes them under a temporary name
 * and renames the result.
 */
#include "SoundFileWriter.h"

#include <system_error>

#include <sndfile.h>

namespace lapinor::content {

namespace {

bool Write(const std::filesystem::path& path, const Sound& sound, int format, bool compressed) {
    // The target is replaced only by the final rename, so a failed encode leaves an existing file
    // there untouched.
    std::filesystem::path partial = path;
    partial += ".part";
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = 2;
    info.format = format;
    SNDFILE* file = sf_open(partial.c_str(), SFM_WRITE, &info);
    if (file == nullptr) return false;
    if (compressed) {
        int mode = SF_BITRATE_MODE_VARIABLE;
        sf_command(file, SFC_SET_BITRATE_MODE, &mode, sizeof mode);
        double level = 0.1;  // 0 is the best quality, 1 the smallest file
        sf_command(file, SFC_SET_COMPRESSION_LEVEL, &level, sizeof level);
    }
    // libsndfile takes interleaved frames: left 0, right 0, left 1, right 1.
    std::vector<float> frames;
    frames.reserve(sound.Frames() * 2);
    for (std::size_t i = 0; i < sound.Frames(); ++i) {
        frames.push_back(sound.left[i]);
        frames.push_back(sound.right[i]);
    }
    sf_count_t count = static_cast<sf_count_t>(sound.Frames());
    bool written = sf_writef_float(file, frames.data(), count) == count;
    // sf_close stands first in the && so that it runs even after a short write.
    written = sf_close(file) == 0 && written;
    if (!written) return false;
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    return !error;
}

}  // namespace

bool WriteMp3(const std::filesystem::path& path, const Sound& sound) {
    return Write(path, sound, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, true);
}

bool WriteWav(const std::filesystem::path& path, const Sound& sound) {
    return Write(path, sound, SF_FORMAT_WAV | SF_FORMAT_PCM_16, false);
}

}  // namespace lapinor::content
