#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {
namespace fs = std::filesystem;

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The damaged file keeps its name plus the time, so a player's progress can still be dug out
// by hand; its -wal goes along under the matching name, since the WAL may hold the newest writes.
std::string MoveAside(const std::string& path, std::string& error) {
    std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = base;
    for (int n = 2; Exists(aside) || Exists(aside + "-wal"); ++n) aside = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        error = "cannot move it aside: " + ec.message();
        return {};
    }
    // A stale WAL next to a fresh file would be replayed into it on the next open.
    for (const char* suffix : {"-wal", "-journal"}) {
        if (!Exists(path + suffix)) continue;
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec) fs::remove(path + suffix, ec);
    }
    fs::remove(path + "-shm", ec);  // rebuilt from the WAL on open; nothing to keep
    return aside;
}

// By the effective ids, as the open itself will be checked.
bool Writable(const std::string& path) { return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

// A save this run cannot write to (a read-only folder or file, a card mounted read-only) is
// still the player's progress: it is read, the game plays on in memory, and the player is
// told once that this run's progress stays behind. Nothing is moved aside or rewritten.
std::unique_ptr<KeyValueStore> OpenReadOnly(const std::string& path, const std::string& folder) {
    const std::string notSaved = "progress made in this run will not be saved";
    if (!Exists(path)) {
        Log::Warning("saved data folder " + folder + " cannot be written; the game starts fresh and " + notSaved);
        return CreateMemoryStore();
    }
    std::string error;
    if (auto entries = SqliteStore::ReadOnlySnapshot(path, error)) {
        Log::Warning("saved data " + path + " cannot be written; the game plays on with what it holds, but " +
                     notSaved);
        return std::make_unique<MemoryStore>(*entries);
    }
    Log::Error("saved data " + path + " cannot be written and cannot be read (" + error +
               "); it is left as it is, the game starts fresh and " + notSaved);
    return CreateMemoryStore();
}

}  // namespace

std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& path, const SqliteStore::Options& options) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    // The -wal and -shm files live beside the save, so its folder must take writes as well.
    const std::string folder = parent.empty() ? "." : parent.string();
    if (!Writable(folder) || (Exists(path) && !Writable(path))) return OpenReadOnly(path, folder);

    auto opened = SqliteStore::TryOpen(path, options);
    if (opened.store) return std::move(opened.store);
    std::string error = opened.error;

    // Only a plain file is moved: a folder or device at that path is not ours to rename.
    if (opened.fileAtFault && fs::is_regular_file(path, ec)) {
        std::string aside = MoveAside(path, error);
        if (!aside.empty()) {
            Log::Warning("saved data " + path + " could not be used (" + error + "); moved it to " + aside +
                         " and started fresh");
            auto fresh = SqliteStore::TryOpen(path, options);
            if (fresh.store) return std::move(fresh.store);
            error = fresh.error;
        }
    }
    Log::Error("saved data cannot be kept at " + path + " (" + error + "); this run keeps it in memory only");
    return CreateMemoryStore();
}

std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& path) { return OpenSqliteStore(path, {}); }

}  // namespace engine
