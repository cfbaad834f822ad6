/*
 * Pairs each level's file name with the function that paints it, and writes either one picture as
 * a JPEG or the number of levels as text.
 */
#include <string>

#include "FileOutput.h"
#include "JpegWriter.h"
#include "Levels.h"

namespace lapinor::content {

// The bound is fixed, so a new level needs it raised too.
const LevelPicture kLevelPictures[12] = {
    {"lev01.res", PaintSunsetLake},   {"lev02.res", PaintNightCity},
    {"lev03.res", PaintCoralReef},    {"lev04.res", PaintRingedPlanet},
    {"lev05.res", PaintFlowerMeadow}, {"lev06.res", PaintStainedGlass},
    {"lev07.res", PaintAutumnForest}, {"lev08.res", PaintLighthouse},
    {"lev09.res", PaintBalloons},     {"lev10.res", PaintDesertCaravan},
    {"lev11.res", PaintFractal},      {"lev12.res", PaintSnowyVillage},
};

bool WriteLevelPicture(const std::filesystem::path& levelsFolder, const LevelPicture& level) {
    return WriteJpeg(levelsFolder / level.file, level.paint(), 90);
}

bool WriteLevelCount(const std::filesystem::path& levelsFolder) {
    // Taken from the table's size, giving "12" and a line end.
    std::string count = std::to_string(std::size(kLevelPictures)) + "\r\n";
    return WriteWholeFile(levelsFolder / "levnum.dat", count);
}

}  // namespace lapinor::content
