#include "platform/web/PackedFiles.h"

#include <emscripten.h>

#include "platform/Files.h"
#include "platform/web/WebFolders.h"

namespace lapinor::platform {
namespace {

// A content file of at least this many bytes is held by the browser between reads: each skin
// tile or text file is smaller, each level picture and sound larger.
constexpr int kHeldFileBytes = 8 << 10;

// clang-format off
EM_JS(void, lapinor_let_packed_download_go, (const char* content, const char* atlas, int heldBytes), {
    const held = [];
    const own = path => {
        const node = FS.lookupPath(path).node;
        if (FS.isDir(node.mode)) {
            for (const name of FS.readdir(path)) {
                if (name !== '.' && name !== '..') own(path + '/' + name);
            }
        } else if (node.contents instanceof Uint8Array && node.usedBytes >= heldBytes) {
            held.push(node);
        } else if (node.contents instanceof Uint8Array && node.contents.buffer.byteLength !== node.usedBytes) {
            node.contents = node.contents.slice(0, node.usedBytes);
        }
    };
    try {
        own(UTF8ToString(content));
        FS.unlink(UTF8ToString(atlas));
    } catch (e) {
        // A file system other than the one packed (nothing to let go) is left as it is.
        return;
    }
    if (held.length === 0 || typeof Blob !== 'function') {
        for (const node of held) node.contents = node.contents.slice(0, node.usedBytes);
        return;
    }
    const blob = new Blob(held.map(node => node.contents.subarray(0, node.usedBytes)));
    let at = 0;
    for (const node of held) {
        node.lapinorHeld = {blob: blob, at: at};
        at += node.usedBytes;
        node.contents = null;
        // A read that did not go through the game's opening of files finds no bytes: it fails
        // as a read from a broken disk would, rather than break the page's file system.
        const stream = node.stream_ops;
        node.stream_ops = Object.assign({}, stream, {
            read(open, ...rest) {
                if (!open.node.contents) throw new FS.ErrnoError(29);  // EIO
                return stream.read(open, ...rest);
            },
        });
    }
    // The bytes go again once nothing has the file open.
    const close = FS.close;
    FS.close = stream => {
        const node = stream.node;
        close(stream);
        if (node && node.lapinorHeld && !FS.streams.some(open => open && open.node === node)) {
            node.contents = null;
        }
    };
});

EM_JS(int, lapinor_held_without_bytes, (int descriptor), {
    const stream = FS.getStream(descriptor);
    return stream && stream.node.lapinorHeld && !stream.node.contents ? 1 : 0;
});

EM_ASYNC_JS(int, lapinor_bring_held_bytes, (int descriptor), {
    const stream = FS.getStream(descriptor);
    const node = stream ? stream.node : null;
    if (!node || !node.lapinorHeld) return 0;
    if (node.contents) return 1;
    try {
        const {blob, at} = node.lapinorHeld;
        const bytes = new Uint8Array(await blob.slice(at, at + node.usedBytes).arrayBuffer());
        if (bytes.length !== node.usedBytes) return 0;
        // Another opening of the file may have brought them meanwhile.
        if (!node.contents) node.contents = bytes;
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// The bytes of the file open as `descriptor`, brought back (waited for) when the browser holds
// them: false when it could not give them.
bool BringHeldBytes(int descriptor) {
    if (lapinor_held_without_bytes(descriptor) == 0) return true;
    return lapinor_bring_held_bytes(descriptor) != 0;
}

}  // namespace

void LetPackedDownloadGo() {
    lapinor_let_packed_download_go(kContentFolder, kGlyphAtlasPath, kHeldFileBytes);
    SetBringFileBytes(&BringHeldBytes);
}

}  // namespace lapinor::platform
