/*
 * Exercises the commands that list, add and remove level pictures, comparing their report or
 * one-line error and the files they leave. A test lays out a folder, usually with WriteLevels,
 * calls ListLevels, AddLevels or RemoveLevel, and reads the files back; Snapshot, taken before a
 * call, shows whether it changed anything. Later tests cover the folder lock that makes commands
 * take turns, the journal levels/levchange.dat by which a change cut short is still completed, and
 * an installed game, where the player's levels are kept apart from the game's own.
 */
#include "data/LevelTools.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "app/Application.h"
#include "data/LevelSet.h"
#include "platform/Files.h"
#include "platform/FolderLock.h"
#include "platform/Jpeg.h"
#include "platform/headless/HeadlessWindow.h"
#include "support/InstalledGame.h"
#include "support/Pictures.h"
#include "support/TestGame.h"

namespace lapinor {
namespace {

namespace fs = std::filesystem;
using testing::GameFolder;
using testing::Near;
using testing::PngBytes;
using testing::PngKind;
using testing::WriteJpeg;

// Red is the low byte of a Colour and blue the high one, the reverse of the usual web notation.
constexpr Colour kOverhang = 0x0000E0;  // red: cut off, never seen
constexpr Colour kMark = 0xE02000;      // blue: the middle of the picture
constexpr Colour kField = 0x30A040;     // green: the rest of what stays

// A picture whose part outside `keep` (the window the board will show) is red, with a blue mark
// around `centre` and green elsewhere.
testing::Paint Framed(Rect keep, std::int32_t cx, std::int32_t cy, std::int32_t mark) {
    // Captures by value, because the returned function is called after Framed and its parameters
    // are gone.
    return [=](std::int32_t x, std::int32_t y) {
        // The right and bottom edges of `keep` are outside it, so {600, 0, 1200, 400} keeps
        // columns 600 to 1199.
        if (x < keep.left || x >= keep.right || y < keep.top || y >= keep.bottom) return kOverhang;
        if (std::abs(x - cx) <= mark && std::abs(y - cy) <= mark) return kMark;
        return kField;
    };
}

// Every file and folder under `root` with its bytes; a FIFO is named, never read.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        // Links are asked about first, since is_regular_file follows a link and would record the
        // bytes of its target instead of the link itself.
        if (entry.is_symlink()) {
            files[name] = "-> " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            files[name] = bytes.str();
        } else {
            // Opening a FIFO with no writer would block the test, so whatever is neither file nor
            // folder gets a fixed word.
            files[name] = entry.is_directory() ? "(folder)" : "(special)";
        }
    }
    return files;
}

// A plain colour for each level, different from level to level.
Colour PlainColour(std::int32_t number) {
    // Level 1 is 0x102030, level 2 0x204060, level 9 0x9121B0. The mask keeps the product within
    // the 24 bits of a colour.
    return 0x102030u * static_cast<Colour>(number) & 0xFFFFFF;
}

// Levels 1 to `count`, each a plain picture, and the count.
void WriteLevels(const GameFolder& folder, std::int32_t count) {
    for (std::int32_t n = 1; n <= count; ++n) {
        // LevelPicturePath gives backslashes, so NativePath has to turn the path into one the file
        // system here understands.
        WriteJpeg((folder.Path() / platform::NativePath(LevelPicturePath(n))).string(), 600, 400,
                  [=](std::int32_t, std::int32_t) { return PlainColour(n); });
    }
    folder.Write("levels/levnum.dat", std::to_string(count) + "\r\n");
}

