#pragma once
#include "engine/store/KeyValueStore.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class MemoryStore;

// Saved data in one SQLite file, one row per key. Each write is its own transaction in WAL
// mode with synchronous=FULL: slower than NORMAL, but a write that returned survives the
// process being killed at any moment, and prefs are written a handful of times a round.
class SqliteStore final : public KeyValueStore {
public:
    struct Options {
        // How long a write waits for another process (a second copy of the game) holding the
        // file before this run gives up on the file.
        int busyTimeoutMs = 2000;
    };

    struct OpenResult {
        std::unique_ptr<SqliteStore> store;  // null when the file could not be used
        std::string error;                   // why not, for the log
        bool fileAtFault = false;            // the file itself is bad (moving it aside may help)
    };

    // Opens without any recovery; OpenSqliteStore decides what to do when this fails.
    static OpenResult TryOpen(const std::string& path, const Options& options);

    // Every key of the file, read without writing a byte to it or beside it (no -wal, no
    // -shm), for a save in a folder this run may not write to. Nothing, with `error` set,
    // when the file cannot be read or fails its check.
    static std::optional<std::vector<std::pair<std::string, Value>>> ReadOnlySnapshot(const std::string& path,
                                                                                      std::string& error);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key) const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    std::vector<std::pair<std::string, Value>> All() const override;
    // BEGIN IMMEDIATE ... COMMIT: the write lock is taken at the start, so a transaction that
    // began cannot fail later for want of it.
    bool BeginTransaction() override;
    void CommitTransaction() override;
    void RollbackTransaction() override;
    bool InTransaction() const override { return inTransaction_; }

    // False once a failed read or write moved this run over to memory.
    bool Persistent() const { return memory_ == nullptr; }
    const std::string& Path() const { return path_; }

private:
    SqliteStore(std::string path, sqlite3* db);
    bool Prepare(std::string& error);
    void Close() const;

    // Null on a missing key; sets failed when SQLite could not answer.
    std::optional<Value> Lookup(const std::string& key, bool& failed) const;
    bool Write(const std::string& key, const Value& value);
    bool ReadAll(std::vector<std::pair<std::string, Value>>& out) const;
    // Keeps the game consistent for the rest of the run after the file failed under it.
    void FallBackToMemory(const std::string& what) const;

    std::string path_;
    // Reads may discover that the file went bad and switch the store over, hence mutable.
    mutable sqlite3* db_ = nullptr;
    mutable sqlite3_stmt* get_ = nullptr;
    mutable sqlite3_stmt* set_ = nullptr;
    mutable sqlite3_stmt* delete_ = nullptr;
    mutable sqlite3_stmt* all_ = nullptr;
    mutable std::unique_ptr<MemoryStore> memory_;
    bool inTransaction_ = false;
    // The open transaction's writes (nothing: a delete), so that a fall-back to memory in
    // its middle can go on with them on top of what the file had committed.
    mutable std::vector<std::pair<std::string, std::optional<Value>>> journal_;
};

// OpenSqliteStore with a chosen lock wait (tests use a short one).
std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& path, const SqliteStore::Options& options);

}  // namespace engine
