#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lapinor::fuzz {

// A whole skin as one fuzz input: the skin's name, then grass.jpg and the 24 tiles in the order
// of kSkinTileFiles, each part ended by the separator. A file whose part is missing is missing
// from the folder, and anything after the last tile is ignored.
constexpr std::string_view kSkinPartSeparator = "\n#lapinor-skin-file#\n";

inline std::vector<std::string_view> SplitSkinInput(std::string_view input) {
    std::vector<std::string_view> parts;
    for (std::size_t end; (end = input.find(kSkinPartSeparator)) != std::string_view::npos;) {
        parts.push_back(input.substr(0, end));
        input.remove_prefix(end + kSkinPartSeparator.size());
    }
    parts.push_back(input);
    return parts;
}

inline std::string JoinSkinInput(const std::vector<std::string>& parts) {
    std::string input;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) input += kSkinPartSeparator;
        input += parts[i];
    }
    return input;
}

}  // namespace lapinor::fuzz
