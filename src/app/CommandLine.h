#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace lapinor {

// What the words after `lapinor` ask for. Nothing: play, and no exit status yet. Otherwise the
// request is carried out (help, the version, or a complaint about a word the game does not know),
// with no window opened, and the status to exit with is returned.
std::optional<int> RunCommandLine(std::span<const std::string_view> arguments);

}  // namespace lapinor
