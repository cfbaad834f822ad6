#pragma once

#include <string>

#include "platform/GameFolders.h"
#include "platform/Image.h"
#include "render/Images.h"

namespace lapinor {

// A tile is drawn as it is, one to a 25-pixel cell; a few hundred pixels a side leaves room for
// any tile a player draws, and keeps the 24 of them to a few megabytes whatever their files claim.
constexpr platform::PictureBudget kTileBudget{512, 512 * 512};
// The grass is laid as it is under the 601 x 401 board and the rest cut off; this takes a desktop
// wallpaper or a camera's photo of a lawn, and no more.
constexpr platform::PictureBudget kGrassBudget{4096, std::int64_t{16} << 20};

// Loads one tile picture and gives it the skin's see-through colour; false when the file is
// missing or is no picture.
bool LoadSkinTile(const platform::GameFolders& folders, platform::Image& tile,
                  const std::string& path);
// Loads the grass and the tiles of the skin folder `name`; true only when every file of it loaded.
bool LoadSkin(const platform::GameFolders& folders, const std::string& name, Images& images);
// Whether a skin name stays inside the "skins" folder.
bool SafeSkinName(const std::string& name);

}  // namespace lapinor