TEST(LevelTools, PicturesOfAnyShapeCoverTheBoardCentredAndThenThePlayIncludesThem) {
    GameFolder folder;
    // Two levels are there already, so the added pictures must be numbered from 3.
    WriteLevels(folder, 2);
    // Wide: a third each side is cut. Tall: enlarged twice, the middle 200 rows kept. Small:
    // enlarged about seven times, nothing cut. Each is marked in its middle.
    WriteJpeg((folder.Path() / "wide.jpg").string(), 1800, 400,
              Framed({600, 0, 1200, 400}, 900, 200, 8));
    // 300 x 900 doubled is 600 x 1800, of which the middle 400 rows stay: rows 350 to 549 of the
    // source, the window given to Framed.
    folder.Write("tall.png",
                 PngBytes(300, 900, PngKind::rgb, 8, Framed({0, 350, 300, 550}, 150, 450, 4)));
    // The mark reaches fewer pixels from its middle the more a picture is enlarged: 8 at full
    // size, 4 when doubled, 2 here. Each mark is thus at least 17 pixels wide in the finished
    // level, enough to survive the compression.
    WriteJpeg((folder.Path() / "small.jpg").string(), 90, 60, Framed({0, 0, 90, 60}, 45, 30, 2));

    // A phone's photo, stored on its side: turned upright, the bottom of the stored picture is
    // the left of the level.
    WriteJpeg((folder.Path() / "phone.jpg").string(), 90, 60,
              [](std::int32_t, std::int32_t y) { return y < 30 ? kField : kMark; },
              testing::ExifOrientation(6));

    // The order matters: the pictures get their level numbers in the order they are given.
    const std::string_view pictures[] = {"wide.jpg", "tall.png", "small.jpg", "phone.jpg"};
    std::string report, error;
    // The empty first argument names no installed game, so the levels folder in the working folder
    // is the one changed, and the report gives relative paths.
    ASSERT_TRUE(AddLevels({}, pictures, report, error)) << error;
    EXPECT_EQ(report,
              "level 3: levels/lev03.res from wide.jpg\n"
              "level 4: levels/lev04.res from tall.png\n"
              "level 5: levels/lev05.res from small.jpg\n"
              "level 6: levels/lev06.res from phone.jpg\n");
    EXPECT_EQ(folder.Read("levels/levnum.dat"), "6\r\n");
    for (const char* file : {"levels/lev03.res", "levels/lev04.res", "levels/lev05.res"}) {
        SCOPED_TRACE(file);
        // The checks below look for marker bytes in the file itself, since a decoded picture no
        // longer tells which kind of JPEG it came from.
        const std::string bytes = folder.Read(file);
        // Baseline: a start-of-frame 0, never the progressive 2.
        EXPECT_NE(bytes.find("\xFF\xC0"), std::string::npos);
        // In the coded image data of a JPEG an FF is followed by 00 or a restart marker, so
        // picture content cannot produce this pair by chance.
        EXPECT_EQ(bytes.find("\xFF\xC2"), std::string::npos);
        platform::Image level;
        ASSERT_TRUE(platform::LoadJpeg(file, level));
        ASSERT_EQ(level.Width(), 600);
        ASSERT_EQ(level.Height(), 400);
        // The mark is in the middle of each source, so finding it here shows that the cut was
        // centred.
        EXPECT_TRUE(Near(level.PixelAt(300, 200), kMark));
        // Near the edges, not on them: a JPEG's colour blocks blur a sharp edge by a few pixels,
        // and an edge pixel blown up blends with the one just past it.
        for (auto [x, y] : {std::pair{10, 10},
                            {589, 10},
                            {10, 389},
                            {589, 389},
                            {10, 200},
                            {589, 200},
                            {300, 10},
                            {300, 389}}) {
            EXPECT_TRUE(Near(level.PixelAt(x, y), kField)) << x << ", " << y;
        }
    }

    // The next game draws from all six, and the new pictures load as the game shows them.
    platform::HeadlessWindow window;
    // A new application reads the count from the file, as the next start of the game would.
    Application app(window);
    app.state.levelCount = ReadLevelCount(app.folders);
    EXPECT_EQ(app.state.levelCount, 6);
    app.random.Restart(5);
    std::set<std::string> drawn;
    // With 300 draws each of the six levels comes up about 50 times, so all six must appear.
    for (int i = 0; i < 300; ++i)
        drawn.insert(LevelPicturePath(app.random.Below(app.state.levelCount) + 1));
    EXPECT_EQ(drawn.size(), 6u);
    EXPECT_TRUE(drawn.count("levels\\lev06.res"));
    LoadLevelPicture(app.images.PictureImage, app.folders, "levels\\lev04.res",
                     app.state.levelCount);
    EXPECT_TRUE(Near(app.images.PictureImage.PixelAt(300, 200), kMark));
    LoadLevelPicture(app.images.PictureImage, app.folders, "levels\\lev06.res",
                     app.state.levelCount);
    // Upright, the photo is 60 x 90; enlarged ten times it is 600 x 900, and the middle 400 rows
    // stay. The colours meet at x = 300, so 100 is in the blue half and 500 in the green one.
    EXPECT_TRUE(Near(app.images.PictureImage.PixelAt(100, 200), kMark));
    EXPECT_TRUE(Near(app.images.PictureImage.PixelAt(500, 200), kField));
}

