#include "platform/web/PackedFiles.h"

#include <emscripten.h>

#include "platform/web/WebFolders.h"

namespace lapinor::platform {
namespace {

// clang-format off
EM_JS(void, lapinor_let_packed_download_go, (const char* content, const char* atlas), {
    const own = path => {
        const node = FS.lookupPath(path).node;
        if (FS.isDir(node.mode)) {
            for (const name of FS.readdir(path)) {
                if (name !== '.' && name !== '..') own(path + '/' + name);
            }
        } else if (node.contents instanceof Uint8Array && node.contents.buffer.byteLength !== node.usedBytes) {
            node.contents = node.contents.slice(0, node.usedBytes);
        }
    };
    try {
        own(UTF8ToString(content));
        FS.unlink(UTF8ToString(atlas));
    } catch (e) {
        // A file system other than the one packed (nothing to let go) is left as it is.
    }
});
// clang-format on

}  // namespace

void LetPackedDownloadGo() {
    lapinor_let_packed_download_go(kContentFolder, kGlyphAtlasPath);
}

}  // namespace lapinor::platform
