#include "platform/Cp1251.h"

#include <gtest/gtest.h>

namespace lapinor::platform {
namespace {

TEST(Cp1251, RoundTripsRussianText) {
    const std::string cp1251 = "\xCD\xEE\xE2\xE0\xFF \xE8\xE3\xF0\xE0 \xB8\xA8";  // Новая игра ёЁ
    const std::string utf8 = "Новая игра ёЁ";
    EXPECT_EQ(Cp1251ToUtf8(cp1251), utf8);
    EXPECT_EQ(Utf8ToCp1251(utf8), cp1251);
}

TEST(Cp1251, DropsCharactersWithoutAByteAndBrokenSequences) {
    EXPECT_EQ(Utf8ToCp1251("a\xE4\xB8\xAD"
                           "b"),
              "ab");  // a CJK character has no byte
    EXPECT_EQ(Utf8ToCp1251("a\xF0\x9F\x98\x80"
                           "b"),
              "ab");                            // nor has an emoji
    EXPECT_EQ(Utf8ToCp1251("a\xD0"), "a");      // cut off in the middle
    EXPECT_EQ(Utf8ToCp1251("\x80\x81z"), "z");  // stray continuation bytes
    EXPECT_EQ(Utf8ToCp1251("€№"), "\x88\xB9");
}

}  // namespace
}  // namespace lapinor::platform