TEST(LevelTools, RemovingALevelMovesTheOnesAfterItDownANumber) {
    GameFolder folder;
    WriteLevels(folder, 5);
    // The bytes of each level before any removal. Comparing against them shows that a level is
    // renumbered unchanged, not decoded and compressed again.
    std::vector<std::string> original;
    for (std::int32_t n = 1; n <= 5; ++n)
        original.push_back(folder.Read("levels/lev0" + std::to_string(n) + ".res"));

    struct Step {
        std::int32_t remove;
        std::vector<std::int32_t> left;  // the original levels still there, in order
        const char* report;
    };
    // The steps work on one folder in turn, and `remove` is the number at that moment. After the
    // first step the originals 1, 3, 4, 5 are left, so removing level 4 takes original 5, the
    // last, and nothing moves. Removing level 1 then leaves 3 and 4.
    const Step steps[] = {
        {2, {1, 3, 4, 5}, "removed level 2; levels 3 to 5 are now 2 to 4\n"},
        {4, {1, 3, 4}, "removed level 4\n"},
        {1, {3, 4}, "removed level 1; levels 2 to 3 are now 1 to 2\n"},
    };
    for (const Step& step : steps) {
        std::string report, error;
        ASSERT_TRUE(RemoveLevel({}, step.remove, report, error)) << error;
        EXPECT_EQ(report, step.report);
        const auto left = static_cast<std::int32_t>(step.left.size());
        EXPECT_EQ(folder.Read("levels/levnum.dat"), std::to_string(left) + "\r\n");
        for (std::int32_t n = 1; n <= left; ++n) {
            // Level numbers count from 1 and both vectors from 0. After the first step level 2 is
            // left[1] = 3, whose bytes are original[2].
            EXPECT_EQ(folder.Read("levels/lev0" + std::to_string(n) + ".res"),
                      original[step.left[n - 1] - 1])
                << "level " << n << " after removing " << step.remove;
        }
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator("levels"))
            names.insert(entry.path().filename().string());
        // The one extra name is levnum.dat. A forgotten new file, a journal or the old last
        // picture would raise the number.
        EXPECT_EQ(names.size(), step.left.size() + 1) << "only the pictures and the count";
    }
}

struct BadCase {
    const char* what;
    std::vector<std::string_view> pictures;  // none: remove `remove`
    std::int32_t remove;
    // Runs when two levels and good.jpg are already in place, so a case can spoil either.
    std::function<void(const GameFolder&)> arrange;
    const char* says;
};

