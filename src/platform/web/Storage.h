#pragma once

namespace lapinor::platform {

// The player's folder in the browser's storage: made, and filled with what earlier visits kept,
// before the game reads its files. False where the page may not keep anything (a private window,
// storage refused or full): the folder is then the page's alone, and the game plays on.
bool OpenPlayerStorage();

// Whether another tab of the game changed the player's files since the last ask; they are then
// in the folder already, and what the game keeps read from them (the level count) wants reading
// again.
bool PlayerFilesChangedElsewhere();

// Waits until the storage has answered every update of a shared file the game asked for (see
// UpdateSharedFile): their answers reach into the game, which must not end before them.
void AwaitSharedFileUpdates();

}  // namespace lapinor::platform
