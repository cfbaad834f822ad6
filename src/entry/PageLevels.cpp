#include "entry/PageLevels.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/LevelSet.h"
#include "data/LevelTools.h"

namespace lapinor {
namespace {

// What the page may ask, as web/lapinor.js numbers it.
enum class Request : int { none = 0, list = 1, add = 2, remove = 3 };

// clang-format off
// The oldest request the page queued: its kind, the level number for a removal, and for an add
// the pictures the page wrote into its file system, a line each.
EM_JS(int, lapinor_take_level_request, (int* number, char** pictures), {
    const request = Module.lapinorPage.levelRequests[0];
    if (!request || request.taken) return 0;
    request.taken = true;
    HEAP32[number >> 2] = request.number || 0;
    const text = (request.pictures || []).join('\n');
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    HEAPU32[pictures >> 2] = copy;
    return request.kind;
});

EM_JS(void, lapinor_answer_level_request, (int done, const char* text), {
    Module.lapinorPage.levelAnswer(done !== 0, UTF8ToString(text));
});
// clang-format on

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

}  // namespace

bool AnswerLevelRequests(const platform::GameFolders& folders, std::int32_t& levelCount) {
    for (bool answered = false;; answered = true) {
        int number = 0;
        char* pictures = nullptr;
        const auto request = static_cast<Request>(lapinor_take_level_request(&number, &pictures));
        const std::string named = pictures != nullptr ? pictures : "";
        std::free(pictures);
        if (request == Request::none) return answered;
        std::string report;
        std::string error;
        bool done = false;
        if (request == Request::list) {
            done = ListLevels(folders, report, error);
        } else if (request == Request::add) {
            const std::vector<std::string_view> files = Lines(named);
            done = AddLevels(folders, files, report, error);
        } else if (request == Request::remove) {
            done = RemoveLevel(folders, number, report, error);
        } else {
            error = "the page asked for something the game does not do";
        }
        // The next new game draws its level from the new count, as a game started afresh would.
        if (done && request != Request::list) levelCount = ReadLevelCount(folders);
        lapinor_answer_level_request(done ? 1 : 0, (done ? report : error).c_str());
    }
}

}  // namespace lapinor
