#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An append-only list of small records (a kind and a text of data, stamped with a time), kept
// in order and bounded: once it holds `limit` entries, each new one pushes out the oldest.
// For what the game notes as it goes (a history), as opposed to the saved values of Prefs.
class Journal {
public:
    struct Entry {
        int64_t id = 0;      // grows with every entry, never reused
        int64_t timeMs = 0;  // when it happened, in the caller's clock (the game: wall time)
        std::string kind;
        std::string data;
    };
    virtual ~Journal() = default;

    virtual void Append(int64_t timeMs, const std::string& kind, const std::string& data) = 0;
    // Every entry kept, oldest first.
    virtual std::vector<Entry> Entries() const = 0;
    virtual size_t Count() const = 0;
    virtual size_t limit() const = 0;
    // False once a failure moved this run over to memory (or when it never had a file).
    virtual bool Persistent() const = 0;
};

std::unique_ptr<Journal> CreateMemoryJournal(size_t limit);

// A table of its own (`table`: letters, digits and '_') in the SQLite file at `path`, which
// may be the saved data's own file: one file holds all a player's data, and the key-value rows
// stay untouched. A file that cannot be used gives a memory journal and one logged error;
// nothing is moved aside here (the saved data's store decides about a bad file).
std::unique_ptr<Journal> OpenSqliteJournal(const std::string& path, const std::string& table, size_t limit);

}  // namespace engine
