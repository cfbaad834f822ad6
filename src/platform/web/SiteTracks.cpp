/*
 * Waits for the site's answer on each track in turn and gives those present an empty file whose
 * node carries the track, where StreamMusic and ServedBySite find it.
 */
#include "platform/web/SiteTracks.h"

#include <emscripten.h>

#include "platform/web/WebFolders.h"

namespace lapinor::platform {
namespace {

// clang-format off
EM_ASYNC_JS(void, lapinor_place_site_tracks, (const char* folder), {
    const tracks = Module.lapinorSiteTracks;
    if (!tracks) return;
    const content = UTF8ToString(folder);
    for (const track of tracks.values()) {
        if (!(await track.there)) continue;
        const path = content + '/' + track.name;
        try {
            // Writing a file makes no folders, so any within the track's name must exist first.
            FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
            FS.writeFile(path, new Uint8Array(0));
            // The node exists only once the file is written, so the mark comes last.
            FS.lookupPath(path).node.lapinorTrack = track;
        } catch (e) {
            // Left missing, as the site left it.
        }
    }
});
// clang-format on

}  // namespace

void PlaceSiteTracks() {
    lapinor_place_site_tracks(kContentFolder);
}

}  // namespace lapinor::platform
