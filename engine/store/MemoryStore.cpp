/*
 * Keeps saved data in a sorted map, where writes take effect at once. A transaction is a full copy
 * of that map, dropped on commit and put back on rollback.
 */
#include "engine/store/MemoryStore.h"

namespace engine {

MemoryStore::MemoryStore(const std::vector<std::pair<std::string, Value>>& entries) {
    // When a key occurs twice, the later entry wins.
    for (const auto& [key, value] : entries) values_.insert_or_assign(key, value);
}

int MemoryStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // A key holding text reads as the default: after SetString("a", "5"), GetInt("a", 1) gives 1.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

void MemoryStore::SetInt(const std::string& key, int value) { values_.insert_or_assign(key, value); }

std::string MemoryStore::GetString(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string{};
}

void MemoryStore::SetString(const std::string& key, const std::string& value) { values_.insert_or_assign(key, value); }

bool MemoryStore::HasKey(const std::string& key) const { return values_.contains(key); }

void MemoryStore::DeleteKey(const std::string& key) { values_.erase(key); }

std::vector<std::pair<std::string, KeyValueStore::Value>> MemoryStore::All() const {
    return {values_.begin(), values_.end()};
}

bool MemoryStore::BeginTransaction() {
    // Copying again here would lose the state the open transaction must return to.
    if (before_) return false;
    before_ = values_;
    return true;
}

void MemoryStore::CommitTransaction() { before_.reset(); }

void MemoryStore::RollbackTransaction() {
    if (!before_) return;
    values_ = std::move(*before_);
    // A moved-from optional still has a value, so without this reset InTransaction would stay
    // true.
    before_.reset();
}

std::unique_ptr<KeyValueStore> CreateMemoryStore() { return std::make_unique<MemoryStore>(); }

}  // namespace engine
