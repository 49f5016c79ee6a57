// The store's reading of a saved file: whatever bytes sit at the save's path when the game
// starts (a crash's leftovers, a file from another program, a copy from an older game) are
// opened, checked, listed and written to, as a start-up does. A bad file must be moved aside
// or read as it is, never crash, and the store must keep working afterwards.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/store/SqliteStore.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {
const std::string& Folder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexidrop-fuzz-store-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    namespace fs = std::filesystem;
    const std::string path = Folder() + "/lexidrop.db";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Folder(), ec)) fs::remove_all(entry.path(), ec);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    std::string error;
    (void)engine::SqliteStore::ReadOnlySnapshot(path, error);
    {
        auto store = engine::OpenSqliteStore(path, engine::SqliteStore::Options{50});
        const auto before = store->All();
        for (const auto& [key, value] : before) {
            (void)store->GetInt(key);
            (void)store->GetString(key);
        }
        store->SetInt("Diamond", 1);
        store->SetString("Language", "Tr");
        store->DeleteKey("Bomb");
        if (store->GetInt("Diamond") != 1 || store->GetString("Language") != "Tr" || store->HasKey("Bomb"))
            __builtin_trap();
    }
    // Whatever the first open did to the file, the next start opens cleanly and keeps the writes.
    auto again = engine::OpenSqliteStore(path, engine::SqliteStore::Options{50});
    if (again->GetString("Language") != "Tr") __builtin_trap();
    return 0;
}
