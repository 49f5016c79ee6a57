#include "engine/store/SqliteStore.h"

#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"

#include <sqlite3.h>

#include <cctype>
#include <climits>

namespace engine {
namespace {

// No declared type on value: a column typed ANY or NUMERIC would turn the text "0" (the
// "npa" flag) into the integer 0. With none, SQLite keeps what was bound.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
    ") WITHOUT ROWID";

// Being busy or out of memory or disk says nothing about the file, so such a file is kept.
bool FileAtFault(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT: return false;
        default: return true;
    }
}

std::string Describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text + " (code " + std::to_string(rc) + ")";
}

// A statement left mid-step keeps a read transaction open, which in WAL mode stops every
// checkpoint and lets the -wal file grow for the whole run; reset on every way out.
class InUse {
public:
    explicit InUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~InUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    InUse(const InUse&) = delete;
    InUse& operator=(const InUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // Length given, so a text holding a NUL byte comes back whole.
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// The value in column `column`, or nothing for a row this game did not write.
std::optional<KeyValueStore::Value> ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 wide = sqlite3_column_int64(statement, column);
            if (wide < INT_MIN || wide > INT_MAX) return std::nullopt;
            return KeyValueStore::Value{static_cast<int>(wide)};
        }
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            int bytes = sqlite3_column_bytes(statement, column);
            return KeyValueStore::Value{text ? std::string(text, static_cast<size_t>(bytes)) : std::string{}};
        }
        default: return std::nullopt;
    }
}

// Runs a statement to the end; the first column of its first row lands in firstRow.
int Run(sqlite3* db, const char* sql, std::string* firstRow = nullptr, int* rows = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    int count = 0;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (count == 0 && firstRow) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            *firstRow = text ? text : "";
        }
        ++count;
    }
    if (rows) *rows = count;
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A file name as an SQLite URI, so that query options can follow it.
std::string FileUri(const std::string& path) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

// The checks TryOpen makes before it trusts a file, on a connection that may only read.
// The full integrity check, not the quick one: the store fuzzer found saves whose keys are
// out of order, which the quick check passes and on which every later write of a key is
// silently lost. A save is a few pages, so the full check costs next to nothing.
int CheckFile(sqlite3* db, std::string& error, bool& hasTable) {
    std::string verdict;
    int rows = 0;
    int rc = Run(db, "PRAGMA integrity_check", &verdict, &rows);
    if (rc != SQLITE_OK) {
        error = "cannot read: " + Describe(db, rc);
        return rc;
    }
    if (rows != 1 || verdict != "ok") {
        error = "damaged: " + verdict;
        return SQLITE_CORRUPT;
    }
    if ((rc = Run(db, "SELECT 1 FROM sqlite_schema WHERE name = 'kv'", nullptr, &rows)) != SQLITE_OK) {
        error = "cannot read the tables: " + Describe(db, rc);
        return rc;
    }
    hasTable = rows > 0;
    if (hasTable && (rc = Run(db, "SELECT key, value FROM kv WHERE 0")) != SQLITE_OK) {
        error = "unexpected table layout: " + Describe(db, rc);
        return rc;
    }
    return SQLITE_OK;
}

}  // namespace

std::optional<std::vector<std::pair<std::string, KeyValueStore::Value>>> SqliteStore::ReadOnlySnapshot(
    const std::string& path, std::string& error) {
    // mode=ro still reads the newest writes from a -wal a killed run left behind, but needs
    // a -shm it may have to create; immutable=1 reads the main file alone and needs nothing.
    for (const char* options : {"?mode=ro", "?mode=ro&immutable=1"}) {
        sqlite3* db = nullptr;
        int rc =
            sqlite3_open_v2((FileUri(path) + options).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) {
            error = "cannot open: " + Describe(db, rc);
            sqlite3_close(db);
            continue;
        }
        sqlite3_extended_result_codes(db, 1);
        bool hasTable = false;
        rc = CheckFile(db, error, hasTable);
        if (rc != SQLITE_OK) {
            sqlite3_close(db);
            if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB) return std::nullopt;
            continue;
        }
        std::vector<std::pair<std::string, Value>> entries;
        sqlite3_stmt* all = nullptr;
        rc = hasTable ? sqlite3_prepare_v2(db, "SELECT key, value FROM kv ORDER BY key", -1, &all, nullptr) : SQLITE_OK;
        if (rc == SQLITE_OK && all) {
            while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
                auto value = ColumnValue(all, 1);
                if (!value) continue;
                const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
                int bytes = sqlite3_column_bytes(all, 0);
                entries.emplace_back(key ? std::string(key, static_cast<size_t>(bytes)) : std::string{},
                                     std::move(*value));
            }
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        if (rc != SQLITE_OK) error = "cannot read the keys: " + Describe(db, rc);
        sqlite3_finalize(all);
        sqlite3_close(db);
        if (rc == SQLITE_OK) return entries;
    }
    return std::nullopt;
}

