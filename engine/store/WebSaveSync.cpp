// Saved data in the browser. The page mounts an IndexedDB-backed folder before the game starts
// (web/pre.js) and points the data folder into it; SQLite works on that folder's copy in
// memory. To make each write last, every file sync SQLite asks for (one per committed write
// under synchronous=FULL, the store's setting) also copies the folder to IndexedDB; the journal,
// at synchronous=NORMAL, goes along with the next copy, as it may lose its last entry anyway. SQLite calls the hook below once,
// when it initialises (the web build compiles SQLite with SQLITE_EXTRA_INIT naming it), and
// the hook puts a thin file system in front of SQLite's own that adds that copy to xSync.
#include <emscripten.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace {

// Copies the folder to IndexedDB; a copy asked for while one runs is made once it is done, so
// the last write always ends up there and copies never overlap.
// Script inside: C++ formatting would break it.
// clang-format off
EM_JS(void, RequestBrowserCopy, (), {
    var save = Module['lexidropSave'];
    if (!save || !save.mounted) return;  // no lasting storage: this run keeps its data in memory
    if (save.busy) {
        save.again = true;
        return;
    }
    save.busy = true;
    var tries = 0;
    var done = function(err) {
        // A copy lists the folder first and reads the files later, so a file SQLite made and
        // removed in between (its journal while the file is set up) fails that copy alone;
        // the next copy sees the folder as it is. Only a copy that keeps failing is a failure.
        if (err && ++tries < 3) {
            FS.syncfs(false, done);
            return;
        }
        tries = 0;
        if (err && !save.failed) {
            save.failed = true;
            var why = (err && err.message) || String(err);
            if (err && err.errno) why += " " + err.errno;
            ccall("lexidrop_save_copy_failed", null, ["string"], [why]);
        }
        if (save.again) {
            save.again = false;
            FS.syncfs(false, done);
        } else {
            save.busy = false;
        }
    };
    FS.syncfs(false, done);
});
// clang-format on

// Why the page could not open its lasting storage at start-up, or "" when it could.
// Script inside: C++ formatting would break it.
// clang-format off
EM_JS(char*, StartupStorageError, (), {
    var save = Module['lexidropSave'];
    var text = !save ? "the page set up no storage" : (save.startError || "");
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs syncingVfs;
sqlite3_io_methods methodsByVersion[3];

// One open file: ours in front, SQLite's own right behind it in the same block (kept on an
// 8-byte boundary, which its 64-bit fields need).
struct alignas(8) SyncingFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<SyncingFile*>(f)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), buf, n, at); }
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    return Real(f)->pMethods->xWrite(Real(f), buf, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) {
    int rc = Real(f)->pMethods->xSync(Real(f), flags);
    if (rc == SQLITE_OK) RequestBrowserCopy();
    return rc;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), at, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); }

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<SyncingFile*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->base.pMethods = nullptr;  // until the real file is open, SQLite must not close ours
    int rc = realVfs->xOpen(realVfs, name, file->real, flags, outFlags);
    if (file->real->pMethods) {
        // Our methods answer to the same version as the real ones, so SQLite expects no more.
        int version = file->real->pMethods->iVersion;
        file->base.pMethods = &methodsByVersion[version < 1 ? 0 : version > 3 ? 2 : version - 1];
    }
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    int rc = realVfs->xDelete(realVfs, name, syncDir);
    if (rc == SQLITE_OK) RequestBrowserCopy();
    return rc;
}

}  // namespace

extern "C" {

// The page's copy to IndexedDB failed (full, or the browser took the storage away): the game
// goes on with what it has in memory, and says so once.
EMSCRIPTEN_KEEPALIVE void lexidrop_save_copy_failed(const char* why) {
    engine::Log::Error(std::string("saved data cannot be kept in this browser's storage (") + why +
                       "); this run keeps it in memory only");
}

// Named by SQLITE_EXTRA_INIT in the web build's SQLite; runs inside sqlite3_initialize.
int lexidrop_sqlite_extra_init(const char*) {
    realVfs = sqlite3_vfs_find(nullptr);
    if (!realVfs) return SQLITE_ERROR;

    char* startError = StartupStorageError();
    std::string why = startError ? startError : "";
    std::free(startError);
    if (!why.empty()) {
        // SQLite still works on the folder in memory: the game plays, and only this run keeps it.
        engine::Log::Error("saved data cannot be kept in this browser (" + why + "); this run keeps it in memory only");
    }

    for (int i = 0; i < 3; ++i) {
        sqlite3_io_methods& m = methodsByVersion[i];
        m = {};
        m.iVersion = i + 1;
        m.xClose = Close;
        m.xRead = Read;
        m.xWrite = Write;
        m.xTruncate = Truncate;
        m.xSync = Sync;
        m.xFileSize = FileSize;
        m.xLock = Lock;
        m.xUnlock = Unlock;
        m.xCheckReservedLock = CheckReservedLock;
        m.xFileControl = FileControl;
        m.xSectorSize = SectorSize;
        m.xDeviceCharacteristics = DeviceCharacteristics;
        if (i >= 1) {
            m.xShmMap = ShmMap;
            m.xShmLock = ShmLock;
            m.xShmBarrier = ShmBarrier;
            m.xShmUnmap = ShmUnmap;
        }
        if (i >= 2) {
            m.xFetch = Fetch;
            m.xUnfetch = Unfetch;
        }
    }
    syncingVfs = *realVfs;
    syncingVfs.zName = "lexidrop-browser";
    syncingVfs.szOsFile = int(sizeof(SyncingFile)) + realVfs->szOsFile;
    syncingVfs.pNext = nullptr;
    syncingVfs.xOpen = Open;
    syncingVfs.xDelete = Delete;
    return sqlite3_vfs_register(&syncingVfs, 1);
}

}  // extern "C"
