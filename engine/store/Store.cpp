#include "engine/store/Store.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

namespace eng {
namespace fs = std::filesystem;

namespace {

Store* g_newest = nullptr;  // the most recently made store still alive

int64_t systemUtcNow() {
    return static_cast<int64_t>(std::time(nullptr));
}

std::string errorText(sqlite3* db, int rc) {
    if (db) return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
}

// SQLite's integrity messages span lines; a notice is one.
std::string oneLine(std::string s) {
    std::string out;
    bool gap = false;
    for (char c : s) {
        if (c == '\n' || c == '\r' || c == '\t') {
            gap = !out.empty();
            continue;
        }
        if (gap) out += "; ";
        gap = false;
        out += c;
    }
    return out;
}

bool pathExists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
    return fs::path(p.string() + std::string(suffix));
}

constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};

// A statement freed on scope exit.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql, unsigned flags = 0) {
        rc_ = sqlite3_prepare_v3(db, sql, -1, flags, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return rc_ == SQLITE_OK && stmt_; }
    int rc() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }
    sqlite3_stmt* release() {
        sqlite3_stmt* s = stmt_;
        stmt_ = nullptr;
        return s;
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

std::string columnText(sqlite3_stmt* s, int col) {
    const unsigned char* t = sqlite3_column_text(s, col);
    return t ? std::string(reinterpret_cast<const char*>(t),
                           static_cast<size_t>(sqlite3_column_bytes(s, col)))
             : std::string();
}

}  // namespace

int64_t (*Store::utcNow)() = systemUtcNow;

// Opening, checking and setting aside: everything that runs before a store is handed out.
class StoreOpener {
  public:
    struct Failure {
        std::string why;
        bool transient = false;  // busy or out of memory: the file is not to blame
    };

    // Reads `file` into `s`. Writable opens keep the connection and prepared statements.
    static bool load(Store& s, const fs::path& file, bool readOnly, Failure& f) {
        sqlite3* db = nullptr;
        int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                    SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
        int rc = sqlite3_open_v2(uri(file, readOnly).c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) return fail(db, rc, f);
        // Closing must never checkpoint into (or delete the log of) a file we may set aside.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db, 2000);

        if (!check(db, f) || !readRows(db, s.entries_, f)) {
            sqlite3_close_v2(db);
            return false;
        }
        if (readOnly) {
            sqlite3_close_v2(db);
            return true;
        }
        if (sqlite3_db_readonly(db, "main") == 1) {
            sqlite3_close_v2(db);
            f.why = "the file cannot be written";
            return false;
        }
        if (!prepareWrites(db, s, f)) {
            sqlite3_close_v2(db);
            return false;
        }
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        s.db_ = db;
        return true;
    }

    // Moves `file` and its companions to "<file>.damaged-<UTC time>"; gives the new name.
    static bool setAside(const fs::path& file, fs::path& keptAs, std::string& why) {
        std::time_t t = static_cast<std::time_t>(Store::utcNow());
        std::tm tm{};
        gmtime_r(&t, &tm);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
        std::string base = file.string() + ".damaged-" + stamp;
        keptAs = base;
        for (int n = 1; taken(keptAs); ++n) keptAs = base + "-" + std::to_string(n);

        std::error_code ec;
        // The logs first: a log left behind would be replayed into the fresh file.
        for (auto suffix : kCompanions) {
            fs::path from = withSuffix(file, suffix);
            if (!pathExists(from)) continue;
            fs::rename(from, withSuffix(keptAs, suffix), ec);
            if (ec) {
                why = "could not move " + from.string() + " aside: " + ec.message();
                return false;
            }
        }
        if (pathExists(file)) {
            fs::rename(file, keptAs, ec);
            if (ec) {
                why = "could not move " + file.string() + " aside: " + ec.message();
                return false;
            }
        }
        return true;
    }

