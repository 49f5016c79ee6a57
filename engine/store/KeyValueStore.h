#pragma once
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// Saved data: integers and texts under text keys. A missing int reads 0 (or the given
// default), a missing text reads "". Every write is durable when the call returns.
class KeyValueStore {
public:
    using Value = std::variant<int, std::string>;
    virtual ~KeyValueStore() = default;

    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual std::string GetString(const std::string& key) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Every key with its value, sorted by key (for the state dump).
    virtual std::vector<std::pair<std::string, Value>> All() const = 0;

    // Writes between Begin and Commit land together or not at all, also when the process is
    // killed between them; reads in between see them. Use StoreTransaction below rather than
    // these. Begin while one is open does nothing and returns false (no nesting here).
    virtual bool BeginTransaction() = 0;
    virtual void CommitTransaction() = 0;
    virtual void RollbackTransaction() = 0;
    virtual bool InTransaction() const = 0;
};

std::unique_ptr<KeyValueStore> CreateMemoryStore();
// Opens (or creates) the SQLite file. A file that cannot be opened or is corrupt is moved
// aside (name + ".corrupt-<time>") with a warning and a fresh one is started; if even that
// fails, a memory store keeps the game going and the failure is logged.
std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& path);

// The store the game reads and writes (one per run). Store() before any Use() hands out a
// memory store with a warning; Use(nullptr) forgets the current one. References from Store()
// die with the store they came from, so hold on to Prefs, not to the reference.
class Prefs {
public:
    static void Use(std::unique_ptr<KeyValueStore> store);
    static KeyValueStore& Store();
    static int GetInt(const std::string& key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
    static std::string GetString(const std::string& key) { return Store().GetString(key); }
    static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
};

// One change that moves value between saved keys (diamonds for a joker, a reward claimed,
// a round banked): its writes land together or not at all.
//
//     engine::StoreTransaction purchase;
//     engine::Prefs::SetInt("Diamond", diamonds - price);
//     engine::Prefs::SetInt("Bomb", bombs + 1);
//     purchase.Commit();
//
// Leaving the scope without Commit (an early return, an exception) rolls the writes back. One
// made while another is open joins it: its Commit does nothing, and leaving it uncommitted
// makes the outer one roll back instead of committing. The store falls back to memory as it
// does for any failed write; the transaction then goes on, whole, in memory.
class StoreTransaction {
public:
    explicit StoreTransaction(KeyValueStore& store);
    StoreTransaction() : StoreTransaction(Prefs::Store()) {}
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    // False when a joined transaction inside this one was left uncommitted: nothing was written.
    bool Commit();

private:
    KeyValueStore& store_;
    bool outermost_ = false;
    bool done_ = false;
};

// The user's data folder for this game ($XDG_DATA_HOME/lexidrop or ~/.local/share/lexidrop).
std::string DefaultDataDir();

}  // namespace engine
