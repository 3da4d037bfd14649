#include "engine/store/Store.h"

#include <sqlite3.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SqliteHeap.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

Store* g_newest = nullptr;  // the most recently made store still alive

int64_t systemUtcNow() {
    return static_cast<int64_t>(std::time(nullptr));
}

// SQLite's words for a failure, with the system's when it has them ("disk I/O error (No space
// left on device)").
std::string describe(sqlite3* db, int rc) {
    std::string s = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int sys = db ? sqlite3_system_errno(db) : 0;
    if (sys != 0) s += std::string(" (") + std::strerror(sys) + ")";
    return s;
}

// Only SQLite's own verdict on the bytes makes a file damaged; a disk, a permission or a path
// that fails says nothing about the progress inside.
bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Debug builds: CURBSIDE_KILL_AFTER_WRITES=N kills the process with SIGKILL right after its N-th
// write to the file (each key written and each commit counts one), so a test can stop a game
// between any two writes of one event.
int64_t killAfterWrites() {
#ifdef NDEBUG
    return 0;
#else
    const char* v = std::getenv("CURBSIDE_KILL_AFTER_WRITES");
    return v ? std::max<int64_t>(0, std::atoll(v)) : 0;
#endif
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

void countWrite(int64_t& left) {
    if (left <= 0) return;
    if (--left == 0) ::kill(::getpid(), SIGKILL);
}

}  // namespace

int64_t (*Store::utcNow)() = systemUtcNow;

// Opening, checking and setting aside: everything that runs before a store is handed out.
class StoreOpener {
  public:
    struct Failure {
        std::string why;
        bool damage = false;  // the file's bytes are to blame, not the disk or the folder
    };

    // Reads `file` into `s`. Writable opens keep the connection and prepared statements.
    static bool load(Store& s, const fs::path& file, bool readOnly, Failure& f) {
        SqliteHeap::install();
        sqlite3* db = nullptr;
        int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                    SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
        int rc = sqlite3_open_v2(uri(file, readOnly).c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) return fail(db, rc, f);
        // Closing must never checkpoint into (or delete the log of) a file we may set aside.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db, 2000);

        bool fresh = false;
        if (!check(db, f) || !readRows(db, s.entries_, fresh, f)) {
            sqlite3_close_v2(db);
            return false;
        }
        if (readOnly) {
            sqlite3_close_v2(db);
            return true;
        }
        if (sqlite3_db_readonly(db, "main") == 1) {
            sqlite3_close_v2(db);
            const int err = ::access(file.c_str(), W_OK) == 0 ? 0 : errno;
            f.why = std::string("the file cannot be written") +
                    (err ? std::string(" (") + std::strerror(err) + ")" : std::string());
            return false;
        }
        if (!prepareWrites(db, s, fresh, f)) {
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
        stepFailed(db, rc, f);
        if (db) sqlite3_close_v2(db);
        return false;
    }

    static bool stepFailed(sqlite3* db, int rc, Failure& f) {
        f.why = describe(db, rc);
        f.damage = isDamage(rc);
        return false;
    }

    // A file SQLite reads well but that is not ours, or holds what we never write.
    static bool notOurs(std::string why, Failure& f) {
        f.why = std::move(why);
        f.damage = true;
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
            if (first != "ok") return notOurs(oneLine("integrity check: " + first), f);
        }
        Statement q(db, "SELECT type, name FROM sqlite_schema");
        if (!q.ok()) return stepFailed(db, q.rc(), f);
        int rc;
        while ((rc = sqlite3_step(q.get())) == SQLITE_ROW) {
            std::string name = columnText(q.get(), 1);
            if (name != "kv" && name != "sqlite_autoindex_kv_1")
                return notOurs("it holds a table \"" + name + "\" that is not ours", f);
        }
        if (rc != SQLITE_DONE) return stepFailed(db, rc, f);
        return true;
    }

