#include "platform/web/Storage.h"

#include <emscripten.h>

#include "platform/Files.h"
#include "platform/web/WebFolders.h"

namespace lapinor::platform {
namespace {

// clang-format off
// The player's folder and the browser's storage (IndexedDB) are kept alike file by file, the
// newer copy of each file winning, and a file goes from one side only when it went from the other
// since the two were last alike. Every tab of the game keeps its own folder: copying a whole
// folder over the stored one would throw away what another tab saved meanwhile (its result in the
// hall of fame, a level it added). A tab that saved tells the others, which take the news in.
EM_JS(void, lapinor_start_storage, (const char* where), {
    const storage = {
        folder: UTF8ToString(where), kept: false, said: false, changed: false,
        alike: new Set(), stored: new Map(), queue: Promise.resolve(), saveQueued: false,
        news: globalThis.BroadcastChannel ? new BroadcastChannel('lapinor-player-files') : null,
        unfinished: new Set(),
    };
    Module.lapinorStorage = storage;
    const mount = () => FS.lookupPath(storage.folder).node.mount;
    // The exchanges' transactions, kept until they finish: the browser begins a page's last write
    // only after them, and they wait for the page's own callbacks, which stop once it is gone.
    const begin = (db, mode) => {
        const transaction = db.transaction([IDBFS.DB_STORE_NAME], mode);
        storage.unfinished.add(transaction);
        const finished = () => storage.unfinished.delete(transaction);
        transaction.addEventListener('complete', finished);
        transaction.addEventListener('abort', finished);
        return transaction;
    };
    // When each stored file was written, by its path. Neither side is given when the page being
    // left ended the reading (a transaction ended without an error).
    const remoteSet = callback => IDBFS.getDB(mount().mountpoint, (error, db) => {
        let transaction = null;
        try {
            transaction = begin(db, 'readonly');
        } catch (e) {
            // A database that failed to open may come without its error.
            return callback(error || e);
        }
        const entries = {};
        let answered = false;
        const answer = (error, remote) => {
            if (!answered) callback(error, remote);
            answered = true;
        };
        transaction.onabort = () => answer(transaction.error);
        const request = transaction.objectStore(IDBFS.DB_STORE_NAME).index('timestamp')
                            .openKeyCursor();
        request.onsuccess = () => {
            const cursor = request.result;
            if (!cursor) return answer(null, {type: 'remote', db: db, entries: entries});
            entries[cursor.primaryKey] = {timestamp: cursor.key};
            cursor.continue();
        };
    });
    const bothSides = callback => IDBFS.getLocalSet(mount(), (error, local) => {
        if (error) return callback(error);
        remoteSet((error, remote) => callback(error, local, remote));
    });
    // Takes the newer copies from the stored side into the page (taking in) or the other way.
    // One the page being left ended changes nothing, and its last write sends what it would have.
    storage.exchange = takingIn => new Promise((resolve, reject) => bothSides((error, local, remote) => {
        if (error) return reject(error);
        if (!remote) return resolve(0);
        const from = takingIn ? remote : local;
        const to = takingIn ? local : remote;
        const copy = Object.keys(from.entries).filter(path => {
            const there = to.entries[path];
            return !there || from.entries[path].timestamp.getTime() > there.timestamp.getTime();
        }).sort();
        const drop = Object.keys(to.entries)
                         .filter(path => !from.entries[path] && storage.alike.has(path))
                         .sort().reverse();
        const settled = () => {
            storage.alike = new Set(Object.keys(from.entries));
            // What the stored side holds now, as far as this tab knows: the newer of each.
            storage.stored = new Map();
            for (const side of [to, from]) {
                for (const path of Object.keys(side.entries)) {
                    const time = side.entries[path].timestamp.getTime();
                    if (!(storage.stored.get(path) >= time)) storage.stored.set(path, time);
                }
            }
            for (const path of drop) storage.stored.delete(path);
            if (takingIn && (copy.length || drop.length)) storage.changed = true;
            resolve(copy.length + drop.length);
        };
        if (!copy.length && !drop.length) return settled();
        IDBFS.getDB(mount().mountpoint, (error, db) => {
            if (error) return reject(error);
            const transaction = begin(db, 'readwrite');
            const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
            let failure = null;
            const done = error => { if (error && !failure) failure = error; };
            transaction.oncomplete = () => failure ? reject(failure) : settled();
            transaction.onerror = event => { done(transaction.error); event.preventDefault(); };
            transaction.onabort = () => {
                const why = failure || transaction.error;
                return why ? reject(why) : resolve(0);
            };
            for (const path of copy) {
                if (takingIn) {
                    IDBFS.loadRemoteEntry(store, path, (error, entry) =>
                        error ? done(error) : IDBFS.storeLocalEntry(path, entry, done));
                } else {
                    IDBFS.loadLocalEntry(path, (error, entry) =>
                        error ? done(error) : IDBFS.storeRemoteEntry(store, path, entry, done));
                }
            }
            for (const path of drop) {
                // A folder another tab still keeps files in stays.
                if (takingIn) IDBFS.removeLocalEntry(path, () => {});
                else IDBFS.removeRemoteEntry(store, path, done);
            }
        });
    }));
    // A page being left has no time for the exchange's reads: what the game wrote since the last
    // exchange goes to the stored side at once, in one transaction the browser finishes after the
    // page is gone.
    storage.keepNow = () => {
        const db = IDBFS.dbs[mount().mountpoint];
        if (!storage.kept || !db) return;
        // This tab's unfinished exchanges end here: the browser would begin this write after
        // them, and they cannot finish once the page is gone.
        for (const transaction of storage.unfinished) {
            try { transaction.abort(); } catch (e) {}
        }
        IDBFS.getLocalSet(mount(), (error, local) => {
            if (error) return;
            const written = Object.keys(local.entries).filter(path =>
                !(storage.stored.get(path) >= local.entries[path].timestamp.getTime())).sort();
            if (!written.length) return;
            const transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
            const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
            for (const path of written) {
                IDBFS.loadLocalEntry(path, (error, entry) => {
                    if (!error) IDBFS.storeRemoteEntry(store, path, entry, () => {});
                });
                storage.stored.set(path, local.entries[path].timestamp.getTime());
            }
            // Nothing more comes: the browser need not wait for the page to say so.
            if (transaction.commit) transaction.commit();
            // The other tabs hear of it now, as the page may be gone before it is stored; their
            // next reads of the store come after this write all the same, as the browser runs
            // the transactions on one store in the order they were begun. A tab that saves later
            // then reads this tab's results again and keeps them.
            if (storage.news) storage.news.postMessage('saved');
        });
    };
    storage.cannotSave = () => {
        if (storage.said) return;
        storage.said = true;
        Module.lapinorPage.cannotSave();
    };
    // One exchange at a time, in the order asked.
    storage.inTurn = step => storage.queue = storage.queue.then(step).catch(storage.cannotSave);
    storage.takeIn = () => storage.kept && storage.inTurn(() => storage.exchange(true));
    if (storage.news) storage.news.onmessage = () => storage.takeIn();
    document.addEventListener('visibilitychange', () => {
        if (!document.hidden) storage.takeIn();
    });
});

// Mounts the browser's storage at the player's folder and takes in what earlier visits kept.
// Where the page may not keep anything, the folder stays the page's alone.
EM_ASYNC_JS(int, lapinor_open_storage, (const char* where), {
    const storage = Module.lapinorStorage;
    FS.mkdirTree(storage.folder);
    try {
        if (globalThis.indexedDB) {
            FS.mount(IDBFS, {}, storage.folder);
            // The game makes each file it writes durable (fsync) before it takes its place; here
            // that would copy the whole folder while the game waits, and may come while the game
            // already waits for the browser, which cannot be waited in twice. The files are kept
            // once written whole, file by file, below.
            const mounted = FS.lookupPath(storage.folder).node.mount;
            mounted.type = Object.assign({}, mounted.type, {syncfs: undefined});
            await storage.exchange(true);
            storage.kept = true;
        }
    } catch (e) {
        storage.kept = false;
    }
    storage.changed = false;
    FS.mkdirTree(storage.folder + '/system');
    if (!storage.kept) Module.lapinorPage.cannotSave();
    return storage.kept ? 1 : 0;
});

// Copies what the game wrote to the browser's storage. A save asked for while one waits its turn
// is taken by that one.
EM_JS(void, lapinor_keep_files, (), {
    const storage = Module.lapinorStorage;
    if (!storage || !storage.kept || storage.saveQueued) return;
    storage.saveQueued = true;
    storage.inTurn(async () => {
        storage.saveQueued = false;
        if (await storage.exchange(false) && storage.news) storage.news.postMessage('saved');
    });
});

EM_JS(int, lapinor_files_changed_elsewhere, (), {
    const storage = Module.lapinorStorage;
    const changed = storage && storage.changed;
    if (changed) storage.changed = false;
    return changed ? 1 : 0;
});
// clang-format on

}  // namespace

bool OpenPlayerStorage() {
    lapinor_start_storage(kPlayerFolder);
    return lapinor_open_storage(kPlayerFolder) != 0;
}

bool PlayerFilesChangedElsewhere() {
    return lapinor_files_changed_elsewhere() != 0;
}

void KeepWrittenFiles() {
    lapinor_keep_files();
}

}  // namespace lapinor::platform
