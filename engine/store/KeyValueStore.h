#pragma once
#include <functional>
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

    // Runs `changes` (writes of this store) as one transaction: whatever kills the process,
    // the file afterwards holds all of them or none, so a purchase never takes the diamonds
    // without giving the joker. Reads inside see the writes made so far. A Transact inside
    // another joins the outer one. A store that keeps nothing on disk just runs them.
    virtual void Transact(const std::function<void()>& changes) { changes(); }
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
    static void Transact(const std::function<void()>& changes) { Store().Transact(changes); }
};

// The user's data folder for this game ($XDG_DATA_HOME/lexidrop or ~/.local/share/lexidrop).
std::string DefaultDataDir();

} // namespace engine
