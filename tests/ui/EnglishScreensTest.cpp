#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/Fonts.h"
#include "platform/Image.h"
#include "ui/HelpText.h"
#include "ui/Layout.h"
#include "ui/Texts.h"

// Every English text stays inside the place its Russian one was laid out for: no caption past
// its button, no line into its neighbour.

namespace lapinor {
namespace {

using namespace ui;

struct Measure {
    platform::Fonts fonts;
    platform::Image image{&fonts};
    Size Of(const char* text, std::int32_t size, bool bold = false) {
        image.SetSize(601, 401);
        image.font.face = platform::kSansFace;
        image.font.size = size;
        image.font.bold = bold;
        return image.TextExtent(text);
    }
};

TEST(EnglishScreens, EveryButtonCaptionAndTitleFitsItsPlace) {
    Measure measure;
    for (const Button* b : {&menuResume, &menuNewGame, &menuSettings, &menuHelp, &menuHallOfFame,
                            &menuExit, &helpReadme, &helpBack, &setTry, &setOk, &questionOk,
                            &questionExit, &messageOk, &nameOk, &hofOk}) {
        const Size text = measure.Of(b->caption.english, 18);
        SCOPED_TRACE(b->caption.english);
        EXPECT_LE(text.width + 4, b->rect.width);
        EXPECT_LE(b->offset.dy + text.height, b->rect.height + 2);
    }
    for (const Title* t : {&menuTitle, &setTitle, &hofTitle}) {
        EXPECT_LE(measure.Of(t->text.english, 18, true).width, t->heads.width) << t->text.english;
    }
}

// A text that starts at `left` and must end before `limit`.
struct Line {
    const Phrase& text;
    std::int32_t left;
    std::int32_t size;
    std::int32_t limit;
    bool bold = false;
};

TEST(EnglishScreens, EveryLineEndsBeforeWhatStandsToItsRight) {
    const Line lines[] = {
        {pauseText, pauseTextPos.x, 18, 601},
        {helpTitle, helpTitlePos.x, 18, 601, true},
        // Check box captions: the left column ends where the right one starts.
        {setMusic.caption, setMusic.rect.left + setMusic.offset.dx, 14, setSounds.rect.left},
        {setUseSkin.caption, setUseSkin.rect.left + setUseSkin.offset.dx, 14, setShowFps.rect.left},
        {setSounds.caption, setSounds.rect.left + setSounds.offset.dx, 14, 601},
        {setShowFps.caption, setShowFps.rect.left + setShowFps.offset.dx, 14, 601},
        {setSkinField.caption, setSkinField.rect.left, 14, setSkinField.rect.Right()},
        {nameField.caption, nameField.rect.left, 14, nameField.rect.Right()},
        {hofNameHeader, hofNameHeaderPos.x, 12, hofPercentHeaderPos.x},
        {hofPercentHeader, hofPercentHeaderPos.x, 12, hofTimeHeaderPos.x},
        {hofTimeHeader, hofTimeHeaderPos.x, 12, 601},
        // The messages and the question stand inside the dialog's frame.
        {texts::newGameQuestion, dialogTextPos.x, 12, dialogFrame.right},
        {texts::won, dialogTextPos.x, 12, dialogFrame.right},
        {texts::wall, dialogTextPos.x, 12, dialogFrame.right},
        {texts::ateItself, dialogTextPos.x, 12, dialogFrame.right},
        {texts::rabbitBug1, dialogTextPos.x, 12, dialogFrame.right},
        {texts::rabbitBug2, dialogTextPos.x, 12, dialogFrame.right},
    };
    Measure measure;
    for (const Line& line : lines) {
        SCOPED_TRACE(line.text.english);
        EXPECT_LT(line.left + measure.Of(line.text.english, line.size, line.bold).width,
                  line.limit);
    }
}

TEST(EnglishScreens, TheNameEntryLinesAndTheHelpStayOnTheScreenAndClearOfItsButtons) {
    Measure measure;
    const std::string uncovered =
        std::string(texts::uncoveredBefore.english) + "100" + texts::uncoveredAfter.english;
    const std::string time =
        std::string(texts::timeBefore.english) + "59:59" + texts::timeAfter.english;
    for (const std::string& line : {uncovered, time}) {
        EXPECT_LT(nameResultPos.x + measure.Of(line.c_str(), 16).width, 601) << line;
    }
    for (const HelpLine& line : helpLines) {
        const std::int32_t y = helpTextOrigin.y + helpLinePitch * line.n;
        const Size text = measure.Of(line.text.english, 8);
        // Lines level with the buttons end before them.
        const bool besideButtons = y + text.height > helpReadme.rect.top;
        EXPECT_LT(helpTextOrigin.x + text.width, besideButtons ? helpReadme.rect.left : 601)
            << line.text.english;
    }
}

// Dashes are em dashes, not hyphens between spaces, and a sentence is followed by one space.
TEST(EnglishScreens, PunctuationIsTypesetNotTyped) {
    for (const Phrase* phrase : kAllPhrases) {
        const std::string_view text = phrase->english;
        SCOPED_TRACE(text);
        EXPECT_EQ(text.find("- "), std::string_view::npos);
        EXPECT_EQ(text.find(" -"), std::string_view::npos);
        for (const char* doubleSpace : {".  ", "!  ", "?  ", ",  "}) {
            EXPECT_EQ(text.find(doubleSpace), std::string_view::npos) << doubleSpace;
        }
    }
}

// Every character of the English texts is a letter the game's font draws, the em dash too: a
// character it lacks would show as a gap, on the desktop and in the browser's glyph atlas alike.
TEST(EnglishScreens, TheFontHasEveryCharacterTheyUse) {
    platform::Fonts fonts;
    for (std::int32_t size : {8, 12, 14, 16, 18}) {
        platform::Font font;
        font.size = size;
        platform::GlyphSet& letters = fonts.Get(font);
        for (const Phrase* phrase : kAllPhrases) {
            for (const char c : std::string_view(phrase->english)) {
                if (c == ' ') continue;
                EXPECT_FALSE(letters[static_cast<unsigned char>(c)].ink.empty())
                    << "'" << c << "' of " << phrase->english << " at " << size;
            }
        }
    }
}

TEST(EnglishScreens, MessagesTheGameKeepsInRussianAreShownInEnglish) {
    for (const Phrase* phrase : kAllPhrases) {
        EXPECT_EQ(Translated(phrase->russian, Language::english), phrase->english);
        EXPECT_EQ(Translated(phrase->russian, Language::russian), phrase->russian);
    }
    // What is not the game's own text is shown as it is.
    EXPECT_EQ(Translated("Unknown Error", Language::english), "Unknown Error");
}

}  // namespace
}  // namespace lapinor
