// Skin tiles and the window icon are BMP files anyone can replace.

#include "PictureLoad.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lapinor::fuzz::FreshGameFolder();
    lapinor::fuzz::CheckPictureLoad(lapinor::fuzz::AsText(data, size),
                                    [](const std::string& path, lapinor::platform::Image& image) {
                                        return image.LoadBmp(path);
                                    });
    return 0;
}