  private:
    // A reader of a file without logs beside it (no game has it open) reads it as immutable, so
    // that it creates no -wal or -shm of its own; with logs it reads them as they are.
    static std::string uri(const fs::path& file, bool readOnly) {
        std::string u = "file:";
        for (unsigned char c : file.string()) {
            if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
                u += static_cast<char>(c);
            } else {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%%%02X", c);
                u += hex;
            }
        }
        if (readOnly && !pathExists(withSuffix(file, "-wal")) &&
            !pathExists(withSuffix(file, "-shm")))
            u += "?immutable=1";
        return u;
    }

    static bool taken(const fs::path& p) {
        if (pathExists(p)) return true;
        for (auto suffix : kCompanions)
            if (pathExists(withSuffix(p, suffix))) return true;
        return false;
    }

    static bool fail(sqlite3* db, int rc, Failure& f) {
        f.why = errorText(db, rc);
        int primary = rc & 0xff;
        f.transient = primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
        if (db) sqlite3_close_v2(db);
        return false;
    }

    static bool stepFailed(sqlite3* db, int rc, Failure& f) {
        f.why = errorText(db, rc);
        int primary = rc & 0xff;
        f.transient = primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
        return false;
    }

    // The file is an intact SQLite database holding nothing but our table.
    static bool check(sqlite3* db, Failure& f) {
        {
            Statement q(db, "PRAGMA quick_check");
            if (!q.ok()) return stepFailed(db, q.rc(), f);
            int rc = sqlite3_step(q.get());
            if (rc != SQLITE_ROW) return stepFailed(db, rc, f);
            std::string first = columnText(q.get(), 0);
            if (first != "ok") {
                f.why = oneLine("integrity check: " + first);
                return false;
            }
        }
        Statement q(db, "SELECT type, name FROM sqlite_schema");
        if (!q.ok()) return stepFailed(db, q.rc(), f);
        int rc;
        while ((rc = sqlite3_step(q.get())) == SQLITE_ROW) {
            std::string name = columnText(q.get(), 1);
            if (name != "kv" && name != "sqlite_autoindex_kv_1") {
                f.why = "it holds a table \"" + name + "\" that is not ours";
                return false;
            }
        }
        if (rc != SQLITE_DONE) return stepFailed(db, rc, f);
        return true;
    }

    static bool readRows(sqlite3* db, Store::Map& out, Failure& f) {
        out.clear();
        {
            Statement has(db, "SELECT 1 FROM sqlite_schema WHERE name = 'kv'");
            if (!has.ok()) return stepFailed(db, has.rc(), f);
            int rc = sqlite3_step(has.get());
            if (rc == SQLITE_DONE) return true;  // a new file
            if (rc != SQLITE_ROW) return stepFailed(db, rc, f);
        }
        Statement q(db, "SELECT key, value FROM kv");
        if (!q.ok()) return stepFailed(db, q.rc(), f);
        int rc;
        while ((rc = sqlite3_step(q.get())) == SQLITE_ROW) {
            sqlite3_stmt* s = q.get();
            if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
                f.why = "a key that is not text";
                return false;
            }
            std::string key = columnText(s, 0);
            Store::Entry e;
            switch (sqlite3_column_type(s, 1)) {
                case SQLITE_INTEGER: {
                    sqlite3_int64 v = sqlite3_column_int64(s, 1);
                    if (v < std::numeric_limits<int32_t>::min() ||
                        v > std::numeric_limits<int32_t>::max()) {
                        f.why = "key \"" + key + "\" holds an integer out of range";
                        return false;
                    }
                    e.number = static_cast<int32_t>(v);
                    break;
                }
                case SQLITE_TEXT:
                    e.text = true;
                    e.str = columnText(s, 1);
                    break;
                default:
                    f.why = "key \"" + key + "\" holds a value that is neither integer nor text";
                    return false;
            }
            out.insert_or_assign(std::move(key), std::move(e));
        }
        if (rc != SQLITE_DONE) return stepFailed(db, rc, f);
        return true;
    }

    static bool exec(sqlite3* db, const char* sql, Failure& f) {
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        return rc == SQLITE_OK || stepFailed(db, rc, f);
    }

    static bool prepareWrites(sqlite3* db, Store& s, Failure& f) {
        // WAL with synchronous=NORMAL: a commit is a single append to the log, durable as soon
        // as it returns against a killed process (the data is in the OS), without an fsync per
        // write. Only a power cut may lose the last writes, and never leaves a broken file.
        std::string mode;
        {
            Statement q(db, "PRAGMA journal_mode=WAL");
            if (!q.ok()) return stepFailed(db, q.rc(), f);
            int rc = sqlite3_step(q.get());
            if (rc != SQLITE_ROW) return stepFailed(db, rc, f);
            mode = columnText(q.get(), 0);
        }
        // Without WAL (file systems with no shared memory) every commit must reach the disk.
        if (!exec(db, mode == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", f))
            return false;
        if (!exec(db,
                  "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
                  "WITHOUT ROWID",
                  f))
            return false;
        Statement up(db,
                     "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                     SQLITE_PREPARE_PERSISTENT);
        if (!up.ok()) return stepFailed(db, up.rc(), f);
        Statement del(db, "DELETE FROM kv WHERE key = ?1", SQLITE_PREPARE_PERSISTENT);
        if (!del.ok()) return stepFailed(db, del.rc(), f);
        s.upsert_ = up.release();
        s.erase_ = del.release();
        return true;
    }
};

Store::OpenResult Store::open(const fs::path& file) {
    OpenResult r;
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

    bool existed = pathExists(file);
    for (auto suffix : kCompanions) existed = existed || pathExists(withSuffix(file, suffix));

    std::unique_ptr<Store> s(new Store);
    s->file_ = file;
    StoreOpener::Failure f;
    if (StoreOpener::load(*s, file, false, f)) {
        r.status = Status::Opened;
        r.store = std::move(s);
        return r;
    }
    if (!existed || f.transient) {
        r.error = "cannot open " + file.string() + ": " + f.why;
        return r;
    }

    fs::path keptAs;
    std::string why;
    if (!StoreOpener::setAside(file, keptAs, why)) {
        r.error = "progress in " + file.string() + " could not be read (" + f.why + ") and " + why;
        return r;
    }
    std::string damage = f.why;
    s.reset(new Store);
    s->file_ = file;
    if (!StoreOpener::load(*s, file, false, f)) {
        r.error = "cannot open " + file.string() + ": " + f.why;
        return r;
    }
    r.status = Status::Recovered;
    r.notice = "progress in " + file.string() + " could not be read (" + damage +
               "); it was kept as " + keptAs.filename().string() + " and progress starts afresh";
    s->notice_ = r.notice;
    r.store = std::move(s);
    return r;
}

Store::OpenResult Store::openReadOnly(const fs::path& file) {
    OpenResult r;
    std::unique_ptr<Store> s(new Store);
    if (pathExists(file)) {
        StoreOpener::Failure f;
        if (!StoreOpener::load(*s, file, true, f)) {
            r.error = "cannot read " + file.string() + ": " + f.why;
            return r;
        }
    }
    r.status = Status::Opened;
    r.store = std::move(s);
    return r;
}

std::unique_ptr<Store> Store::inMemory() {
    return std::unique_ptr<Store>(new Store);
}

Store::Store(bool tracked) : tracked_(tracked) {
    if (!tracked_) return;
    previous_ = g_newest;
    if (g_newest) g_newest->next_ = this;
    g_newest = this;
}

Store::~Store() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    if (db_) sqlite3_close_v2(db_);
    if (!tracked_) return;
    if (next_) next_->previous_ = previous_;
    if (previous_) previous_->next_ = next_;
    if (g_newest == this) g_newest = previous_;
}

Store& Store::current() {
    if (g_newest) return *g_newest;
    static std::unique_ptr<Store> fallback(new Store(false));
    return *fallback;
}

bool Store::exists() {
    return g_newest != nullptr;
}

bool Store::hasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

int32_t Store::getInt(std::string_view key, int32_t fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.text) return fallback;
    return it->second.number;
}

