#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
namespace {
std::unique_ptr<KeyValueStore>& Current() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}
} // namespace

// Use(nullptr) forgets the store; the next read or write starts a memory one.
void Prefs::Use(std::unique_ptr<KeyValueStore> store) { Current() = std::move(store); }

KeyValueStore& Prefs::Store() {
    auto& store = Current();
    if (!store) {
        // A scene read saved data before the app chose where it lives. Playing on beats a crash.
        Log::Warning("saved data used before a store was chosen; this run keeps it in memory only");
        store = CreateMemoryStore();
    }
    return *store;
}

} // namespace engine