// Where a good picture comes before or after the bad one, the good one must not be added either:
// all pictures are checked before the first change to the levels.
TEST(LevelTools, BadInputIsRefusedInOneLineAndChangesNothing) {
    const auto none = [](const GameFolder&) {};
    // Returns a function holding copies of the name and bytes, because the cases run after this
    // call has returned.
    const auto write = [](const char* name, std::string bytes) {
        return [=](const GameFolder& folder) { folder.Write(name, bytes); };
    };
    // At 80 x 60 it is large enough for a level, so the half of it used below can only be refused
    // as damaged.
    const std::string png = PngBytes(80, 60, PngKind::rgb, 8, Framed({0, 0, 80, 60}, 40, 30, 2));
    const BadCase cases[] = {
        {"a missing file after a good one",
         {"good.jpg", "nowhere.jpg"},
         0,
         none,
         "nowhere.jpg: no such file"},
        {"text",
         {"notes.txt", "good.jpg"},
         0,
         write("notes.txt", "the sea at dawn\r\n"),
         "notes.txt: not a JPEG or PNG picture"},
        {"too narrow",
         {"good.jpg", "narrow.jpg"},
         0,
         [](const GameFolder& folder) {
             // One column short of 60, while the height is ample, so the width alone is at fault.
             // The smallest size, 60 x 40, is a tenth of the board's 600 x 400 each way.
             WriteJpeg((folder.Path() / "narrow.jpg").string(), 59, 400,
                       testing::Paint([](std::int32_t, std::int32_t) { return kField; }));
         },
         "narrow.jpg: 59 x 400 pixels, smaller than the 60 x 40 a level needs"},
        {"too low",
         {"low.png"},
         0,
         write("low.png", PngBytes(600, 39, PngKind::rgb, 8,
                                   [](std::int32_t, std::int32_t) { return kField; })),
         "low.png: 600 x 39 pixels, smaller"},
        {"a JPEG claiming a vast picture",
         {"good.jpg", "vast.jpg"},
         0,
         write("vast.jpg", testing::JpegClaiming(60000, 60000)),
         "vast.jpg: claims 60000 x 60000 pixels, more than the game reads"},
        {"a PNG claiming a vast picture",
         {"vast.png"},
         0,
         write("vast.png", testing::PngClaiming(100000, 100000)),
         "vast.png: claims 100000 x 100000 pixels"},
        {"half a PNG",
         {"good.jpg", "half.png"},
         0,
         write("half.png", png.substr(0, png.size() / 2)),
         "half.png: damaged or cut short"},
        {"a FIFO",
         {"fifo.jpg"},
         0,
         [](const GameFolder&) { ASSERT_EQ(::mkfifo("fifo.jpg", 0600), 0); },
         "fifo.jpg: cannot be read (not a regular file)"},
        {"a folder",
         {"pictures"},
         0,
         [](const GameFolder&) { fs::create_directory("pictures"); },
         "pictures: cannot be read"},
        {"a hundredth level",
         {"good.jpg", "good.jpg"},
         0,
         [](const GameFolder& folder) {
             // With the two real levels this makes 98, and two more would be 100, past the limit
             // of 99. One added picture would still fit.
             for (std::int32_t n = 3; n <= 98; ++n)
                 folder.Write(platform::NativePath(LevelPicturePath(n)), "level");
             folder.Write("levels/levnum.dat", "98\r\n");
         },
         "there are 98 levels, and 2 more would be more than the 99 the game numbers"},
        {"a picture put in by hand and not counted",
         {"good.jpg"},
         0,
         write("levels/lev03.res", "mine"),
         "levels/lev03.res is there but not counted in levels/levnum.dat"},
        {"a count that names a missing picture",
         {"good.jpg"},
         0,
         write("levels/levnum.dat", "3\r\n"),
         "levels/levnum.dat counts 3 levels but levels/lev03.res is not a picture file"},
        {"a count file that cannot be read",
         {"good.jpg"},
         0,
         [](const GameFolder&) {
             // The count file written by WriteLevels has to go first, since mkfifo fails on a name
             // that exists.
             fs::remove("levels/levnum.dat");
             ASSERT_EQ(::mkfifo("levels/levnum.dat", 0600), 0);
         },
         "cannot read levels/levnum.dat (not a regular file)"},
        {"no levels folder",
         {"good.jpg"},
         0,
         [](const GameFolder&) { fs::remove_all("levels"); },
         "no levels folder here and no installed game"},
        {"removing level 0", {}, 0, none, "there is no level 0; the levels are 1 to 2"},
        {"removing level 3 of 2", {}, 3, none, "there is no level 3; the levels are 1 to 2"},
        {"removing from a set with a hole",
         {},
         1,
         write("levels/levnum.dat", "4\r\n"),
         "is not a picture file"},
    };
    for (const BadCase& c : cases) {
        GameFolder folder;
        WriteLevels(folder, 2);
        WriteJpeg((folder.Path() / "good.jpg").string(), 800, 600,
                  Framed({100, 0, 700, 600}, 400, 300, 4));
        c.arrange(folder);
        // Taken after `arrange`, so that the spoiled files count as part of what must stay the
        // same.
        const auto before = Snapshot(folder.Path());
        std::string report, error;
        // No pictures means that the case is about RemoveLevel.
        const bool done = c.pictures.empty() ? RemoveLevel({}, c.remove, report, error)
                                             : AddLevels({}, c.pictures, report, error);
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(done);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(report, "");
        // Compares the whole folder, so a half-written new file or a journal left behind would
        // fail as well.
        EXPECT_EQ(Snapshot(folder.Path()), before);
    }
}

