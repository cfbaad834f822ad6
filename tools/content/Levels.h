#pragma once

#include <filesystem>

#include "Canvas.h"

namespace lapinor::content {

// Every level picture is 600 × 400, the area of the 24 × 16 cells.
constexpr int kLevelWidth = 600;
constexpr int kLevelHeight = 400;

Canvas PaintSunsetLake();
Canvas PaintNightCity();
Canvas PaintCoralReef();
Canvas PaintRingedPlanet();
Canvas PaintFlowerMeadow();
Canvas PaintStainedGlass();
Canvas PaintAutumnForest();
Canvas PaintLighthouse();
Canvas PaintBalloons();
Canvas PaintDesertCaravan();
Canvas PaintFractal();
Canvas PaintSnowyVillage();

struct LevelPicture {
    const char* file;  // "lev01.res" …
    Canvas (*paint)();
};
extern const LevelPicture kLevelPictures[12];

// Writes one picture as a JPEG under its level name.
bool WriteLevelPicture(const std::filesystem::path& levelsFolder, const LevelPicture& level);
// The count file the game reads at start-up: the number of pictures on its first line.
bool WriteLevelCount(const std::filesystem::path& levelsFolder);

}  // namespace lapinor::content
