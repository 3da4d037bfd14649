// A damaged or unreadable store file is kept beside, byte for byte, and a fresh store starts.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "engine/store/Store.h"
#include "tests/engine/store/TempDir.h"

namespace {

using eng::Store;
namespace fs = std::filesystem;

// A file that can't be opened reads as an empty string, so a test that needs the file to be there
// checks that separately.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A failed ASSERT leaves only this helper, not the test that called it; the test has to ask
// HasFatalFailure() before it goes on.
void sql(const fs::path& file, const char* statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    ASSERT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, &err), SQLITE_OK) << err;
    sqlite3_close(db);
}

// A healthy store file with enough rows to span several pages.
void healthyStore(const fs::path& file) {
    auto r = Store::open(file);
    ASSERT_TRUE(r.store) << r.error;
    for (int i = 0; i < 400; ++i)
        r.store->setString("key" + std::to_string(i),
                           std::string(40, static_cast<char>('a' + i % 26)));
}

// `make` gets a path where nothing exists yet and leaves the damaged file there. `name` becomes
// part of the test's name, so it must be unique and made of letters, digits or underscores.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// The kept file's name carries the time, so the clock is fixed for each case. Store::utcNow is
// shared by the whole process and must be set back for later tests.
class StoreDamage : public ::testing::TestWithParam<DamageCase> {
  protected:
    void SetUp() override {
        Store::utcNow = [] { return int64_t{1718000000}; };
    }
    void TearDown() override {
        Store::utcNow = [] { return int64_t(std::time(nullptr)); };
    }
};

