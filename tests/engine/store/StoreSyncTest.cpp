// What the store asks the disk to sync: neither the file nor a journal while a file is made
// from nothing (a first start does not wait on them), and the log and the file at every close
// after that as before.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/store/Store.h"
#include "tests/engine/store/TempDir.h"

namespace {

using eng::Store;

// The default file system of SQLite, with the syncs it asks of each kind of file counted:
// installed as the default while a test lives.
class SyncCounter {
  public:
    // The default file system is copied whole, so whatever is not replaced here still goes
    // straight to it. Registering with 1 makes the copy the default, and a store that names no
    // file system then opens through it. The counter must therefore exist before the store is
    // opened.
    SyncCounter() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "sync-counter";
        // SQLite allocates this many bytes for each open file, so the size has to cover our header
        // and the real file's own state behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        // xOpen is handed the file system and finds its counter through this pointer. The pointer
        // is to this very object, which is why copying is deleted.
        vfs_.pAppData = this;
        vfs_.xOpen = open;
        sqlite3_vfs_register(&vfs_, 1);
        current_ = this;
    }
    ~SyncCounter() {
        sqlite3_vfs_unregister(&vfs_);
        current_ = nullptr;
    }
    SyncCounter(const SyncCounter&) = delete;
    SyncCounter& operator=(const SyncCounter&) = delete;

    struct Syncs {
        int file = 0, journal = 0, log = 0;
    };
    Syncs syncs;

  private:
    // Our file: the real one lies right after it.
    struct File {
        // Has to stay the first member: SQLite holds a pointer to this part, and the casts to File
        // rely on both having the same address.
        sqlite3_file base;
        sqlite3_file* real;
        // Kept from the open, because xSync's own flags do not tell which kind of file is being
        // synced.
        int flags;
    };
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        auto* self = static_cast<SyncCounter*>(vfs->pAppData);
        auto* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        file->flags = flags;
        // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the
        // real file has methods to close with.
        file->base.pMethods = nullptr;
        const int rc = self->real_->xOpen(self->real_, name, file->real, flags, outFlags);
        // Tests the real file's methods and not rc: a failed open may still leave a file that
        // needs closing.
        if (file->real->pMethods) {
            // The copy keeps the real table's iVersion, by which SQLite knows which later methods
            // exist. All open files share this table and each open fills it again; the forwarding
            // calls look up the real methods from their own file, so they do not depend on who
            // filled it last.
            self->methods_ = *file->real->pMethods;
            self->methods_.xClose = close;
            self->methods_.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
                return real(f)->pMethods->xRead(real(f), p, n, at);
            };
            self->methods_.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
                return real(f)->pMethods->xWrite(real(f), p, n, at);
            };
            self->methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
                return real(f)->pMethods->xTruncate(real(f), size);
            };
            self->methods_.xSync = [](sqlite3_file* f, int flags) {
                const int kind = reinterpret_cast<File*>(f)->flags;
                Syncs& n = current_->syncs;
                // The conditional picks one of the three counters itself, so the increment lands
                // in it. Whatever is neither the main file nor the log counts as a journal.
                // Counting comes before the real sync, so a sync that fails is counted too.
                ++(kind & SQLITE_OPEN_MAIN_DB ? n.file
                   : kind & SQLITE_OPEN_WAL   ? n.log
                                              : n.journal);
                return real(f)->pMethods->xSync(real(f), flags);
            };
            self->methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
                return real(f)->pMethods->xFileSize(real(f), size);
            };
            self->methods_.xLock = [](sqlite3_file* f, int l) {
                return real(f)->pMethods->xLock(real(f), l);
            };
            self->methods_.xUnlock = [](sqlite3_file* f, int l) {
                return real(f)->pMethods->xUnlock(real(f), l);
            };
            self->methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return real(f)->pMethods->xCheckReservedLock(real(f), out);
            };
            self->methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return real(f)->pMethods->xFileControl(real(f), op, arg);
            };
            self->methods_.xSectorSize = [](sqlite3_file* f) {
                return real(f)->pMethods->xSectorSize(real(f));
            };
            self->methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
                return real(f)->pMethods->xDeviceCharacteristics(real(f));
            };
            self->methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend,
                                        void volatile** p) {
                return real(f)->pMethods->xShmMap(real(f), page, size, extend, p);
            };
            self->methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
            };
            self->methods_.xShmBarrier = [](sqlite3_file* f) {
                real(f)->pMethods->xShmBarrier(real(f));
            };
            self->methods_.xShmUnmap = [](sqlite3_file* f, int remove) {
                return real(f)->pMethods->xShmUnmap(real(f), remove);
            };
            self->methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** p) {
                return real(f)->pMethods->xFetch(real(f), at, n, p);
            };
            self->methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
                return real(f)->pMethods->xUnfetch(real(f), at, p);
            };
            file->base.pMethods = &self->methods_;
        }
        return rc;
    }
    static int close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }

    // The file methods receive a file and no file system, so xSync reaches the counts through this
    // static. That allows one live counter at a time.
    static inline SyncCounter* current_ = nullptr;
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
};

TEST(StoreSync, AFileMadeFromNothingSyncsNeitherItselfNorAJournalAndItsClosesSyncAsEver) {
    TempDir dir;
    const auto file = dir / "progress.db";
    // Made before the first open and destroyed after both stores, since their files use its method
    // table until they are closed.
    SyncCounter counter;
    {
        auto r = Store::open(file);
        ASSERT_TRUE(r.store) << r.error;
        EXPECT_EQ(counter.syncs.file, 0);
        EXPECT_EQ(counter.syncs.journal, 0);
        // Drops what the open itself synced, so the checks after the block see just the write and
        // the close.
        counter.syncs = {};
        r.store->setInt("level", 7);
    }  // closing checkpoints the log into the file
    // The log is synced before its pages are copied into the file, and the file after that, so one
    // close shows in both counts. The exact number is SQLite's affair, hence at least one.
    EXPECT_GE(counter.syncs.log, 1);
    EXPECT_GE(counter.syncs.file, 1);

    // A file with progress in it is opened, written and closed as before.
    counter.syncs = {};
    auto again = Store::open(file);
    ASSERT_TRUE(again.store) << again.error;
    EXPECT_EQ(again.store->getInt("level", 0), 7);
    again.store->setInt("level", 8);
    // Closes the store here and not at the end of the test, so that its syncs are counted before
    // the checks below.
    again.store.reset();
    EXPECT_GE(counter.syncs.log, 1);
    EXPECT_GE(counter.syncs.file, 1);
}

}  // namespace
