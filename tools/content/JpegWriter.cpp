#include "JpegWriter.h"

#include <string>
#include <vector>

#include "FileOutput.h"
#include "platform/Image.h"
#include "platform/Jpeg.h"

namespace lapinor::content {

bool WriteJpeg(const std::filesystem::path& path, const Canvas& picture, int quality) {
    const std::vector<std::uint8_t> rgb = picture.ToBytes();
    platform::Image image;
    image.SetSize(picture.Width(), picture.Height());
    const auto stride = static_cast<std::size_t>(picture.Width()) * 3;
    for (int y = 0; y < picture.Height(); ++y) {
        image.SetRgbRow(y, rgb.data() + static_cast<std::size_t>(y) * stride);
    }
    // The game's own encoder, the one that makes a player's photo into a level.
    std::string bytes;
    return platform::EncodeJpeg(image, quality, bytes) && WriteWholeFile(path, bytes);
}

}  // namespace lapinor::content
