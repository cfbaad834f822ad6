#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/OneBased.h"

namespace lapinor {

struct ScoreRecord {
    std::string name;  // Windows-1251
    std::int32_t percent = 0;
    std::int32_t seconds = 0;

    bool operator==(const ScoreRecord&) const = default;
};

// Rank order: more of the picture uncovered, and with as much, the faster game.
inline bool RanksAbove(const ScoreRecord& a, const ScoreRecord& b) {
    return a.percent > b.percent || (a.percent == b.percent && a.seconds < b.seconds);
}

// The ten best results in rank order; place entryCount + 1 takes a finished game before it is
// ranked.
struct HallOfFame {
    OneBased<ScoreRecord, 11> entries;
    std::int32_t entryCount = 0;
    bool keepFile = false;  // the file is there but could not be read: it is not replaced at exit
    // The entries as the file held them when it was read, so that a save can tell the results
    // this copy of the game made from those another copy saved meanwhile.
    std::vector<ScoreRecord> asRead;
};

}  // namespace lapinor
