/*
 * Keeps a capped history of timed entries, in a SQLite table when that can be opened and in memory
 * otherwise. Appending adds the entry and then drops the oldest ones beyond the limit, with ids
 * rising in order of writing. The SQLite journal carries a memory journal as its reserve: once a
 * failed write or read has created it, calls go there and the database is closed for the rest of
 * the run. Callers use the same interface in both cases and can ask Persistent() which one is in
 * use.
 */
#include "engine/store/Journal.h"

#include <sqlite3.h>

#include <algorithm>
#include <deque>

#include "engine/core/Log.h"

namespace engine {
namespace {

class MemoryJournal final : public Journal {
public:
    // `start` must be ordered oldest first and `nextId` must lie above its ids, because Trim()
    // drops from the front and Append() numbers on from there. With limit 3 and five starting
    // entries, the first two go at once. A limit of 0 counts as 1, so the newest entry stays.
    MemoryJournal(size_t limit, std::vector<Entry> start = {}, int64_t nextId = 1)
        : limit_(std::max<size_t>(limit, 1)), entries_(start.begin(), start.end()), nextId_(nextId) {
        Trim();
    }

    void Append(int64_t timeMs, const std::string& kind, const std::string& data) override {
        entries_.push_back({nextId_++, timeMs, kind, data});
        Trim();
    }
    std::vector<Entry> Entries() const override { return {entries_.begin(), entries_.end()}; }
    size_t Count() const override { return entries_.size(); }
    size_t limit() const override { return limit_; }
    bool Persistent() const override { return false; }

private:
    void Trim() {
        while (entries_.size() > limit_) entries_.pop_front();
    }
    size_t limit_;
    std::deque<Entry> entries_;
    int64_t nextId_;
};

// The table name is pasted into the SQL text, since SQLite cannot bind identifiers as parameters.
// Only letters, digits and underscores pass, 1 to 64 of them; `round-log` is refused for its
// hyphen.
bool PlainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::string Describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text + " (code " + std::to_string(rc) + ")";
}

int Exec(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }

// Resets a statement on every way out, so no read stays open and holds the WAL back.
class InUse {
public:
    explicit InUse(sqlite3_stmt* s) : s_(s) {}
    ~InUse() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    InUse(const InUse&) = delete;
    InUse& operator=(const InUse&) = delete;

private:
    sqlite3_stmt* s_;
};

std::string ColumnText(sqlite3_stmt* s, int column) {
    // sqlite3_column_text comes first: it may convert the value, and sqlite3_column_bytes then
    // gives the length of that text. A NULL column reads as an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(s, column))) : std::string{};
}

class SqliteJournal final : public Journal {
public:
    // At least 1 here too: with 0 the trim statement would delete every row, the one just written
    // included.
    SqliteJournal(std::string path, std::string table, size_t limit)
        : path_(std::move(path)), table_(std::move(table)), limit_(std::max<size_t>(limit, 1)) {}
    ~SqliteJournal() override { Close(); }

