// A skin folder anyone may have put together, under a name typed into the hand-editable settings
// file: it loads whole or leaves the plain look, is read without leaving the game folder, and
// whatever sizes its pictures have, the board and the snake drawn with it stay within the frame.

#include <filesystem>

#include "Harness.h"
#include "PictureCost.h"
#include "SkinInput.h"
#include "app/Application.h"
#include "app/Shell.h"
#include "game/NewGame.h"
#include "platform/headless/HeadlessWindow.h"
#include "render/Skin.h"
#include "render/SkinTiles.h"
#include "render/SnakePainter.h"

namespace lapinor::fuzz {
namespace {

// Where the harness can put the files under the name itself; other names get the files in
// "default", which a name that escaped the skins folder could reach.
bool FolderName(std::string_view name) {
    return !name.empty() && name.size() <= 64 && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

void WriteSkinFolder(std::string_view input) {
    const std::vector<std::string_view> parts = SplitSkinInput(input);
    const std::string folder =
        "skins/" + std::string(FolderName(parts[0]) ? parts[0] : "default") + "/";
    std::filesystem::create_directory(folder);
    for (std::size_t i = 1; i < parts.size() && i <= kSkinTileFiles.size() + 1; ++i) {
        WriteGameFile(folder + (i == 1 ? "grass.jpg" : kSkinTileFiles[i - 2]), parts[i]);
    }
}

// The pixels the skin's files claim together, each held to its own budget.
std::int64_t ClaimedSkinPixels(std::string_view input) {
    const std::vector<std::string_view> parts = SplitSkinInput(input);
    std::int64_t pixels = 0;
    for (std::size_t i = 1; i < parts.size() && i <= kSkinTileFiles.size() + 1; ++i) {
        pixels += ClaimedPixels(parts[i], i == 1 ? kGrassBudget : kTileBudget);
    }
    return pixels;
}

// The board as a game in progress has it: all covered, the snake bending into the bottom-right
// corner (where large tiles reach past the frame), a bonus at the top-left.
void StartBoard(Application& app) {
    app.images.FrameImage.SetSize(FrameWidth, FrameHeight);
    ResetBoard(app.game);
    GameState& s = app.state;
    const Cell snake[] = {{GridWidth, GridHeight},
                          {GridWidth - 1, GridHeight},
                          {GridWidth - 1, GridHeight - 1},
                          {GridWidth - 2, GridHeight - 1},
                          {GridWidth - 3, GridHeight - 1}};
    s.snakeLength = 5;
    for (std::int32_t k = 1; k <= 5; ++k) s.snake[k] = snake[k - 1];
    s.bonusKind = bkImmortal;
    s.bonusCell = {1, 1};
}

// One game for the whole run, its board set up once: a fresh one for every input would look the
// fonts up again and make its frame-sized images anew each time. Every input starts from the
// default settings and a game without skin pictures.
struct Game {
    platform::HeadlessWindow window;
    Application app{window};
    Game() { StartBoard(app); }
};

Application& TheGame() {
    static Game game;
    Application& app = game.app;
    app.settings = Settings{};
    app.skinLoaded = false;
    app.images.GrassImage = platform::Image();
    for (platform::Image& tile : app.images.SkinTiles) tile = platform::Image();
    return app;
}

}  // namespace
}  // namespace lapinor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lapinor::fuzz;
    FreshGameFolder();
    const std::string_view input = AsText(data, size);
    WriteSkinFolder(input);
    lapinor::Application& app = TheGame();
    const std::string name(SplitSkinInput(input)[0]);
    app.settings.skinName = name;
    {
        OpenedPaths opened;
        const AllocationPeak memory;
        lapinor::ApplySkin(app);
        RequireInsideGameFolder(opened);
        RequireWithinAllowance(memory, ClaimedSkinPixels(input));
    }
    if (app.skinLoaded) {
        Require(app.settings.useSkin && app.settings.skinName == name,
                "a skin that loads is switched on under its name", name);
        Require(!app.images.GrassImage.Empty(), "a loaded skin has its grass");
        for (const lapinor::platform::Image& tile : app.images.SkinTiles) {
            Require(!tile.Empty() && tile.transparent, "a loaded skin has every tile, keyed");
        }
    } else {
        Require(!app.settings.useSkin && app.settings.skinName == "default",
                "a skin that does not load leaves the plain look", app.settings.skinName);
    }
    // The next frame: the board drawn whole in the look chosen, the snake and the bonus over it.
    app.composition.board.Draw(app.images.FrameImage, app.images, app.state, app.settings.useSkin);
    lapinor::PaintSnakeAndBonus(app.images, app.state, app.settings.useSkin);
    return 0;
}
