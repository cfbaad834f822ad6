#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/GameFolders.h"

namespace lapinor {

// The most levels the level commands keep: a level's file name has two digits for its number.
constexpr std::int32_t kMostLevels = 99;

// The level pictures kept from the command line. Each command answers with lines for the player
// in `report`, or false and one line in `error`; a command that fails has changed nothing.
//
// The levels are lev01.res up to the number levnum.dat holds. Without a count there (or with one
// that is no number) the pictures numbered on from lev01 are counted instead, so the count the
// commands write matches the pictures that are there. A change is written whole before any of it
// takes effect (see FileChanges), in an order that never lets the count name a missing picture;
// a change cut short is taken to its end by the next command, before anything else (see
// LevelChange.h).
//
// A portable game keeps its levels in its own levels folder. An installed game reads them as it
// plays them, the player's pictures and count in front of its own, and changes only the player's
// levels folder. Its own pictures stay as they are: removing one of them, or one that would move
// one of them to another number, is refused; the levels a player added after them come and go.

// Level commands on one level set run one at a time: each waits this long for another to finish,
// then says the levels are busy. Far longer than any change takes, short enough that a player
// who started two at once sees an answer.
constexpr std::chrono::milliseconds kLevelsPatience{15000};

// Every level in turn: number, file, and the picture's size in pixels and bytes, or what is wrong
// with it; then the files numbered on after the count, which it does not take in.
bool ListLevels(const platform::GameFolders& folders, std::string& report, std::string& error,
                std::chrono::milliseconds patience = kLevelsPatience);

// Makes each picture (see MakeLevelPicture) a new level after the last one, in the order given,
// and raises the count to match. Every picture is checked before anything is written, and a file
// already under one of the new names (put there by hand and not counted) is never written over.
bool AddLevels(const platform::GameFolders& folders, std::span<const std::string_view> pictures,
               std::string& report, std::string& error,
               std::chrono::milliseconds patience = kLevelsPatience);

// Removes level `number`; the ones after it move down a number each, and the count drops by one.
bool RemoveLevel(const platform::GameFolders& folders, std::int32_t number, std::string& report,
                 std::string& error, std::chrono::milliseconds patience = kLevelsPatience);

}  // namespace lapinor