    // `fresh`: the file holds no table yet (it is new, or was made and never written).
    static bool readRows(sqlite3* db, Store::Map& out, bool& fresh, Failure& f) {
        out.clear();
        fresh = false;
        {
            Statement has(db, "SELECT 1 FROM sqlite_schema WHERE name = 'kv'");
            if (!has.ok()) return stepFailed(db, has.rc(), f);
            int rc = sqlite3_step(has.get());
            if (rc == SQLITE_DONE) {
                fresh = true;
                return true;
            }
            if (rc != SQLITE_ROW) return stepFailed(db, rc, f);
        }
        Statement q(db, "SELECT key, value FROM kv");
        if (!q.ok()) return stepFailed(db, q.rc(), f);
        int rc;
        while ((rc = sqlite3_step(q.get())) == SQLITE_ROW) {
            sqlite3_stmt* s = q.get();
            if (sqlite3_column_type(s, 0) != SQLITE_TEXT)
                return notOurs("a key that is not text", f);
            std::string key = columnText(s, 0);
            Store::Entry e;
            switch (sqlite3_column_type(s, 1)) {
                case SQLITE_INTEGER: {
                    sqlite3_int64 v = sqlite3_column_int64(s, 1);
                    if (v < std::numeric_limits<int32_t>::min() ||
                        v > std::numeric_limits<int32_t>::max())
                        return notOurs("key \"" + key + "\" holds an integer out of range", f);
                    e.number = static_cast<int32_t>(v);
                    break;
                }
                case SQLITE_TEXT:
                    e.text = true;
                    e.str = columnText(s, 1);
                    break;
                default:
                    return notOurs(
                        "key \"" + key + "\" holds a value that is neither integer nor text", f);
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

    static bool prepareWrites(sqlite3* db, Store& s, bool fresh, Failure& f) {
        // A file with nothing in it yet (a first start) is switched to WAL without waiting on
        // the disk: the switch writes the file's first page through a rollback journal, which
        // would sync the journal, the folder, the journal again and the file (some 10 ms of a
        // first start, far more on a busy disk). A killed process loses none of it (the data is
        // in the OS); a power cut before it reaches the disk loses no progress, since there is
        // none yet, and the next start makes the file again. The syncs are back on before the
        // table is made.
        if (fresh && !exec(db, "PRAGMA synchronous=OFF", f)) return false;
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
        // IMMEDIATE: the write lock is taken at the start, so a commit never waits on a reader.
        Statement begin(db, "BEGIN IMMEDIATE", SQLITE_PREPARE_PERSISTENT);
        if (!begin.ok()) return stepFailed(db, begin.rc(), f);
        Statement commit(db, "COMMIT", SQLITE_PREPARE_PERSISTENT);
        if (!commit.ok()) return stepFailed(db, commit.rc(), f);
        Statement rollback(db, "ROLLBACK", SQLITE_PREPARE_PERSISTENT);
        if (!rollback.ok()) return stepFailed(db, rollback.rc(), f);
        s.upsert_ = up.release();
        s.erase_ = del.release();
        s.begin_ = begin.release();
        s.commit_ = commit.release();
        s.rollback_ = rollback.release();
        s.killAfterWrites_ = killAfterWrites();
        s.dirty_.reserve();
        return true;
    }
};

Store::OpenResult Store::open(const fs::path& file) {
    OpenResult r;
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

    // A folder where a file belongs is a mistake to mend by hand, not damage.
    for (std::string_view suffix :
         {std::string_view(), kCompanions[0], kCompanions[1], kCompanions[2]}) {
        const fs::path p = withSuffix(file, suffix);
        if (fs::is_directory(fs::symlink_status(p, ec))) {
            r.error = "cannot open progress " + file.string() + ": " + p.filename().string() +
                      " is a folder, not a file; it was left as it is";
            return r;
        }
    }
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
    if (!existed || !f.damage) {
        r.error = "cannot open progress " + file.string() + ": " + f.why +
                  (existed ? "; it was left as it is" : "");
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
        r.error = "cannot open progress " + file.string() + ": " + f.why;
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
    if (db_ && !dirty_.empty()) writeDirty();  // a last try
    for (sqlite3_stmt* st : {upsert_, erase_, begin_, commit_, rollback_}) sqlite3_finalize(st);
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

void Store::reserveKeys(size_t keys) {
    if (spareKeys_.capacity() < keys) spareKeys_.reserve(keys);
    // A node is made by a map and taken out of it: its key keeps its room when given a name.
    Map made;
    const std::string room(kKeyRoom, ' ');
    while (spareKeys_.size() < keys)
        spareKeys_.push_back(made.extract(made.emplace(room, Entry{}).first));
}

Store::Map::iterator Store::insertKey(std::string_view key) {
    if (spareKeys_.empty()) return entries_.emplace(std::string(key), Entry{}).first;
    Map::node_type node = std::move(spareKeys_.back());
    spareKeys_.pop_back();
    node.key().assign(key);
    node.mapped() = Entry{};
    return entries_.insert(std::move(node)).position;
}

void Store::setInt(std::string_view key, int32_t value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        it = insertKey(key);
    } else if (!it->second.text && it->second.number == value) {
        return;  // unchanged: already in the file, or already waiting to get there
    }
    Entry& e = it->second;
    e.text = false;
    e.number = value;
    e.str.clear();
    changed(key);
}

void Store::setString(std::string_view key, std::string_view value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        it = insertKey(key);
    } else if (it->second.text && it->second.str == value) {
        return;
    }
    Entry& e = it->second;
    e.text = true;
    e.number = 0;
    e.str.assign(value);
    changed(key);
}

void Store::deleteKey(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    // Its node is room for a later new key, while there is a place for it.
    if (spareKeys_.size() < spareKeys_.capacity())
        spareKeys_.push_back(entries_.extract(it));
    else
        entries_.erase(it);
    changed(key);
}

int32_t Store::saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int32_t Store::addInt(std::string_view key, int64_t delta, int32_t fallback) {
    // Both operands fit 64 bits comfortably, so the sum cannot wrap before it is held.
    delta = std::clamp<int64_t>(delta, std::numeric_limits<int32_t>::min() * int64_t{2},
                                std::numeric_limits<int32_t>::max() * int64_t{2});
    const int32_t v = saturate(int64_t{getInt(key, fallback)} + delta);
    setInt(key, v);
    return v;
}

void Store::changed(std::string_view key) {
    if (!db_) return;  // memory only
    dirty_.add(key);
    if (batchDepth_ == 0) commit();
}

bool Store::commit() {
    if (dirty_.empty()) return true;
    if (!db_) {
        dirty_.clear();
        return true;
    }
    return writeDirty();
}

bool Store::retry() {
    return commit();
}

bool Store::step(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
        countWrite(killAfterWrites_);
        return true;
    }
    writeFailed(rc);
    return false;
}

// Every unsaved key as it is now, in one transaction: either all reach the file or none do, and
// a refused one stays unsaved for the next try.
bool Store::writeDirty() {
    int rc = sqlite3_step(begin_);
    sqlite3_reset(begin_);
    if (rc != SQLITE_DONE) {
        writeFailed(rc);
        return false;
    }
    bool ok = true;
    for (const std::string& key : dirty_) {
        auto it = entries_.find(key);
        sqlite3_stmt* st = it == entries_.end() ? erase_ : upsert_;
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it != entries_.end()) {
            const Entry& e = it->second;
            if (e.text)
                sqlite3_bind_text(st, 2, e.str.data(), static_cast<int>(e.str.size()),
                                  SQLITE_STATIC);
            else
                sqlite3_bind_int(st, 2, e.number);
        }
        if (!step(st)) {
            ok = false;
            break;
        }
    }
    if (ok) ok = step(commit_);
    if (!ok) {
        // A refused commit may already have ended the transaction.
        if (!sqlite3_get_autocommit(db_)) {
            sqlite3_step(rollback_);
            sqlite3_reset(rollback_);
        }
        return false;
    }
    dirty_.clear();
    if (!writeError_.empty()) {
        log(LogLevel::Info, "progress is saved to %s again", file_.c_str());
        writeError_.clear();
    }
    return true;
}

void Store::writeFailed(int rc) {
    if (!writeError_.empty()) return;  // said once per spell of failures
    writeError_ = "progress could not be saved to " + file_.string() + ": " + describe(db_, rc) +
                  "; the game keeps trying";
    log(LogLevel::Warning, "%s", writeError_.c_str());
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
