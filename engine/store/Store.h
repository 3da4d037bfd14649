#pragma once
// The persistent key-value store: string keys, integer and text values. Reads come from an
// in-memory copy loaded at open; every write goes through at once as its own committed SQLite
// transaction, so a write that returned survives the process being killed.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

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
        Recovered,  // the file was damaged or unreadable: kept beside it, a fresh store started
        Failed,     // nothing usable: see error
    };
    struct OpenResult {
        Status status = Status::Failed;
        std::unique_ptr<Store> store;
        std::string notice;  // Recovered: one line saying what happened to the old file
        std::string error;   // Failed: why
    };

    // Opens `file` (creating it and its folder), or sets a damaged one aside as
    // "<file>.damaged-<UTC time>" (with its -wal and -shm) and starts a fresh one.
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

    const Map& entries() const { return entries_; }
    // Every key with its value as one JSON object, sorted by key.
    std::string toJson() const;

    // The file behind the store; empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }
    // The notice of the open that set a damaged file aside (empty otherwise), for the screen.
    const std::string& notice() const { return notice_; }
    // The first write that did not reach the file (the in-memory value still changed).
    const std::string& writeError() const { return writeError_; }

    // Seconds since 1970 used in the name of a set-aside file; tests pin it.
    static int64_t (*utcNow)();

  private:
    explicit Store(bool tracked = true);
    void persistSet(std::string_view key, const Entry& e);
    void persistDelete(std::string_view key);
    void writeFailed();

    Map entries_;
    std::filesystem::path file_;
    std::string notice_;
    std::string writeError_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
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
