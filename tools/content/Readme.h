#pragma once

#include <string>

namespace lapinor::content {

// The player's read-me beside the game, in Russian and then in English: UTF-8 with Windows
// line breaks, as a text editor on any desktop shows it.
std::string ReadmeText();

}  // namespace lapinor::content
