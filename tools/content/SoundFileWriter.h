#pragma once

#include <filesystem>

#include "Sound.h"

namespace lapinor::content {

// MPEG layer III through the LAME encoder, variable bit rate near its best quality.
bool WriteMp3(const std::filesystem::path& path, const Sound& sound);
// 16-bit PCM WAV, for the typing sounds that must start without a decoder's delay.
bool WriteWav(const std::filesystem::path& path, const Sound& sound);

}  // namespace lapinor::content
