// Level pictures and the skin's grass are JPEG files anyone can replace.

#include "PictureLoad.h"
#include "platform/Jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lapinor::fuzz::FreshGameFolder();
    lapinor::fuzz::CheckPictureLoad(lapinor::fuzz::AsText(data, size),
                                    [](const std::string& path, lapinor::platform::Image& image) {
                                        return lapinor::platform::LoadJpeg(path, image);
                                    });
    return 0;
}
