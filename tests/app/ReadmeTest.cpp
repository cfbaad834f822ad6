#include "app/Readme.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Application.h"
#include "platform/headless/HeadlessWindow.h"
#include "support/TestGame.h"

// An installed game's read-me names the folders the player's files are actually in, the home
// folder written "~" as the player types it, with slashes and plain line breaks.

namespace lapinor {
namespace {

namespace fs = std::filesystem;

// HOME as a test sets it, and as it was once the test is done.
class Home {
  public:
    explicit Home(const fs::path& home) {
        if (const char* old = std::getenv("HOME")) old_ = old;
        setenv("HOME", home.c_str(), 1);
    }
    ~Home() { setenv("HOME", old_.c_str(), 1); }
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;

  private:
    std::string old_;
};

TEST(Readme, AnInstalledGameShowsOneNamingWhereThisPlayersFilesAre) {
    struct Case {
        const char* what;
        const char* player;      // under the test's folder; "home" stands for HOME
        const char* settingsAs;  // how the read-me names the settings file
        bool written;            // false: the player's folder cannot take it
    };
    const Case cases[] = {
        {"in the home folder", "home/.local/share/lapinor",
         "~/.local/share/lapinor/system/settings.dat", true},
        {"in XDG_DATA_HOME outside it", "data/lapinor", "/data/lapinor/system/settings.dat", true},
        {"in a folder that is not there", "gone/lapinor", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::GameFolder folder;
        const fs::path content = folder.Path() / "content";
        const fs::path player = folder.Path() / c.player;
        folder.Write("content/readme.txt", "the game's own");
        if (c.written) fs::create_directories(player / "system");
        Home home(folder.Path() / "home");
        platform::HeadlessWindow window;
        Application app(window, platform::GameFolders(player.string(), content.string()));

        OpenReadme(app);
        ASSERT_EQ(window.OpenedDocuments().size(), 1u);
        const fs::path opened = window.OpenedDocuments()[0];
        if (!c.written) {
            EXPECT_EQ(opened, content / "readme.txt");
            continue;
        }
        EXPECT_EQ(opened, player / "readme.txt");
        const std::string text = folder.Read(fs::relative(opened, folder.Path()).string());
        // The temporary folder stands in for the root in the case outside the home folder.
        const std::string settings = c.settingsAs[0] == '~' ? std::string(c.settingsAs)
                                                            : folder.Path().string() + c.settingsAs;
        EXPECT_NE(text.find("\n  " + settings + ".\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\n  " + content.string() + "/levels,\n"), std::string::npos);
        EXPECT_EQ(text.find('\\'), std::string::npos);
        EXPECT_EQ(text.find('\r'), std::string::npos);
        EXPECT_EQ(text.find("$XDG_DATA_HOME"), std::string::npos);
    }
}

}  // namespace
}  // namespace lapinor
