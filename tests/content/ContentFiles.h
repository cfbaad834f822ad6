#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lapinor::content_test {

inline const std::filesystem::path kGame = LAPINOR_GAME_DIR;
inline const std::filesystem::path kWebContent = LAPINOR_WEB_CONTENT_DIR;
inline const std::filesystem::path kWindowsContent = LAPINOR_WINDOWS_CONTENT_DIR;

// An image as 8-bit RGB rows, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    bool progressive = false;

    std::uint32_t At(int x, int y) const {  // 0xRRGGBB
        const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
};

// Decodes a JPEG stream whatever the file is called, as the game does with ".res" files.
std::optional<Picture> DecodeJpeg(const std::filesystem::path& path);

// Reads an uncompressed 24-bit BMP; nothing for any other kind.
std::optional<Picture> ReadBmp24(const std::filesystem::path& path);

struct Audio {
    int rate = 0, channels = 0;
    std::vector<float> samples;  // interleaved

    double Seconds() const { return static_cast<double>(samples.size()) / channels / rate; }
};

std::optional<Audio> DecodeSound(const std::filesystem::path& path);

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);

}  // namespace lapinor::content_test