TEST(LevelTools, ListsEveryLevelWithItsSizeOrWhatIsWrongWithIt) {
    GameFolder folder;
    WriteLevels(folder, 4);
    // Six bytes that are no JPEG, under a counted name. With level 3 removed below and level 4
    // intact, the folder holds each state a listing can report.
    folder.Write("levels/lev02.res", "GIF89a");
    fs::remove("levels/lev03.res");
    // Measured here, because the size in bytes depends on the JPEG encoder.
    const std::string first = std::to_string(fs::file_size("levels/lev01.res"));
    struct Case {
        const char* count;  // none: no count file
        const char* listing;
    };
    // A count of 3 fixes which numbers are levels, so the missing third gets its own line, and the
    // fourth, though a good file, is shown as not counted.
    const std::string withCount = " 1  levels/lev01.res  600 x 400, " + first +
                                  " bytes\n"
                                  " 2  levels/lev02.res  not a picture the game can show, 6 bytes\n"
                                  " 3  levels/lev03.res  missing, or not a file\n"
                                  "    levels/lev04.res  not counted\n";
    // Without a count, the pictures numbered on from the first are the levels.
    const std::string withoutCount =
        " 1  levels/lev01.res  600 x 400, " + first +
        " bytes\n"
        " 2  levels/lev02.res  not a picture the game can show, 6 bytes\n";
    // Text without a number and blank lines are treated like no count file: the levels then run up
    // to the first gap, so the listing stops before the missing level 3 and does not mention level
    // 4. A 0 is a real count and leaves the pictures there uncounted.
    const Case cases[] = {{"3\r\n", withCount.c_str()},
                          {nullptr, withoutCount.c_str()},
                          {"many\r\n", withoutCount.c_str()},
                          {"\r\n", withoutCount.c_str()},
                          {" \t\r\n\r\n", withoutCount.c_str()},
                          {"0\r\n",
                           "no levels\n"
                           "    levels/lev01.res  not counted\n"
                           "    levels/lev02.res  not counted\n"}};
    for (const Case& c : cases) {
        // Removed for each case, so that the one with a null count really has no file.
        fs::remove("levels/levnum.dat");
        if (c.count != nullptr) folder.Write("levels/levnum.dat", c.count);
        std::string report, error;
        EXPECT_TRUE(ListLevels({}, report, error)) << error;
        EXPECT_EQ(report, c.listing) << (c.count ? c.count : "(no count)");
    }
}

TEST(LevelTools, ACountFileWithNoNumberCountsThePicturesThere) {
    GameFolder folder;
    WriteLevels(folder, 2);
    // A blank line gives no number, so the two pictures there are counted instead, the photo
    // becomes level 3, and the add writes a proper count again.
    folder.Write("levels/levnum.dat", "\r\n");
    WriteJpeg((folder.Path() / "photo.jpg").string(), 640, 480,
              Framed({0, 0, 640, 480}, 320, 240, 4));
    const std::string_view photo[] = {"photo.jpg"};
    std::string report, error;
    ASSERT_TRUE(AddLevels({}, photo, report, error)) << error;
    EXPECT_EQ(report, "level 3: levels/lev03.res from photo.jpg\n");
    EXPECT_EQ(folder.Read("levels/levnum.dat"), "3\r\n");
}