std::string Store::getString(std::string_view key, std::string_view fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end() || !it->second.text) return std::string(fallback);
    return it->second.str;
}

void Store::setInt(std::string_view key, int32_t value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        it = entries_.emplace(std::string(key), Entry{}).first;
    } else if (!it->second.text && it->second.number == value && writeError_.empty()) {
        return;  // already on disk
    }
    Entry& e = it->second;
    e.text = false;
    e.number = value;
    e.str.clear();
    persistSet(key, e);
}

void Store::setString(std::string_view key, std::string_view value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        it = entries_.emplace(std::string(key), Entry{}).first;
    } else if (it->second.text && it->second.str == value && writeError_.empty()) {
        return;
    }
    Entry& e = it->second;
    e.text = true;
    e.number = 0;
    e.str.assign(value);
    persistSet(key, e);
}

void Store::deleteKey(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end() && writeError_.empty()) return;
    if (it != entries_.end()) entries_.erase(it);
    persistDelete(key);
}

void Store::persistSet(std::string_view key, const Entry& e) {
    if (!upsert_) return;
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (e.text)
        sqlite3_bind_text(upsert_, 2, e.str.data(), static_cast<int>(e.str.size()), SQLITE_STATIC);
    else
        sqlite3_bind_int(upsert_, 2, e.number);
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE) writeFailed();
}

void Store::persistDelete(std::string_view key) {
    if (!erase_) return;
    sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(erase_);
    sqlite3_reset(erase_);
    sqlite3_clear_bindings(erase_);
    if (rc != SQLITE_DONE) writeFailed();
}

void Store::writeFailed() {
    if (!writeError_.empty()) return;
    writeError_ = std::string("progress could not be saved to ") + file_.string() + ": " +
                  sqlite3_errmsg(db_);
    std::fprintf(stderr, "curbside: %s\n", writeError_.c_str());
}

std::string Store::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, e] : entries_) {
        if (e.text)
            j[k] = e.str;
        else
            j[k] = e.number;
    }
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace eng
