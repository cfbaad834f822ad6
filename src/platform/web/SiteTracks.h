#pragma once

namespace lapinor::platform {

// Puts the music tracks the site serves beside the game's package among the game's files: each
// an empty file at its place in the content folder that stands for the site's copy (see
// StreamMusic). A track the site does not give stays missing. Waits only for the site's word on
// which it gives, asked for when the page started, not for their bytes.
void PlaceSiteTracks();

}  // namespace lapinor::platform
