#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
namespace {
std::unique_ptr<KeyValueStore>& Current() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}
}  // namespace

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

namespace {
// The game is single-threaded and has one store: a joined transaction only has to tell the
// outermost one whether it was left uncommitted.
int depth = 0;
bool abandoned = false;
}  // namespace

StoreTransaction::StoreTransaction(KeyValueStore& store) : store_(store) {
    if (depth++ == 0) {
        abandoned = false;
        outermost_ = store_.BeginTransaction();
        if (!outermost_) Log::Error("saved data: a transaction was begun on a store that already had one open");
    }
}

bool StoreTransaction::Commit() {
    if (done_) return !abandoned;
    done_ = true;
    if (!outermost_) return true;
    if (abandoned) {
        store_.RollbackTransaction();
        return false;
    }
    store_.CommitTransaction();
    return true;
}

StoreTransaction::~StoreTransaction() {
    if (!done_) {
        if (outermost_)
            store_.RollbackTransaction();
        else
            abandoned = true;
    }
    if (--depth == 0) abandoned = false;
}

}  // namespace engine