    bool Open(std::string& error) {
        int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "cannot open", error);
        sqlite3_extended_result_codes(db_, 1);
        // Waits up to two seconds while another connection holds the lock, before a statement
        // fails as busy.
        sqlite3_busy_timeout(db_, 2000);
        // The saved data's connection set WAL on the file already; NORMAL is enough for a
        // history: a crash of the game loses nothing, only a power cut may lose the last entry.
        if ((rc = Exec(db_, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return Fail(rc, "cannot switch to WAL", error);
        if ((rc = Exec(db_, "PRAGMA synchronous=NORMAL")) != SQLITE_OK)
            return Fail(rc, "cannot set synchronous", error);
        // AUTOINCREMENT: ids of pushed-out entries are never handed out again, so order by id is
        // order of writing for the life of the file.
        const std::string schema = "CREATE TABLE IF NOT EXISTS " + table_ +
                                   " (id INTEGER PRIMARY KEY AUTOINCREMENT, at INTEGER NOT NULL,"
                                   " kind TEXT NOT NULL, data TEXT NOT NULL)";
        if ((rc = Exec(db_, schema)) != SQLITE_OK) return Fail(rc, "cannot create the table", error);
        struct Wanted {
            sqlite3_stmt** statement;
            std::string sql;
        };
        // clang-format off
        const Wanted wanted[] = {
            {&insert_, "INSERT INTO " + table_ + " (at, kind, data) VALUES (?1, ?2, ?3)"},
            {&trim_, "DELETE FROM " + table_ + " WHERE id <= (SELECT MAX(id) FROM " + table_ + ") - ?1"},
            {&all_, "SELECT id, at, kind, data FROM " + table_ + " ORDER BY id"},
            {&count_, "SELECT COUNT(*) FROM " + table_},
        };
        // clang-format on
        for (const Wanted& w : wanted) {
            rc = sqlite3_prepare_v3(db_, w.sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, w.statement, nullptr);
            if (rc != SQLITE_OK) return Fail(rc, "cannot prepare", error);
        }
        // A limit lowered since the last run applies at once.
        if (!Trim()) return Fail(sqlite3_extended_errcode(db_), "cannot trim", error);
        return true;
    }

    void Append(int64_t timeMs, const std::string& kind, const std::string& data) override {
        if (memory_) return memory_->Append(timeMs, kind, data);
        if (Insert(timeMs, kind, data) && Trim()) return;
        FallBack("writing an entry");
        memory_->Append(timeMs, kind, data);
    }

    std::vector<Entry> Entries() const override {
        if (memory_) return memory_->Entries();
        std::vector<Entry> out;
        if (ReadAll(out)) return out;
        FallBack("reading the entries");
        return memory_->Entries();
    }

    size_t Count() const override {
        if (memory_) return memory_->Count();
        InUse use(count_);
        if (sqlite3_step(count_) == SQLITE_ROW) return size_t(sqlite3_column_int64(count_, 0));
        FallBack("counting the entries");
        return memory_->Count();
    }

    size_t limit() const override { return limit_; }
    bool Persistent() const override { return !memory_; }

private:
    bool Fail(int rc, const std::string& what, std::string& error) {
        error = what + ": " + Describe(db_, rc);
        return false;
    }

    // The first failing call skips the rest through rc. Only SQLITE_DONE counts as success, and a
    // bind does not return that, so true means the insert itself ran.
    bool Insert(int64_t timeMs, const std::string& kind, const std::string& data) {
        InUse use(insert_);
        int rc = sqlite3_bind_int64(insert_, 1, timeMs);
        if (rc == SQLITE_OK) rc = sqlite3_bind_text(insert_, 2, kind.data(), int(kind.size()), SQLITE_TRANSIENT);
        if (rc == SQLITE_OK) rc = sqlite3_bind_text(insert_, 3, data.data(), int(data.size()), SQLITE_TRANSIENT);
        if (rc == SQLITE_OK) rc = sqlite3_step(insert_);
        return rc == SQLITE_DONE;
    }

    // Counts back from the highest id: with limit 3 and newest id 10, rows up to 7 go and 8, 9 and
    // 10 stay. In an empty table MAX(id) is NULL, the comparison holds for no row and nothing is
    // deleted.
    bool Trim() {
        InUse use(trim_);
        return sqlite3_bind_int64(trim_, 1, sqlite3_int64(limit_)) == SQLITE_OK && sqlite3_step(trim_) == SQLITE_DONE;
    }

    // On a failure partway the rows read so far stay in `out`; Entries() discards them, while
    // FallBack() takes them over.
    bool ReadAll(std::vector<Entry>& out) const {
        InUse use(all_);
        out.clear();
        int rc;
        while ((rc = sqlite3_step(all_)) == SQLITE_ROW)
            out.push_back({sqlite3_column_int64(all_, 0), sqlite3_column_int64(all_, 1), ColumnText(all_, 2),
                           ColumnText(all_, 3)});
        return rc == SQLITE_DONE;
    }

    // The rest of the run keeps what could still be read, in memory.
    void FallBack(const std::string& what) const {
        // Fetched before ReadAll(), whose own calls on the connection can replace the last error.
        const std::string reason = Describe(db_, sqlite3_extended_errcode(db_));
        std::vector<Entry> kept;
        ReadAll(kept);
        // Numbering goes on from the last kept row: after id 41 the next is 42. With nothing kept
        // it starts at 1 again.
        const int64_t next = kept.empty() ? 1 : kept.back().id + 1;
        Log::Error("journal " + table_ + " in " + path_ + " failed while " + what + ": " + reason +
                   "; the rest of this run keeps it in memory only");
        memory_ = std::make_unique<MemoryJournal>(limit_, std::move(kept), next);
        Close();
    }

    // Statements go first, as sqlite3_close refuses a connection that still has one. Finalizing or
    // closing null does nothing, so this also works after a half-finished Open() or a second time
    // from the destructor.
    void Close() const {
        for (sqlite3_stmt** s : {&insert_, &trim_, &all_, &count_}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        sqlite3_close(db_);
        db_ = nullptr;
    }

    std::string path_, table_;
    size_t limit_;
    mutable sqlite3* db_ = nullptr;
    mutable sqlite3_stmt* insert_ = nullptr;
    mutable sqlite3_stmt* trim_ = nullptr;
    mutable sqlite3_stmt* all_ = nullptr;
    mutable sqlite3_stmt* count_ = nullptr;
    mutable std::unique_ptr<MemoryJournal> memory_;
};

}  // namespace

std::unique_ptr<Journal> CreateMemoryJournal(size_t limit) { return std::make_unique<MemoryJournal>(limit); }

// Does not return null: a refused name or a failed open is logged and gives a memory journal with
// the same limit.
std::unique_ptr<Journal> OpenSqliteJournal(const std::string& path, const std::string& table, size_t limit) {
    if (!PlainName(table)) {
        Log::Error("journal: '" + table + "' is not a plain table name; keeping it in memory only");
        return CreateMemoryJournal(limit);
    }
    auto journal = std::make_unique<SqliteJournal>(path, table, limit);
    std::string error;
    if (journal->Open(error)) return journal;
    Log::Error("journal " + table + " cannot be kept in " + path + " (" + error +
               "); this run keeps it in memory only");
    return CreateMemoryJournal(limit);
}

}  // namespace engine
