/*
 * Loads a skin's grass and then its tiles into the shared images, stopping at the first file that
 * fails; pictures loaded before that stay replaced.
 */
#include "render/Skin.h"

#include "platform/Files.h"
#include "platform/Jpeg.h"
#include "render/SkinTiles.h"

namespace lapinor {

// Two dots in a row are refused anywhere, so a harmless "a..b" fails as well.
bool SafeSkinName(const std::string& name) {
    // The name is glued into a path; one edited by hand must not lead out of "skins".
    return !name.empty() && name.find_first_of("/\\") == std::string::npos &&
           name.find("..") == std::string::npos && name.find(':') == std::string::npos;
}

bool LoadSkinTile(const platform::GameFolders& folders, platform::Image& tile,
                  const std::string& path) {
    if (!folders.Exists(path)) return false;
    if (!tile.LoadBmp(folders.ForReading(path), kTileBudget))
        return false;  // no picture counts as none
    tile.transparentColour = skinKeyColor;
    tile.transparent = true;
    return tile.Width() != 0;
}

bool LoadSkin(const platform::GameFolders& folders, const std::string& name, Images& images) {
    if (!SafeSkinName(name)) return false;
    const std::string folder = "skins\\" + name + "/";
    const std::string grass = folder + "grass.jpg";
    if (!folders.Exists(grass)) return false;
    if (!platform::LoadJpeg(folders.ForReading(grass), images.GrassImage, kGrassBudget))
        return false;
    if (images.GrassImage.Width() == 0) return false;
    // The index ties file to tile: entry 20, rabbit_white.bmp, lands where tileRabbitWhite looks
    // for it, so kSkinTileFiles and the SkinTile enum must keep the same order.
    for (std::size_t i = 0; i < kSkinTileFiles.size(); ++i) {
        if (!LoadSkinTile(folders, images.SkinTiles[i], folder + kSkinTileFiles[i])) return false;
    }
    return true;
}

}  // namespace lapinor