// The first three cases break the bytes of the file; the last three are sound SQLite databases
// whose table or value the store doesn't accept. All must end in the same recovery.
const DamageCase kDamages[] = {
    {"Garbage", [](const fs::path& f) { writeAll(f, std::string(4096, '#') + "not a database"); }},
    {"TruncatedHeader",
     [](const fs::path& f) {
         healthyStore(f);
         // SQLite's header is 100 bytes long, so the cut falls inside it.
         fs::resize_file(f, 60);
     }},
    {"CorruptPages",
     [](const fs::path& f) {
         healthyStore(f);
         std::string bytes = readAll(f);
         ASSERT_GT(bytes.size(), 4u * 4096);
         // Overwrites bytes 4104 to 12287. The first 4096 bytes, with SQLite's header, stay
         // intact, so the damage lies beyond what a look at the header would find. The size check
         // above keeps the loop inside the string.
         for (size_t i = 4096 + 8; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
         writeAll(f, bytes);
     }},
    {"ForeignDatabase",
     [](const fs::path& f) { sql(f, "CREATE TABLE scores(name TEXT, points INTEGER);"); }},
    {"ValueOfAnotherKind",
     [](const fs::path& f) {
         // The value column has no declared type, so SQLite keeps 2.5 as a real number instead of
         // converting it.
         sql(f,
             "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
             "INSERT INTO kv VALUES('Cash', 2.5);");
     }},
    {"IntegerOutOfRange",
     [](const fs::path& f) {
         // 1099511627776 is 2^40: SQLite's 64-bit integers hold it, a 32-bit int doesn't.
         sql(f,
             "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
             "INSERT INTO kv VALUES('Cash', 1099511627776);");
     }},
};

TEST_P(StoreDamage, IsKeptBesideAndAFreshStoreStarts) {
    TempDir dir;
    const fs::path file = dir / "progress.db";
    GetParam().make(file);
    ASSERT_FALSE(HasFatalFailure());
    const std::string before = readAll(file);

    auto r = Store::open(file);
    ASSERT_EQ(r.status, Store::Status::Recovered) << r.error;
    // 1718000000 seconds after the epoch is 2024-06-10 06:13:20 UTC, which gives this suffix.
    const fs::path kept = dir / "progress.db.damaged-20240610T061320Z";
    EXPECT_NE(r.notice.find(kept.filename().string()), std::string::npos) << r.notice;
    EXPECT_EQ(r.notice.find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(r.store->notice(), r.notice);
    ASSERT_TRUE(fs::exists(kept));
    EXPECT_TRUE(readAll(kept) == before) << "the damaged file is kept unchanged";

    // The fresh store is empty, works and persists.
    EXPECT_TRUE(r.store->entries().empty());
    r.store->setInt("Cash", 300);
    // Closes the store, so the value below is read from the file and not from this object's
    // memory.
    r.store.reset();
    auto again = Store::open(file);
    ASSERT_EQ(again.status, Store::Status::Opened) << again.error;
    EXPECT_EQ(again.store->getInt("Cash"), 300);
    EXPECT_TRUE(readAll(kept) == before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoreDamage, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoreDamageFiles, LogFilesMoveWithTheDamagedFile) {
    TempDir dir;
    const fs::path file = dir / "progress.db";
    writeAll(file, std::string(2048, 'x'));
    writeAll(dir / "progress.db-wal", "log bytes");
    writeAll(dir / "progress.db-shm", "index bytes");
    Store::utcNow = [] { return int64_t{0}; };
    auto r = Store::open(file);
    // Set back before the first ASSERT, which could leave the test early with the clock still at
    // 0.
    Store::utcNow = [] { return int64_t(std::time(nullptr)); };
    ASSERT_EQ(r.status, Store::Status::Recovered) << r.error;
    // SQLite finds a log by adding "-wal" to the database's name, so the suffix must come after
    // the time for the log to stay paired with the kept file.
    const std::string kept = (dir / "progress.db.damaged-19700101T000000Z").string();
    EXPECT_TRUE(readAll(kept) == std::string(2048, 'x'));
    EXPECT_TRUE(readAll(kept + "-wal") == "log bytes");
    // The -shm is SQLite's index of the log, rebuilt by whoever opens it: it moves too.
    EXPECT_TRUE(fs::exists(kept + "-shm"));
    r.store->setInt("VIP", 1);
    EXPECT_EQ(r.store->writeError(), "");
}

TEST(StoreDamageFiles, TwoDamagesInOneSecondKeepBothFiles) {
    TempDir dir;
    const fs::path file = dir / "progress.db";
    Store::utcNow = [] { return int64_t{0}; };
    writeAll(file, std::string(2048, '1'));
    auto first = Store::open(file);
    first.store.reset();
    writeAll(file, std::string(2048, '2'));
    // The fresh store's log must not be taken for part of the second damaged file; remove()
    // accepts a file that is already gone.
    fs::remove(dir / "progress.db-wal");
    fs::remove(dir / "progress.db-shm");
    auto second = Store::open(file);
    Store::utcNow = [] { return int64_t(std::time(nullptr)); };
    ASSERT_EQ(second.status, Store::Status::Recovered) << second.error;
    EXPECT_TRUE(readAll(dir / "progress.db.damaged-19700101T000000Z") == std::string(2048, '1'));
    // The clock stands still, so both files want the same name; the later one gets "-1" and the
    // first isn't overwritten.
    EXPECT_TRUE(readAll(dir / "progress.db.damaged-19700101T000000Z-1") == std::string(2048, '2'));
}

TEST(StoreDamageFiles, ReadOnlyOpenReportsDamageAndTouchesNothing) {
    TempDir dir;
    const fs::path file = dir / "progress.db";
    writeAll(file, std::string(2048, '#'));
    auto r = Store::openReadOnly(file);
    EXPECT_EQ(r.status, Store::Status::Failed);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(readAll(file) == std::string(2048, '#'));
    int files = 0;
    for (auto& e : fs::directory_iterator(dir.path())) files += e.is_regular_file() ? 1 : 0;
    // Just the damaged file itself: no kept copy, no fresh store and no log files beside it.
    EXPECT_EQ(files, 1);
}

}  // namespace
