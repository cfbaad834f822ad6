# The game's own tests that need no desktop library: the same rules, files, screens and pixels on
# every build of the game. The page's tests (wasm/) and the Windows build's (windows/) take them
# from here, one line a file; each says there what it leaves out and adds.
set(LAPINOR_PORTABLE_TEST_SOURCES
    app/LanguageChoiceTest.cpp
    app/StartupTest.cpp
    data/HallOfFameFileTest.cpp
    data/SettingsFileTest.cpp
    game/BoardGeometryTest.cpp
    game/BonusTest.cpp
    game/EatingTest.cpp
    game/MovementTest.cpp
    game/NewGameTest.cpp
    game/RankingTest.cpp
    game/WholeGameTest.cpp
    platform/Cp1251Test.cpp
    graphics/ChangedRowsTest.cpp
    graphics/FrameScalerTest.cpp
    platform/GlyphAtlasTest.cpp
    platform/ImageTest.cpp
    platform/MessageLoopTest.cpp
    platform/PixelBlocksTest.cpp
    graphics/ResampleTest.cpp
    app/FramePipelineTest.cpp
    render/BoardRowsTest.cpp
    render/SnakePainterTest.cpp
    ui/EnglishScreensTest.cpp
    app/KeyboardTest.cpp
    app/PointerTest.cpp
    ui/ScreenPaintersTest.cpp
    ui/ScreensInRussianTest.cpp
    app/ScreensTest.cpp
    ui/WidgetsTest.cpp
    support/AreaAverage.cpp
    support/GameFolder.cpp
    support/KeptBoard.cpp
    support/TestGame.cpp)
