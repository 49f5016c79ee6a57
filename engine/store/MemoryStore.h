#pragma once
#include "engine/store/KeyValueStore.h"

#include <functional>
#include <map>
#include <optional>

namespace engine {

// Saved data that lives for this run only: tests, and the fallback when no file can be kept.
class MemoryStore final : public KeyValueStore {
public:
    MemoryStore() = default;
    explicit MemoryStore(const std::vector<std::pair<std::string, Value>>& entries);

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key) const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    std::vector<std::pair<std::string, Value>> All() const override;
    bool BeginTransaction() override;
    void CommitTransaction() override;
    void RollbackTransaction() override;
    bool InTransaction() const override { return before_.has_value(); }

private:
    // std::string orders bytewise, the same as SQLite's BINARY collation, so both stores list
    // keys in one order.
    std::map<std::string, Value, std::less<>> values_;
    // The values as the open transaction found them.
    std::optional<std::map<std::string, Value, std::less<>>> before_;
};

}  // namespace engine