TEST(LevelTools, ACommandWaitsForAnotherOnTheSameLevelsThenSaysTheyAreBusy) {
    GameFolder folder;
    WriteLevels(folder, 2);
    WriteJpeg((folder.Path() / "photo.jpg").string(), 640, 480,
              Framed({0, 0, 640, 480}, 320, 240, 4));
    const auto before = Snapshot(folder.Path());
    const std::string_view photo[] = {"photo.jpg"};
    using Command = std::function<bool(std::string&, std::string&)>;
    // Each command gets a wait of 30 milliseconds, so that giving up on the lock does not hold up
    // the test. Listing takes the lock as well, since it must not read levels halfway through a
    // change.
    const Command commands[] = {
        [](std::string& report, std::string& error) {
            return ListLevels({}, report, error, std::chrono::milliseconds(30));
        },
        [&](std::string& report, std::string& error) {
            return AddLevels({}, photo, report, error, std::chrono::milliseconds(30));
        },
        [](std::string& report, std::string& error) {
            return RemoveLevel({}, 1, report, error, std::chrono::milliseconds(30));
        },
    };
    for (const Command& command : commands) {
        // The other command's lock: on the folder the levels folder is in.
        const auto other = platform::FolderLock::Take(".", std::chrono::milliseconds(0));
        // Nobody else holds the lock, so it must be had without waiting. `other` gives it up at
        // the end of each pass, which lets the next pass take it again.
        ASSERT_TRUE(other.Held()) << other.Reason();
        std::string report, error;
        EXPECT_FALSE(command(report, error));
        EXPECT_EQ(error,
                  "levels is busy: another copy of the game is changing it; try again when it "
                  "is done");
        EXPECT_EQ(report, "");
        EXPECT_EQ(Snapshot(folder.Path()), before);
    }
    std::string report, error;
    // The lock is free again, so the same call that was refused above now succeeds: being refused
    // left nothing behind that blocks later commands.
    EXPECT_TRUE(ListLevels({}, report, error, std::chrono::milliseconds(30))) << error;
}

Colour LevelColourSeen(Application& app, std::int32_t number) {
    // Shrinks the image first, so that a picture loaded by an earlier call cannot pass for this
    // one.
    app.images.PictureImage.SetSize(1, 1);
    LoadLevelPicture(app.images.PictureImage, app.folders, LevelPicturePath(number),
                     app.state.levelCount);
    return app.images.PictureImage.PixelAt(300, 200);
}

// What a level command killed between its steps leaves, as the journal it wrote says.
struct CutShortCase {
    const char* what;
    std::vector<std::pair<const char*, std::int32_t>> pictures;  // file, level colour it holds
    const char* count;                                           // the new count file
    // One step to a line, in order: "rename X" puts X.new in the place of X, and "remove X"
    // deletes X.
    const char* journal;
    std::vector<std::int32_t> levels;  // the original level each number shows when done
};

TEST(LevelTools, AChangeCutShortIsReadAsDoneByTheGameAndFinishedByTheNextCommand) {
    // In the second case lev03.res already holds old level 4 and has no .new file left, so its
    // rename counts as done. What remains is to put old level 5 from lev04.res.new in place, set
    // the count to 4 and remove lev05.res, which gives levels 1, 2, 4 and 5.
    const CutShortCase cases[] = {
        {"an add of level 6, before its first name",
         {{"levels/lev06.res.new", 9}},
         "6\r\n",
         "rename lev06.res\nrename levnum.dat\n",
         {1, 2, 3, 4, 5, 9}},
        {"a removal of level 3, after level 4 took its number",
         {{"levels/lev03.res", 4}, {"levels/lev04.res.new", 5}},
         "4\r\n",
         "rename lev03.res\nrename lev04.res\nrename levnum.dat\nremove lev05.res\n",
         {1, 2, 4, 5}},
    };
    for (const CutShortCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameFolder folder;
        // Five whole levels to start from; the pictures of the case are laid over them, replacing
        // those whose name they share.
        WriteLevels(folder, 5);
        for (const auto& [file, colour] : c.pictures) {
            WriteJpeg((folder.Path() / file).string(), 600, 400,
                      [=](std::int32_t, std::int32_t) { return PlainColour(colour); });
        }
        folder.Write("levels/levnum.dat.new", c.count);
        folder.Write("levels/levchange.dat", c.journal);
        const auto cutShort = Snapshot(folder.Path());

        // The game and the listing read the levels as they will be and leave the files as they
        // are; the next command that changes the levels finishes the change, and the game then
        // reads the same.
        for (const bool finished : {false, true}) {
            SCOPED_TRACE(finished ? "finished" : "cut short");
            platform::HeadlessWindow window;
            Application app(window);
            app.state.levelCount = ReadLevelCount(app.folders);
            // The count must already be the new one, although levnum.dat still holds 5 in the
            // first pass. An assertion, because the loop below indexes `levels` by it.
            ASSERT_EQ(app.state.levelCount, static_cast<std::int32_t>(c.levels.size()));
            for (std::int32_t n = 1; n <= app.state.levelCount; ++n) {
                EXPECT_TRUE(Near(LevelColourSeen(app, n), PlainColour(c.levels[n - 1]))) << n;
            }
            std::string report, error;
            ASSERT_TRUE(ListLevels({}, report, error)) << error;
            // Every level a picture under its own name, and nothing left over.
            std::istringstream lines(report);
            std::size_t listed = 0;
            for (std::string line; std::getline(lines, line);) {
                ++listed;
                const std::string number = std::to_string(listed);
                const std::string name =
                    "levels/lev" + std::string(listed < 10 ? "0" : "") + number + ".res";
                // rfind with position 0 finds the text only at the start of the line, so this
                // tests a prefix. The size in bytes, which follows, is left out.
                EXPECT_EQ(line.rfind(std::string(listed < 10 ? " " : "") + number + "  " + name +
                                         "  600 x 400, ",
                                     0),
                          0u)
                    << line;
            }
            EXPECT_EQ(listed, c.levels.size()) << report;
            if (finished) break;
            // Neither the game nor the listing may finish the change: reading leaves the journal
            // and the waiting files for a command that changes the levels.
            EXPECT_EQ(Snapshot(folder.Path()), cutShort);
            // A command that would change the levels finishes the change before it looks.
            EXPECT_FALSE(RemoveLevel({}, 99, report, error));
            EXPECT_EQ(error, "there is no level 99; the levels are 1 to " +
                                 std::to_string(c.levels.size()));
        }
        EXPECT_EQ(folder.Read("levels/levnum.dat"), c.count);
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator("levels"))
            names.insert(entry.path().filename().string());
        // The .new files and the journal must be gone, and in the second case lev05.res too; the
        // one extra name is levnum.dat.
        EXPECT_EQ(names.size(), c.levels.size() + 1) << "only the pictures and the count";
    }
}

