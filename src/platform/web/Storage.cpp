#include "platform/web/Storage.h"

#include <emscripten.h>

#include "platform/Files.h"
#include "platform/web/WebFolders.h"

namespace lapinor::platform {
namespace {

// clang-format off
// Mounts the browser's storage (IndexedDB) at the player's folder and copies in what earlier
// visits kept. Where the page may not keep anything, the folder stays the page's alone.
EM_ASYNC_JS(int, lapinor_open_storage, (const char* where), {
    const folder = UTF8ToString(where);
    FS.mkdirTree(folder);
    const kept = await new Promise(resolve => {
        try {
            if (!globalThis.indexedDB) return resolve(false);
            FS.mount(IDBFS, {}, folder);
            FS.syncfs(true, error => resolve(!error));
        } catch (e) {
            resolve(false);
        }
    });
    FS.mkdirTree(folder + '/system');
    Module.lapinorStorage = {folder: folder, kept: kept, busy: false, again: false, said: false};
    if (!kept) Module.lapinorPage.cannotSave();
    return kept ? 1 : 0;
});

// Copies the player's folder to the browser's storage. One copy at a time; a save meanwhile is
// taken by one more copy after it.
EM_JS(void, lapinor_keep_files, (), {
    const storage = Module.lapinorStorage;
    if (!storage || !storage.kept) return;
    if (storage.busy) {
        storage.again = true;
        return;
    }
    storage.busy = true;
    FS.syncfs(false, error => {
        storage.busy = false;
        if (error && !storage.said) {
            storage.said = true;
            Module.lapinorPage.cannotSave();
        }
        if (storage.again) {
            storage.again = false;
            _lapinor_keep_written_files();
        }
    });
});
// clang-format on

}  // namespace

bool OpenPlayerStorage() {
    return lapinor_open_storage(kPlayerFolder) != 0;
}

void KeepWrittenFiles() {
    lapinor_keep_files();
}

}  // namespace lapinor::platform

extern "C" EMSCRIPTEN_KEEPALIVE void lapinor_keep_written_files() {
    lapinor::platform::KeepWrittenFiles();
}
