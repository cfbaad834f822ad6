#include "platform/web/Storage.h"

#include <emscripten.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/Files.h"
#include "platform/web/WebFolders.h"

namespace lapinor::platform {
namespace {

// A shared file's update as the game asked for it, held until the storage answers it.
struct SharedFileUpdate {
    std::function<bool()> update;
    std::function<void(bool kept)> kept;
};

// clang-format off
// The player's folder and the browser's storage (IndexedDB) are kept alike file by file, the
// newer copy of each file winning, and a file goes from one side only when it went from the other
// since the two were last alike. Every tab of the game keeps its own folder: copying a whole
// folder over the stored one would throw away what another tab saved meanwhile (its result in the
// hall of fame, a level it added). A tab that saved tells the others, which take the news in.
//
// A file every tab adds to (the hall of fame) never goes over the stored one that way: two tabs
// saving results a moment apart would each copy their own folder's file, and the later copy would
// take the place of the earlier, its result lost while its tab believed it kept. Such a file is
// read from the storage, updated by the game and written back in one transaction, which no other
// tab's can come between; the game hears whether the storage took it once the transaction ends.
EM_JS(void, lapinor_start_storage, (const char* where), {
    const storage = {
        folder: UTF8ToString(where), kept: false, said: false, changed: false,
        alike: new Set(), stored: new Map(), queue: Promise.resolve(), saveQueued: false,
        news: globalThis.BroadcastChannel ? new BroadcastChannel('lapinor-player-files') : null,
        unfinished: new Set(),
        // The files the tabs share, by path: the update in its transaction and the one waiting
        // for its turn; those transactions; and, while the page is being closed, the updates it
        // writes at once (see keepNow).
        shared: new Map(), sharing: new Set(), closing: false, lastWrites: [],
        // The game's updates not yet answered, and who waits for them all to be; whether one
        // runs now.
        unanswered: 0, whenAnswered: [], updating: false,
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
    // A shared file is taken in as any other, but goes to the storage only in its own update.
    storage.exchange = takingIn => new Promise((resolve, reject) => bothSides((error, local, remote) => {
        if (error) return reject(error);
        if (!remote) return resolve(0);
        const from = takingIn ? remote : local;
        const to = takingIn ? local : remote;
        const goes = path => takingIn || !storage.shared.has(path);
        const copy = Object.keys(from.entries).filter(path => {
            const there = to.entries[path];
            return goes(path) &&
                   (!there || from.entries[path].timestamp.getTime() > there.timestamp.getTime());
        }).sort();
        const drop = Object.keys(to.entries)
                         .filter(path => goes(path) && !from.entries[path] && storage.alike.has(path))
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
    // The folder's copy of a file made the stored entry, or gone where the storage holds none;
    // the error, if any. The entry keeps bytes of its own, to be put back again.
    const putLocal = (path, entry) => {
        let failure = null;
        if (entry) {
            const copy = Object.assign({}, entry, {contents: entry.contents && entry.contents.slice()});
            IDBFS.storeLocalEntry(path, copy, error => failure = error);
        } else if (FS.analyzePath(path).exists) {
            IDBFS.removeLocalEntry(path, error => failure = error);
        }
        return failure;
    };
    // The folder's copy of a file as a stored entry, with bytes of its own; null without one.
    const localEntry = path => {
        let found = null;
        IDBFS.loadLocalEntry(path, (error, entry) => {
            if (!error && entry.contents) {
                found = Object.assign({}, entry, {contents: entry.contents.slice()});
            }
        });
        return found;
    };
    // The game's update, run now on the folder's copy: true when it wrote the file. What it
    // writes goes to the storage with the update, not on its own.
    const runUpdate = request => {
        storage.updating = true;
        try {
            return _lapinor_run_shared_update(request) !== 0;
        } finally {
            storage.updating = false;
        }
    };
    // Tells the game whether the storage holds what its update wrote; the update is then done.
    const answer = (request, kept) => {
        try {
            _lapinor_answer_shared_update(request, kept ? 1 : 0);
        } finally {
            if (--storage.unanswered === 0) {
                for (const resolve of storage.whenAnswered.splice(0)) resolve();
            }
        }
    };
    // The stored file put into the folder, the game's update run on it and what it wrote stored,
    // all in one transaction: another tab's update of the file comes wholly before or after.
    const takeTurn = (path, file) => {
        if (file.running || !file.waiting) return;
        const turn = {request: file.waiting, transaction: null, before: null, written: null,
                      ended: false};
        file.waiting = null;
        file.running = turn;
        turn.end = kept => {
            if (turn.ended) return;
            turn.ended = true;
            file.running = null;
            storage.sharing.delete(turn.transaction);
            if (turn.written && kept) {
                if (storage.news) storage.news.postMessage('saved');
            } else if (turn.written) {
                // The folder holds what the storage does again: a later update reads another
                // tab's results there, never this tab's own as if they were kept.
                putLocal(path, turn.before);
            }
            answer(turn.request, kept && turn.written !== null);
            takeTurn(path, file);
        };
        let store = null;
        try {
            turn.transaction = begin(IDBFS.dbs[mount().mountpoint], 'readwrite');
            store = turn.transaction.objectStore(IDBFS.DB_STORE_NAME);
        } catch (e) {
            storage.cannotSave();
            return turn.end(false);
        }
        const transaction = turn.transaction;
        storage.sharing.add(transaction);
        transaction.oncomplete = () => turn.end(true);
        transaction.onabort = () => {
            if (transaction.error) storage.cannotSave();
            turn.end(false);
        };
        const read = store.get(path);
        read.onsuccess = () => {
            if (turn.ended) return;
            turn.before = read.result || null;
            if (putLocal(path, turn.before)) return transaction.abort();
            if (!runUpdate(turn.request)) return;
            turn.written = localEntry(path);
            if (!turn.written) return transaction.abort();
            try {
                store.put(turn.written, path);
            } catch (e) {
                transaction.abort();
            }
        };
    };
    // A page being closed cannot wait for the storage: once it is gone, none of its callbacks
    // runs, the read's no more than the answer's. The update in its transaction ends here, the
    // folder going back to what the storage held, and the game's update runs on the folder's
    // copy, which keepNow writes over the stored one. That copy is what the storage held when
    // this tab last updated the file or took in another tab's news, so a result another tab
    // saved in the moment before this one heard of it may be overwritten; not writing would lose
    // the result of the tab being closed every time.
    const updateAtOnce = (path, file) => {
        const request = file.waiting;
        file.waiting = null;
        const turn = file.running;
        if (turn) {
            let committing = false;
            try {
                turn.transaction.abort();
            } catch (e) {
                // Past its last request the transaction is the storage's to finish.
                committing = true;
            }
            turn.end(committing);
        }
        const before = localEntry(path);
        if (!runUpdate(request)) return answer(request, false);
        storage.lastWrites.push({path, request, before, written: localEntry(path)});
    };
    // The game's update of a shared file, in its turn: one at a time for each file. One asked
    // for while another waits takes its place; the one replaced is answered as never run.
    storage.updateShared = (path, request) => {
        ++storage.unanswered;
        if (!storage.shared.has(path)) storage.shared.set(path, {running: null, waiting: null});
        const file = storage.shared.get(path);
        if (file.waiting) answer(file.waiting, false);
        file.waiting = request;
        if (storage.closing) return updateAtOnce(path, file);
        takeTurn(path, file);
    };
    storage.allAnswered = () => new Promise(resolve => {
        if (storage.unanswered === 0) return resolve();
        storage.whenAnswered.push(resolve);
    });
    // A page being left has no time for the exchange's reads: what the game wrote since the last
    // exchange goes to the stored side at once, in one transaction the browser finishes after the
    // page is gone. A hidden page may show again: its shared files' updates go on in their turn.
    storage.keepNow = closing => {
        const db = IDBFS.dbs[mount().mountpoint];
        if (!storage.kept || !db) return;
        const shared = storage.lastWrites.splice(0);
        // This tab's unfinished exchanges end here: the browser would begin this write after
        // them, and they cannot finish once the page is gone.
        for (const transaction of storage.unfinished) {
            if (closing || !storage.sharing.has(transaction)) {
                try { transaction.abort(); } catch (e) {}
            }
        }
        let written = [];
        IDBFS.getLocalSet(mount(), (error, local) => {
            if (error) return;
            written = Object.keys(local.entries).filter(path => !storage.shared.has(path) &&
                !(storage.stored.get(path) >= local.entries[path].timestamp.getTime())).sort();
            for (const path of written) {
                storage.stored.set(path, local.entries[path].timestamp.getTime());
            }
        });
        if (!written.length && !shared.length) return;
        let transaction = null;
        try {
            transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        } catch (e) {
            for (const write of shared) answer(write.request, false);
            return;
        }
        const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        for (const path of written) {
            IDBFS.loadLocalEntry(path, (error, entry) => {
                if (!error) IDBFS.storeRemoteEntry(store, path, entry, () => {});
            });
        }
        for (const write of shared) {
            try {
                store.put(write.written, write.path);
            } catch (e) {
                transaction.abort();
            }
        }
        // Heard only by a page that stays (one kept for the browser's Back button).
        transaction.addEventListener('complete', () => {
            for (const write of shared) answer(write.request, true);
        });
        transaction.addEventListener('abort', () => {
            for (const write of shared) {
                putLocal(write.path, write.before);
                answer(write.request, false);
            }
        });
        // Nothing more comes: the browser need not wait for the page to say so.
        if (transaction.commit) transaction.commit();
        // The other tabs hear of it now, as the page may be gone before it is stored; their
        // next reads of the store come after this write all the same, as the browser runs the
        // transactions on one store in the order they were begun. A tab that saves later then
        // reads this tab's results again and keeps them.
        if (storage.news) storage.news.postMessage('saved');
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
    if (!storage || !storage.kept || storage.saveQueued || storage.updating) return;
    storage.saveQueued = true;
    storage.inTurn(async () => {
        storage.saveQueued = false;
        if (await storage.exchange(false) && storage.news) storage.news.postMessage('saved');
    });
});

// Hands the game's update of a shared file to the page's storage, which runs and answers it in
// its turn; 0 where the page keeps nothing, and the update is the game's to run at once.
EM_JS(int, lapinor_update_shared_file, (const char* path, void* request), {
    const storage = Module.lapinorStorage;
    if (!storage || !storage.kept) return 0;
    storage.updateShared(UTF8ToString(path), request);
    return 1;
});

EM_ASYNC_JS(void, lapinor_await_shared_files, (), {
    const storage = Module.lapinorStorage;
    if (storage) await storage.allAnswered();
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

// The storage's transaction waits for another tab's by itself: there is no lock to be patient
// with.
void UpdateSharedFile(const std::string& path, std::chrono::milliseconds /*patience*/,
                      std::function<bool()> update, std::function<void(bool kept)> kept) {
    auto request =
        std::make_unique<SharedFileUpdate>(SharedFileUpdate{std::move(update), std::move(kept)});
    if (lapinor_update_shared_file(path.c_str(), request.get()) != 0) {
        request.release();  // the page's storage answers it, and lets it go then
        return;
    }
    // A folder the page keeps nothing of is its alone: what is written there is all there is.
    const bool written = request->update();
    request->kept(written);
}

void AwaitSharedFileUpdates() {
    lapinor_await_shared_files();
}

}  // namespace lapinor::platform

// The page's storage runs the game's update of a shared file in its turn (1 when it wrote the
// file), then tells it whether the storage took what it wrote; the update is then done with.
extern "C" EMSCRIPTEN_KEEPALIVE int lapinor_run_shared_update(void* request) {
    return static_cast<lapinor::platform::SharedFileUpdate*>(request)->update() ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void lapinor_answer_shared_update(void* request, int kept) {
    const std::unique_ptr<lapinor::platform::SharedFileUpdate> answered(
        static_cast<lapinor::platform::SharedFileUpdate*>(request));
    answered->kept(kept != 0);
}