TEST(LevelTools, ADamagedJournalIsRefusedByTheCommandsAndLeftAloneByTheGame) {
    // Lines are added until the text passes 20000 bytes: 1177 lines of 17 bytes, 20009 in all.
    // Each line by itself has the form of a real step.
    std::string tooLong;
    while (tooLong.size() <= 20000) tooLong += "remove lev09.res\n";
    struct Case {
        const char* what;
        std::string journal;  // empty: made by `arrange`
        std::function<void()> arrange;
    };
    const auto none = [] {};
    const Case cases[] = {
        {"a path out of the levels folder", "rename ../system/settings.dat\n", none},
        {"a path from the root", "remove /levels/lev01.res\n", none},
        {"a file no level change touches", "rename lev01.res\nremove lev00.res\n", none},
        {"the journal itself", "rename levchange.dat\n", none},
        {"a step of no known kind", "delete lev01.res\n", none},
        // A level command only ever removes the one picture just past the count it sets.
        {"a counted picture removed, and no count", "remove lev02.res\n", none},
        {"a counted picture removed after the count", "rename levnum.dat\nremove lev02.res\n",
         none},
        {"two pictures removed", "rename levnum.dat\nremove lev10.res\nremove lev11.res\n", none},
        {"pictures out of turn", "rename lev08.res\nrename lev07.res\nrename levnum.dat\n", none},
        {"pictures short of the count", "rename lev03.res\nrename levnum.dat\n", none},
        {"the count last", "rename lev09.res\nremove lev10.res\nrename levnum.dat\n", none},
        {"a last line cut short", "rename lev01.res\nrename levn", none},
        {"far too long", tooLong, none},
        {"empty", "", [] { std::ofstream("levels/levchange.dat"); }},
        {"a FIFO", "", [] { ASSERT_EQ(::mkfifo("levels/levchange.dat", 0600), 0); }},
        {"a folder", "", [] { fs::create_directory("levels/levchange.dat"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameFolder folder;
        WriteLevels(folder, 2);
        // The waiting count is 9, which makes lev10.res the one picture a journal here may remove
        // and lev09.res the last it may rename. Several cases use these names and break just one
        // other rule, such as the order of the steps or a second removal.
        folder.Write("levels/levnum.dat.new", "9\r\n");
        // An empty text cannot stand for an empty journal here; `arrange` makes that one, and the
        // FIFO and the folder too.
        if (c.journal.empty()) {
            c.arrange();
        } else {
            folder.Write("levels/levchange.dat", c.journal);
        }
        const auto before = Snapshot(folder.Path());
        std::string report, error;
        EXPECT_FALSE(ListLevels({}, report, error));
        // Checks the start of the message, up to the journal's name; the reason after it differs
        // from case to case.
        EXPECT_NE(error.find("a change to the levels was cut short and cannot be finished: "
                             "levels/levchange.dat: "),
                  std::string::npos)
            << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // A refused journal stays where it is, and none of its steps may have been carried out,
        // not even good ones before the bad line.
        EXPECT_EQ(Snapshot(folder.Path()), before);

        platform::HeadlessWindow window;
        Application app(window);
        app.state.levelCount = ReadLevelCount(app.folders);
        // The game goes by levnum.dat as it stands and not by the 9 waiting in levnum.dat.new, so
        // a damaged journal does not keep it from its levels.
        EXPECT_EQ(app.state.levelCount, 2);
    }
}

// An installed game with its own three levels, and a photo in the working folder.
struct InstalledWithLevels : testing::InstalledGame {
    // The base class is constructed first, so its folders exist by the time the pictures are
    // written into them.
    InstalledWithLevels() {
        for (std::int32_t n = 1; n <= 3; ++n) {
            WriteJpeg((data / platform::NativePath(LevelPicturePath(n))).string(), 600, 400,
                      [=](std::int32_t, std::int32_t) { return PlainColour(n); });
        }
        Write(data / "levels/levnum.dat", "3\r\n");
        WriteJpeg((root.Path() / "photo.jpg").string(), 640, 480,
                  Framed({0, 0, 640, 480}, 320, 240, 4));
    }
};

TEST(LevelTools, AnInstalledGameAddsAndRemovesOnlyThePlayersOwnLevels) {
    InstalledWithLevels game;
    // Compared at the very end, after an add, two refusals and a removal, none of which may touch
    // the game's own files.
    const auto gameOwn = Snapshot(game.data);
    // The same photo twice makes two levels, so that a later removal has one to move down.
    const std::string_view photos[] = {"photo.jpg", "photo.jpg"};
    std::string report, error;
    ASSERT_TRUE(AddLevels(game.folders, photos, report, error)) << error;
    EXPECT_EQ(report, "level 4: " + (game.player / "levels/lev04.res").string() +
                          " from photo.jpg\nlevel 5: " +
                          (game.player / "levels/lev05.res").string() + " from photo.jpg\n");
    // The player's count covers the game's three levels as well as the two added ones, and it
    // stands in the player's folder while the game's own count stays at 3.
    EXPECT_EQ(game.root.Read("player/levels/levnum.dat"), "5\r\n");

    // The player's own picture in front of the game's second makes that level theirs, but the
    // game's third would still have to move down.
    WriteJpeg((game.player / "levels/lev02.res").string(), 600, 400,
              [](std::int32_t, std::int32_t) { return kMark; });
    struct Refusal {
        std::int32_t remove;
        const char* says;
    };
    // Level 1 has no picture but the game's. Level 2 has the player's in front, but closing the
    // gap would move level 3, which is the game's file and cannot be renamed.
    for (Refusal r : {Refusal{1,
                              "level 1 is one of the game's own pictures; only levels you "
                              "added can be removed"},
                      Refusal{2,
                              "removing level 2 would renumber level 3, one of the game's own "
                              "pictures"}}) {
        const auto before = Snapshot(game.root.Path());
        EXPECT_FALSE(RemoveLevel(game.folders, r.remove, report, error));
        EXPECT_NE(error.find(r.says), std::string::npos) << error;
        EXPECT_EQ(Snapshot(game.root.Path()), before);
    }

    // Drops the lines of the add, so that the check below sees the removal's report alone.
    report.clear();
    // Level 4 and the one after it are both the player's, so this removal is allowed: old level 5
    // takes number 4, its old name disappears, and the count goes from 5 to 4.
    ASSERT_TRUE(RemoveLevel(game.folders, 4, report, error)) << error;
    EXPECT_EQ(report, "removed level 4; level 5 is now 4\n");
    EXPECT_EQ(game.root.Read("player/levels/levnum.dat"), "4\r\n");
    EXPECT_FALSE(fs::exists(game.player / "levels/lev05.res"));
    EXPECT_EQ(Snapshot(game.data), gameOwn);
}

}  // namespace
}  // namespace lapinor
