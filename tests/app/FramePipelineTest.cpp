#include "app/FramePipeline.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/Screens.h"
#include "game/NewGame.h"
#include "game/Tick.h"
#include "graphics/FrameScaler.h"
#include "support/AreaAverage.h"
#include "support/TestGame.h"

namespace lapinor {
namespace {

using testing::TestGame;

// The target's right and bottom are exclusive: {100, 0, 701, 401} is 601 wide.
struct ScaleCase {
    std::int32_t width, height;
    double scale;
    Rect target;
};

// The scale is the smaller of width / 601 and height / 401, and the spare space is halved. A half
// pixel goes to the even number: 602 wide leaves 1, so the left bar is 0; 604 leaves 3, so it is
// 2. At 1920 by 1080 the frame is 1619 wide, with bars of 151 and 150.
constexpr ScaleCase kScaleCases[] = {
    {1202, 802, 2.0, {0, 0, 1202, 802}},
    {800, 401, 1.0, {100, 0, 701, 401}},
    {601, 500, 1.0, {0, 50, 601, 451}},
    {602, 401, 1.0, {0, 0, 601, 401}},
    {604, 401, 1.0, {2, 0, 603, 401}},
    {800, 600, 800.0 / 601, {0, 33, 800, 567}},
    {1920, 1080, 1080.0 / 401, {151, 0, 1770, 1080}},
};

TEST(Scaling, FitsTheFrameWithKeptProportions) {
    for (const ScaleCase& c : kScaleCases) {
        TestGame game;
        game.window.Resize(c.width, c.height);
        game.Pump();
        const Letterbox& s = game.app->letterbox;
        // Holds at scale 1.0 too: a window of 602 by 401 still needs a bar, so it counts as
        // scaled.
        EXPECT_TRUE(s.scaled);
        EXPECT_DOUBLE_EQ(s.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(s.targetRect, c.target) << c.width << "x" << c.height;
        EXPECT_EQ(s.offsetX, c.target.left);
        EXPECT_EQ(s.offsetY, c.target.top);
        EXPECT_EQ(game.window.Presented().Width(), c.width);
        EXPECT_EQ(game.window.Presented().Height(), c.height);
    }
}

TEST(Scaling, BarsAreBlackAndTheFrameEdgesLandOnTheTarget) {
    TestGame game;
    game.window.Resize(800, 401);
    game.Pump();
    const platform::Image& shown = game.window.Presented();
    // The left and right outlines of the covered board are gray; the bars beside them black.
    EXPECT_EQ(shown.PixelAt(99, 10), kBlack);
    // The frame covers columns 100 to 700, so both of its outlines must survive right beside the
    // bars.
    EXPECT_EQ(shown.PixelAt(100, 10), kGray);
    EXPECT_EQ(shown.PixelAt(700, 10), kGray);
    EXPECT_EQ(shown.PixelAt(701, 10), kBlack);
    EXPECT_EQ(shown.PixelAt(0, 200), kBlack);
    EXPECT_EQ(shown.PixelAt(799, 200), kBlack);
}

TEST(Scaling, WholeNumberScalesShowEveryFramePixelAsASquareBlock) {
    for (std::int32_t scale : {2, 3}) {
        TestGame game;
        game.window.Resize(601 * scale, 401 * scale);
        game.Pump();
        const platform::Image& frame = game.app->images.FrameImage;
        const platform::Image& shown = game.window.Presented();
        for (std::int32_t y = 0; y < shown.Height(); ++y) {
            for (std::int32_t x = 0; x < shown.Width(); ++x) {
                // Whole-number division finds the source: at scale 3, columns 0 to 2 all show
                // frame column 0. ASSERT stops at the first wrong pixel instead of reporting up to
                // two million.
                ASSERT_EQ(shown.PixelAt(x, y), frame.PixelAt(x / scale, y / scale))
                    << "scale " << scale << " at " << x << "," << y;
            }
        }
    }
}

// Squeezed to a quarter of its height, a message's thin strokes would mostly fall between the
// rows that a nearest-pixel copy keeps; averaged, every stroke still leaves its trace.
TEST(Scaling, AShrunkWindowShowsTheMessageAsTheAverageOfTheFrameUnderEachPixel) {
    TestGame game;
    ShowMessageScreen(*game.app, "Level 12 of 25 is done");
    game.window.Resize(1200, 300);
    game.Pump();
    const Letterbox& s = game.app->letterbox;
    // Height sets the scale: 300 / 401 is about 0.748, which makes the frame 450 wide and leaves
    // 375 on each side.
    EXPECT_EQ(s.targetRect, (Rect{375, 0, 825, 300}));
    // A difference of up to 2 is accepted, so the scaling need not round exactly as the reference
    // does.
    EXPECT_LE(testing::LargestAreaAverageError(game.app->images.FrameImage, s.targetRect,
                                               game.window.Presented()),
              2);
}

TEST(Scaling, DesignSizeDrawsOneToOneAndLeavesThePresentImageAlone) {
    TestGame game;
    game.Pump();
    EXPECT_FALSE(game.app->letterbox.scaled);
    // Still empty, so no scaled copy was made on the way to the window.
    EXPECT_TRUE(game.app->images.PresentImage.Empty());
    EXPECT_EQ(game.window.Presented().Width(), 601);
    EXPECT_EQ(game.window.Presented().PixelAt(0, 10), kGray);
}

TEST(Scaling, BackToDesignSizeAndOutAgainRecomputes) {
    TestGame game;
    game.window.Resize(800, 600);
    game.Pump();
    game.window.Resize(601, 401);
    // This pump lets the game see the design size; without it the next resize would look like no
    // change.
    game.Pump();
    EXPECT_FALSE(game.app->letterbox.scaled);
    EXPECT_EQ(game.window.Presented().Width(), 601);
    // The same size as before: only the cleared flag makes it scale again.
    game.window.Resize(800, 600);
    game.Pump();
    EXPECT_TRUE(game.app->letterbox.scaled);
    EXPECT_EQ(game.app->letterbox.targetRect, (Rect{0, 33, 800, 567}));
    EXPECT_EQ(game.window.Presented().Height(), 600);
}

// A window that takes the stretched frame in strips (the page) shows, at every size and as the
// snake moves, what the frame scaled whole into a black window-sized picture shows; and the game
// keeps no such picture for it.
TEST(Scaling, AWindowTakingStripsShowsTheWholePicture) {
    TestGame game;
    game.window.TakeStrips();
    NewGame(game.app->game);
    constexpr Size kSizes[] = {{1202, 802}, {900, 500}, {601, 401}, {700, 600}, {500, 300}};
    for (const Size size : kSizes) {
        game.window.Resize(size.width, size.height);
        game.Pump();
        for (std::int32_t moves = 0; moves < 3; ++moves, game.RunFor(150)) {
            const platform::Image& shown = game.window.Presented();
            platform::Image whole;
            whole.SetSize(size.width, size.height);
            if (game.app->letterbox.scaled) {
                graphics::FrameScaler().Scale(game.app->images.FrameImage,
                                              game.app->letterbox.targetRect, whole);
            } else {
                whole.Draw(0, 0, game.app->images.FrameImage);
            }
            ASSERT_EQ(shown.Width(), size.width);
            ASSERT_EQ(shown.Height(), size.height);
            for (std::int32_t y = 0; y < size.height; ++y) {
                for (std::int32_t x = 0; x < size.width; ++x) {
                    ASSERT_EQ(shown.PixelAt(x, y), whole.PixelAt(x, y))
                        << size.width << "x" << size.height << " at " << x << "," << y << " after "
                        << moves << " moves";
                }
            }
        }
    }
    EXPECT_EQ(game.app->state.screenMode, smPlaying);
    EXPECT_TRUE(game.app->images.PresentImage.Empty());
}

TEST(Scaling, PointerMapsBackToDesignPixels) {
    TestGame game;
    game.window.Resize(1202, 802);
    game.Pump();
    // Halving gives 300.5 and 200.5, which must come out as 300 and 200.
    EXPECT_EQ(ToDesign(game.app->letterbox, 601, 401), (DesignPoint{300, 200}));
    EXPECT_EQ(ToDesign(game.app->letterbox, 0, 0), (DesignPoint{0, 0}));
    game.window.Resize(601, 401);
    game.Pump();
    // Unscaled, a point passes through unchanged, even one just beyond the last pixel.
    EXPECT_EQ(ToDesign(game.app->letterbox, 601, 401), (DesignPoint{601, 401}));
}

TEST(FrameRate, CounterStandsTenPixelsPerCharacterFromTheRight) {
    struct Case {
        std::int32_t fps, left;
    };
    // 601 - 541 is 60 pixels, or six characters: two digits and four more. Four digits make it
    // eight characters, so the box starts at 521.
    for (Case c : {Case{60, 541}, Case{1234, 521}}) {
        TestGame game;
        game.app->settings.showFps = true;
        game.app->frames.fps = c.fps;
        game.Pump();
        const platform::Image& frame = game.app->images.FrameImage;
        // The covered board's top row is a gray outline; the counter's box is black on it.
        EXPECT_EQ(frame.PixelAt(c.left - 1, 0), kGray) << c.fps;
        EXPECT_EQ(frame.PixelAt(c.left, 0), kBlack) << c.fps;
        // The black box alone would pass the checks above; a white pixel shows that text was drawn
        // in it.
        bool white = false;
        for (std::int32_t y = 0; y < 14; ++y)
            for (std::int32_t x = c.left; x < 601; ++x) white |= frame.PixelAt(x, y) == kWhite;
        EXPECT_TRUE(white) << c.fps;
    }
}

TEST(FrameRate, ImmortalityCountdownShowsWholeSecondsAtTheTopLeft) {
    TestGame game;
    game.app->state.immortal = true;
    game.app->state.immortalLeft = 15900;
    game.Pump();
    const platform::Image& frame = game.app->images.FrameImage;
    std::int32_t red = 0;
    for (std::int32_t y = 0; y < 30; ++y)
        for (std::int32_t x = 0; x < 30; ++x) red += frame.PixelAt(x, y) == kRed;
    // Looks for enough red to be text; which digits it forms is not checked.
    EXPECT_GT(red, 20);
    EXPECT_EQ(frame.PixelAt(2, 2), kBlack);  // on its black box over the gray outline
}

// The ticks between two steps only run the game's clocks: the frame is not composed again for
// them, so a mark left on it stays and nothing more goes to the window, until the step redraws it
// from the board and sends it.
TEST(Frames, TicksBetweenStepsLeaveTheFrameAsItWas) {
    TestGame game;
    NewGame(game.app->game);
    game.Pump();
    const GameState& s = game.app->state;
    constexpr Colour kMark = 0x123456;
    Cell head = s.snake[1];
    for (std::int32_t step = 0; step < 4; ++step) {
        game.app->images.FrameImage.SetPixel(300, 200, kMark);
        const std::int64_t presents = game.window.PresentCount();
        const std::int32_t playTime = s.playTime;
        while (s.snake[1] == head) {
            ASSERT_EQ(game.app->images.FrameImage.PixelAt(300, 200), kMark) << s.playTime;
            ASSERT_EQ(game.window.PresentCount(), presents) << s.playTime;
            game.RunFor(1);
        }
        ASSERT_EQ(s.screenMode, smPlaying);
        EXPECT_GE(s.playTime - playTime, StepThreshold(s) - kTickMs) << "ticks between the steps";
        EXPECT_NE(game.app->images.FrameImage.PixelAt(300, 200), kMark) << step;
        EXPECT_EQ(game.window.PresentCount(), presents + 1) << step;
        head = s.snake[1];
    }
}

// What changes between two frames of a game, one after the other on the same board.
struct Change {
    const char* what;
    void (*apply)(TestGame& game);
};

void Step(TestGame& game) {
    const Cell head = game.app->state.snake[1];
    while (game.app->state.snake[1] == head) game.RunFor(kTickMs);
}

const Change kChanges[] = {
    {"a step", Step},
    {"the bonus comes",
     [](TestGame& game) {
         game.app->state.bonusKind = bkShorten;
         game.app->state.bonusCell = {3, 14};
     }},
    {"a step with the bonus", Step},
    {"the bonus goes", [](TestGame& game) { game.app->state.bonusKind = bkNone; }},
    {"the spell's countdown shows",
     [](TestGame& game) {
         game.app->state.immortal = true;
         game.app->state.immortalLeft = 3000;
     }},
    {"the countdown ends", [](TestGame& game) { game.app->state.immortal = false; }},
    {"the frame rate shows",
     [](TestGame& game) {
         game.app->settings.showFps = true;
         game.app->frames.fps = 57;
     }},
    {"the frame rate goes", [](TestGame& game) { game.app->settings.showFps = false; }},
    {"the snake shortened", [](TestGame& game) { game.app->state.snakeLength -= 2; }},
    {"a rabbit eaten",
     [](TestGame& game) {
         GameState& s = game.app->state;
         s.rabbits[3] = NeighbourCell(s.snake[1], s.direction);
         const std::int32_t covered = s.coveredCount;
         Step(game);
         EXPECT_EQ(s.coveredCount, covered - 1);
     }},
    {"the skin switched",
     [](TestGame& game) {
         Application& app = *game.app;
         app.settings.useSkin = !app.settings.useSkin;
         app.composition.BoardChanged();
     }},
    {"two steps", [](TestGame& game) { Step(game), Step(game); }},
    {"drawn on by someone else",
     [](TestGame& game) { game.app->images.FrameImage.SetPixel(300, 200, 0x123456); }},
    {"paused", [](TestGame& game) { game.app->state.screenMode = smPaused; }},
    {"played on", [](TestGame& game) { game.app->state.screenMode = smPlaying; }},
    {"a step after", Step},
};

// A frame composed over the last one lays the board again only where the last one painted over
// it, and is compared with it only there and where it paints now: after every kind of change it
// is, and it shows, exactly the frame composed whole on a fresh board.
TEST(Frames, AFrameComposedOverTheLastIsTheFrameComposedWhole) {
    for (const Size window : {Size{601, 401}, Size{1920, 1080}}) {
        for (const bool skin : {true, false}) {
            TestGame game;
            Application& app = *game.app;
            app.settings.useSkin = skin;
            game.window.Resize(window.width, window.height);
            NewGame(app.game);
            // A picture for the bites to uncover, unlike the black of a game without levels.
            platform::Image& picture = app.images.PictureImage;
            for (std::int32_t y = 0; y < picture.Height(); ++y)
                for (std::int32_t x = 0; x < picture.Width(); ++x)
                    picture.SetPixel(x, y, static_cast<Colour>(0x204060 + x * 0x100 + y));
            app.composition.BoardChanged();
            game.Pump();
            for (const Change& change : kChanges) {
                change.apply(game);
                app.loop.Invalidate();
                game.Pump();
                const std::string at = std::string(change.what) + " at " +
                                       std::to_string(window.width) + (skin ? ", skin" : "");
                const platform::Image composed = app.images.FrameImage;
                // Composed whole, the frame left as it was, to be composed over next time.
                const Composition kept = std::exchange(app.composition, Composition{});
                ComposeFrame(app);
                app.composition = kept;
                const platform::Image& whole = app.images.FrameImage;
                platform::Image shown;
                shown.SetSize(window.width, window.height);
                graphics::FrameScaler scaler;
                if (app.letterbox.scaled) {
                    scaler.Scale(whole, app.letterbox.targetRect, shown);
                } else {
                    shown.Assign(whole);
                }
                for (std::int32_t y = 0; y < whole.Height(); ++y) {
                    for (std::int32_t x = 0; x < whole.Width(); ++x) {
                        ASSERT_EQ(composed.PixelAt(x, y), whole.PixelAt(x, y))
                            << "frame at " << x << "," << y << " after " << at;
                    }
                }
                for (std::int32_t y = 0; y < shown.Height(); ++y) {
                    for (std::int32_t x = 0; x < shown.Width(); ++x) {
                        ASSERT_EQ(game.window.Presented().PixelAt(x, y), shown.PixelAt(x, y))
                            << "window at " << x << "," << y << " after " << at;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace lapinor
