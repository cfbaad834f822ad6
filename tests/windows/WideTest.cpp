#include <gtest/gtest.h>

#include "platform/windows/Wide.h"

namespace lapinor::platform {
namespace {

TEST(Wide, NamesGoToWindowsAndBackWhole) {
    const std::string names[] = {"", "levels\\lev01.res", "C:\\Users\\Анна\\AppData\\Roaming",
                                 "\xF0\x9F\x90\x87 rabbit"};
    for (const std::string& name : names) EXPECT_EQ(Narrow(Widen(name)), name) << name;
    EXPECT_EQ(Widen("Анна"), L"\u0410\u043D\u043D\u0430");
}

TEST(Wide, ASystemErrorIsSaidInWords) {
    // Windows and wine word it differently; either way it is words, on one line.
    const std::string notFound = SystemMessage(2 /* ERROR_FILE_NOT_FOUND */);
    EXPECT_NE(notFound, "error 2");
    EXPECT_EQ(notFound.find_first_of("\r\n"), std::string::npos) << notFound;
    EXPECT_FALSE(notFound.empty());
    EXPECT_EQ(SystemMessage(0xDEADBEEF), "error " + std::to_string(0xDEADBEEFul));
}

}  // namespace
}  // namespace lapinor::platform
