#pragma once

#include <string>

// A file made whole or not at all, as both a single file's save (ReplaceFile) and a change of
// several files (FileChanges) make it: its new version is written in full beside it
// ("settings.dat.new"), reaches the disk, and only then takes its name, which a rename does
// atomically. What is the same on every system (the order of the steps, the journal, what goes
// back when a step fails) is shared; these are the few steps each system does its own way
// (platform/posix/, platform/windows/). Only the file layer uses them.

namespace lapinor::platform {

// Where the new version of the file at `path` is written before it takes its name.
std::string FreshName(const std::string& path);

// Writes the whole new version beside `path`, from `bytes` or, without them, a copy of the
// regular file at `from` read a block at a time, and waits until it is on the disk. A new file
// already there is cleared first only with `clearLeftover`; otherwise it belongs to another change
// and the write fails. False with a reason; nothing is then left beside it.
bool WriteFresh(const std::string& path, const std::string* bytes, const std::string* from,
                bool clearLeftover, std::string& error);

// The new version takes the name `path`, replacing what was there, in one step. False with a
// reason; the new file is then still there.
bool TakeName(const std::string& path, std::string& error);

// Removes the file at `path`: true once it is gone, also when it was never there. False with the
// system's reason otherwise.
bool RemoveFile(const std::string& path, std::string& error);

// What is at `path` itself, a link not followed: nothing, a file, or anything else (a folder, a
// link, a device); `unknown` with the system's reason when it cannot say.
enum class Presence { none, file, other, unknown };
Presence PresenceOf(const std::string& path, std::string& error);

// Makes the names taken and removed in `folder` last on the disk, where the system does not do so
// with each rename.
void SyncFolder(const std::string& folder);

}  // namespace lapinor::platform