SqliteStore::OpenResult SqliteStore::TryOpen(const std::string& path, const Options& options) {
    OpenResult result;
    sqlite3* db = nullptr;
    auto fail = [&](int rc, const std::string& what) {
        result.error = what + ": " + Describe(db, rc);
        result.fileAtFault = FileAtFault(rc);
        sqlite3_close(db);
        return std::move(result);
    };

    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot open");
    sqlite3_extended_result_codes(db, 1);
    // Before the first read: a second copy of the game holding the file makes us wait, not fail.
    sqlite3_busy_timeout(db, options.busyTimeoutMs);

    // Everything that can reject the file runs before the first write to it, so a file that
    // gets moved aside is exactly as it was found. Opening reads nothing; this check is the
    // first read, and it walks every page: a good header over damaged pages would otherwise
    // only fail at some later read, in the middle of a round. Someone else's table under our
    // name cannot hold our rows either.
    bool hasTable = false;
    if ((rc = CheckFile(db, result.error, hasTable)) != SQLITE_OK) {
        result.fileAtFault = FileAtFault(rc);
        sqlite3_close(db);
        return result;
    }

    std::string mode;
    if ((rc = Run(db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc, "cannot switch to WAL");
    if (mode != "wal") {
        // Some file systems have no shared memory for WAL; FULL still makes each commit durable.
        Log::Warning("saved data " + path + " runs in journal mode " + mode + " instead of wal");
    }
    if ((rc = Run(db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc, "cannot set synchronous");

    if ((rc = Run(db, kSchema)) != SQLITE_OK) return fail(rc, "cannot create the table");

    std::unique_ptr<SqliteStore> store(new SqliteStore(path, db));
    if (!store->Prepare(result.error)) {
        result.fileAtFault = true;
        return result;  // the destructor closes the file
    }
    result.store = std::move(store);
    return result;
}

SqliteStore::SqliteStore(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {}

SqliteStore::~SqliteStore() { Close(); }

bool SqliteStore::Prepare(std::string& error) {
    struct Wanted {
        sqlite3_stmt** statement;
        const char* sql;
    };
    // clang-format off
    const Wanted wanted[] = {
        {&get_, "SELECT value FROM kv WHERE key = ?1"},
        {&set_, "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&delete_, "DELETE FROM kv WHERE key = ?1"},
        {&all_, "SELECT key, value FROM kv ORDER BY key"},
    };
    // clang-format on
    for (const Wanted& w : wanted) {
        int rc = sqlite3_prepare_v3(db_, w.sql, -1, SQLITE_PREPARE_PERSISTENT, w.statement, nullptr);
        if (rc != SQLITE_OK) {
            error = std::string("cannot prepare: ") + Describe(db_, rc);
            return false;
        }
    }
    return true;
}

void SqliteStore::Close() const {
    for (sqlite3_stmt** statement : {&get_, &set_, &delete_, &all_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    // The last connection to close checkpoints the WAL back into the file and removes it.
    sqlite3_close(db_);
    db_ = nullptr;
}

std::optional<KeyValueStore::Value> SqliteStore::Lookup(const std::string& key, bool& failed) const {
    InUse use(get_);
    failed = false;
    if (BindText(get_, 1, key) != SQLITE_OK) {
        failed = true;
        return std::nullopt;
    }
    int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) return ColumnValue(get_, 0);
    failed = rc != SQLITE_DONE;
    return std::nullopt;
}

bool SqliteStore::Write(const std::string& key, const Value& value) {
    InUse use(set_);
    int rc = BindText(set_, 1, key);
    if (rc == SQLITE_OK) {
        if (const int* number = std::get_if<int>(&value))
            rc = sqlite3_bind_int(set_, 2, *number);
        else
            rc = BindText(set_, 2, std::get<std::string>(value));
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(set_);
    return rc == SQLITE_DONE;
}

bool SqliteStore::ReadAll(std::vector<std::pair<std::string, Value>>& out) const {
    InUse use(all_);
    out.clear();
    int rc;
    while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
        auto value = ColumnValue(all_, 1);
        if (!value) continue;
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all_, 0));
        int bytes = sqlite3_column_bytes(all_, 0);
        out.emplace_back(key ? std::string(key, static_cast<size_t>(bytes)) : std::string{}, std::move(*value));
    }
    return rc == SQLITE_DONE;
}

void SqliteStore::FallBackToMemory(const std::string& what) const {
    std::string reason = Describe(db_, sqlite3_extended_errcode(db_));
    // Mid-transaction the file holds writes that are not committed (unless SQLite already
    // rolled them back on the error): memory starts from what was committed, and the
    // transaction goes on there with its writes so far.
    if (inTransaction_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    std::vector<std::pair<std::string, Value>> entries;
    bool kept = ReadAll(entries);
    Log::Error("saved data " + path_ + " failed while " + what + ": " + reason +
               "; the rest of this run is kept in memory only" +
               (kept ? "" : ", and the saved values could not be read back"));
    memory_ = std::make_unique<MemoryStore>(entries);
    if (inTransaction_) {
        memory_->BeginTransaction();
        for (const auto& [key, value] : journal_) {
            if (!value)
                memory_->DeleteKey(key);
            else if (const int* number = std::get_if<int>(&*value))
                memory_->SetInt(key, *number);
            else
                memory_->SetString(key, std::get<std::string>(*value));
        }
    }
    journal_.clear();
    Close();
}

bool SqliteStore::BeginTransaction() {
    if (inTransaction_) return false;
    inTransaction_ = true;
    journal_.clear();
    if (memory_) return memory_->BeginTransaction();
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        FallBackToMemory("starting a transaction");
    return true;
}

void SqliteStore::CommitTransaction() {
    if (!inTransaction_) return;
    if (!memory_ && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        FallBackToMemory("committing a transaction");
    if (memory_) memory_->CommitTransaction();
    inTransaction_ = false;
    journal_.clear();
}

void SqliteStore::RollbackTransaction() {
    if (!inTransaction_) return;
    journal_.clear();  // a fall-back from here must not replay what is being undone
    if (!memory_ && !sqlite3_get_autocommit(db_) &&
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK)
        FallBackToMemory("rolling back a transaction");
    if (memory_) memory_->RollbackTransaction();
    inTransaction_ = false;
}

int SqliteStore::GetInt(const std::string& key, int defaultValue) const {
    if (memory_) return memory_->GetInt(key, defaultValue);
    bool failed = false;
    auto value = Lookup(key, failed);
    if (failed) {
        FallBackToMemory("reading " + key);
        return memory_->GetInt(key, defaultValue);
    }
    const int* number = value ? std::get_if<int>(&*value) : nullptr;
    return number ? *number : defaultValue;
}

std::string SqliteStore::GetString(const std::string& key) const {
    if (memory_) return memory_->GetString(key);
    bool failed = false;
    auto value = Lookup(key, failed);
    if (failed) {
        FallBackToMemory("reading " + key);
        return memory_->GetString(key);
    }
    const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? *text : std::string{};
}

bool SqliteStore::HasKey(const std::string& key) const {
    if (memory_) return memory_->HasKey(key);
    bool failed = false;
    auto value = Lookup(key, failed);
    if (failed) {
        FallBackToMemory("reading " + key);
        return memory_->HasKey(key);
    }
    return value.has_value();
}

void SqliteStore::SetInt(const std::string& key, int value) {
    if (inTransaction_ && !memory_) journal_.emplace_back(key, Value{value});
    if (!memory_ && Write(key, value)) return;
    if (!memory_) FallBackToMemory("writing " + key);
    memory_->SetInt(key, value);
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
    if (inTransaction_ && !memory_) journal_.emplace_back(key, Value{value});
    if (!memory_ && Write(key, value)) return;
    if (!memory_) FallBackToMemory("writing " + key);
    memory_->SetString(key, value);
}

void SqliteStore::DeleteKey(const std::string& key) {
    if (inTransaction_ && !memory_) journal_.emplace_back(key, std::nullopt);
    if (!memory_) {
        InUse use(delete_);
        if (BindText(delete_, 1, key) == SQLITE_OK && sqlite3_step(delete_) == SQLITE_DONE) return;
    }
    if (!memory_) FallBackToMemory("deleting " + key);
    memory_->DeleteKey(key);
}

std::vector<std::pair<std::string, KeyValueStore::Value>> SqliteStore::All() const {
    if (memory_) return memory_->All();
    std::vector<std::pair<std::string, Value>> entries;
    if (ReadAll(entries)) return entries;
    FallBackToMemory("listing every key");
    return memory_->All();
}

}  // namespace engine
