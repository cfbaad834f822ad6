#pragma once

namespace lapinor::platform {

// Puts the music tracks the site serves beside the game's package among the game's files, once
// the browser has them: each an empty file at its place in the content folder that stands for
// the browser's copy (see StreamMusic). A track the site could not give stays missing. Waits for
// the tracks the page asked for when it started.
void PlaceSiteTracks();

}  // namespace lapinor::platform
