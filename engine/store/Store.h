#pragma once
// The persistent key-value store: string keys, integer and text values. Reads come from an
// in-memory copy loaded at open; every write goes through at once as its own committed SQLite
// transaction, so a write that returned survives the process being killed. Writes that belong
// to one game event go inside a Batch and reach the file together or not at all.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/UnsavedKeys.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class Store {
  public:
    struct Entry {
        bool text = false;
        int32_t number = 0;
        std::string str;
    };
    using Map = std::map<std::string, Entry, std::less<>>;

    enum class Status {
        Opened,     // the file was read (or created) as it is
        Recovered,  // the file was damaged: kept beside it, a fresh store started
        Failed,     // nothing usable: see error; the file was left as it is
    };
    struct OpenResult {
        Status status = Status::Failed;
        std::unique_ptr<Store> store;
        std::string notice;  // Recovered: one line saying what happened to the old file
        std::string error;   // Failed: why, in one line
    };

    // Opens `file` (creating it and its folder). A file that SQLite finds is not a database or
    // is corrupt, or that holds something other than our table, is set aside as
    // "<file>.damaged-<UTC time>" (with its -wal and -shm) and a fresh one starts. Anything
    // else that stops the open (a full disk, an I/O error, no permission, a folder in the
    // file's place) fails and leaves every file where it is: the progress in it is intact.
    static OpenResult open(const std::filesystem::path& file);
    // Reads `file` without writing anything or setting anything aside; a missing file reads as
    // empty. The store it gives keeps every write in memory only.
    static OpenResult openReadOnly(const std::filesystem::path& file);
    // A store that keeps its values in memory only (tests, tools).
    static std::unique_ptr<Store> inMemory();

    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // The store game code talks to: the most recently made one still alive, else a process-wide
    // in-memory store, so code that runs without an opened store still reads its defaults.
    static Store& current();
    static bool exists();

    bool hasKey(std::string_view key) const;
    // An absent key, or one that holds text, reads as `fallback`.
    int32_t getInt(std::string_view key, int32_t fallback = 0) const;
    // An absent key, or one that holds an integer, reads as `fallback`.
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    void setInt(std::string_view key, int32_t value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    // Adds `delta` to an integer key (absent reads as `fallback`), stopping at the int32 limits
    // instead of wrapping; stores and returns the result.
    int32_t addInt(std::string_view key, int64_t delta, int32_t fallback = 0);
    // `v` held to the int32 range.
    static int32_t saturate(int64_t v);

    // Makes room for `keys` keys not in the store yet (of up to kKeyRoom characters), so that
    // writing them for the first time allocates nothing: code that writes keys at moments
    // that must not allocate calls it beforehand. Room used is made again by the next call.
    void reserveKeys(size_t keys);
    static constexpr size_t kKeyRoom = 48;

    // Every write made while a Batch lives reaches the file in one transaction when the
    // outermost Batch ends: a kill before then keeps none of them, after it keeps all. Reads
    // see each write at once, as always. Batches nest; only the outermost one commits.
    //   { eng::Store::Batch pass(eng::store()); ...writes of one game event... }
    class Batch {
      public:
        explicit Batch(Store& s) : store_(s) { ++store_.batchDepth_; }
        ~Batch() {
            if (--store_.batchDepth_ == 0) store_.commit();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        Store& store_;
    };

    // True while every write made so far is in the file. After a refused write (a full disk, a
    // log that cannot be written) the values stay in memory and each later write, and retry(),
    // tries them all again in one transaction.
    bool saved() const { return dirty_.empty(); }
    // Tries the unsaved writes again; true when none are left.
    bool retry();

    const Map& entries() const { return entries_; }
    // Every key with its value as one JSON object, sorted by key.
    std::string toJson() const;

    // The file behind the store; empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }
    // The notice of the open that set a damaged file aside (empty otherwise), for the screen.
    const std::string& notice() const { return notice_; }
    // Why the unsaved writes did not reach the file, in one line (empty while saved()).
    const std::string& writeError() const { return writeError_; }

    // Seconds since 1970 used in the name of a set-aside file; tests pin it.
    static int64_t (*utcNow)();

  private:
    explicit Store(bool tracked = true);
    Map::iterator insertKey(std::string_view key);
    void changed(std::string_view key);
    bool commit();
    bool writeDirty();
    bool step(sqlite3_stmt* s);
    void writeFailed(int rc);

    Map entries_;
    std::vector<Map::node_type> spareKeys_;  // made by reserveKeys, taken by new keys
    UnsavedKeys dirty_;                      // keys whose value is not in the file yet
    int batchDepth_ = 0;
    int64_t killAfterWrites_ = 0;  // debug builds: see killAfterWrites in Store.cpp
    std::filesystem::path file_;
    std::string notice_;
    std::string writeError_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    Store* previous_ = nullptr;
    Store* next_ = nullptr;
    bool tracked_ = true;

    friend class StoreOpener;
};

// Shorthand for game code.
inline Store& store() {
    return Store::current();
}

}  // namespace eng
