#pragma once

#include <algorithm>
#include <array>

#include "Harness.h"
#include "PictureCost.h"
#include "platform/Image.h"

namespace lapinor::fuzz {

// One picture loader against one file: a load that fails leaves the image exactly as it was (a
// level keeps its last good picture, a skin tile its old pixels), a load that succeeds gives a
// picture within the game's budget in the image's 0x00RRGGBB form, and either way the decoding
// costs no more memory than the pixels the file claims allow.
template <typename Load>
void CheckPictureLoad(std::string_view file, Load load) {
    constexpr std::array<std::uint32_t, 6> kBefore = {0x102030, 0x405060, 0x708090,
                                                      0xA0B0C0, 0xD0E0F0, 0x0F1E2D};
    const std::string path = "levels/picture";
    WriteGameFile(path, file);
    platform::Image image;
    image.SetSize(3, 2);
    std::copy(kBefore.begin(), kBefore.end(), image.Pixels());

    bool loaded = false;
    {
        const AllocationPeak memory;
        loaded = load(path, image);
        RequireWithinAllowance(memory, ClaimedPixels(file, platform::kPictureBudget));
    }
    if (!loaded) {
        Require(image.Width() == 3 && image.Height() == 2,
                "a picture that does not load leaves the size as it was");
        Require(std::equal(kBefore.begin(), kBefore.end(), image.Pixels()),
                "a picture that does not load leaves the pixels as they were");
        return;
    }
    Require(platform::kPictureBudget.Allows(image.Width(), image.Height()),
            "a loaded picture is within the picture budget");
    const std::size_t count = static_cast<std::size_t>(image.Width()) * image.Height();
    Require(std::all_of(image.Pixels(), image.Pixels() + count,
                        [](std::uint32_t pixel) { return pixel <= 0xFFFFFFu; }),
            "a loaded picture holds 0x00RRGGBB pixels");
}

}  // namespace lapinor::fuzz
