/*
 * Checks the key-value store from outside: what reads, writes, counters and deletes give, what a
 * file holds after closing, and which store is current. The parameterized tests run the same body
 * against a file and against memory, so the two cannot drift apart. The plain tests cover what
 * needs a file, a second connection or several stores at once. Where a file is opened again, the
 * earlier store is destroyed first, by the end of a block or a reset, so that what is read comes
 * from disk.
 */
#include "engine/store/Store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "tests/engine/store/TempDir.h"

namespace {

using eng::Store;

// The same semantics hold for a store on disk and one in memory.
class StoreSemantics : public ::testing::TestWithParam<bool> {
  protected:
    // A fatal failure here keeps the test body from running, so the tests may use the store
    // without checking it for null.
    void SetUp() override {
        if (GetParam()) {
            auto r = Store::open(dir / "progress.db");
            ASSERT_EQ(r.status, Store::Status::Opened) << r.error;
            store = std::move(r.store);
        } else {
            store = Store::inMemory();
        }
    }
    // Declared before the store so that it is destroyed after it: the file is closed while its
    // folder's object still lives.
    TempDir dir;
    std::unique_ptr<Store> store;
};

TEST_P(StoreSemantics, AbsentKeysReadAsTheirDefaults) {
    EXPECT_FALSE(store->hasKey("Cash"));
    EXPECT_EQ(store->getInt("Cash"), 0);
    EXPECT_EQ(store->getInt("Cash", 300), 300);
    EXPECT_EQ(store->getString("CarType"), "");
    EXPECT_EQ(store->getString("CarType", "NormalCar"), "NormalCar");
}

TEST_P(StoreSemantics, WritesAreVisibleAtOnceAndKeepTheirKind) {
    // The cases run in order on one store, which is what makes the second "Cash" an overwrite of
    // the first.
    struct Case {
        const char* key;
        bool text;
        int32_t number;
        const char* str;
    } cases[] = {
        {"Cash", false, 300, ""},
        {"Cash", false, -25, ""},  // overwrite
        {"min", false, INT32_MIN, ""},
        {"max", false, INT32_MAX, ""},
        {"CarType", true, 0, "NormalCar"},
        {"empty", true, 0, ""},  // an empty text is still a value
        {"任务", true, 0, "通关 5 次"},
        {"x'); DROP TABLE kv;--", true, 0, "'\"; --"},
    };
    for (const Case& c : cases) {
        if (c.text)
            store->setString(c.key, c.str);
        else
            store->setInt(c.key, c.number);
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(store->hasKey(c.key));
        if (c.text) {
            // The fallback differs from every text in the table, so a missed read cannot pass for
            // a stored value, not even for the empty one.
            EXPECT_EQ(store->getString(c.key, "fallback"), c.str);
            // A read of the wrong kind gives the caller's fallback, here 9, and not a conversion
            // or 0.
            EXPECT_EQ(store->getInt(c.key, 9), 9) << "text does not read as an integer";
        } else {
            EXPECT_EQ(store->getInt(c.key, 9), c.number);
            EXPECT_EQ(store->getString(c.key, "fallback"), "fallback");
        }
    }
    // Changing the kind of a key replaces the value.
    store->setInt("CarType", 2);
    EXPECT_EQ(store->getInt("CarType"), 2);
    EXPECT_EQ(store->getString("CarType"), "");
    // Keys are case-sensitive.
    EXPECT_FALSE(store->hasKey("cash"));
}

// The sum is clamped and does not wrap: INT32_MAX - 1 plus 5 would be 2147483651 and is stored as
// 2147483647. The delta has 64 bits, so the limit has to be applied to the wide sum: narrowing
// INT64_MAX to 32 bits first would turn it into -1.
TEST_P(StoreSemantics, AddingToACounterStopsAtTheInt32Limits) {
    struct Case {
        const char* name;
        bool present;
        int32_t start;
        int64_t delta;
        int32_t fallback;
        int32_t expect;
    } cases[] = {
        {"plain", true, 41, 1, 0, 42},
        {"absent reads as its fallback", false, 0, 1, 1, 2},
        {"up to the top", true, INT32_MAX - 1, 5, 0, INT32_MAX},
        {"at the top", true, INT32_MAX, 1, 0, INT32_MAX},
        {"down to the bottom", true, INT32_MIN + 1, -5, 0, INT32_MIN},
        {"a delta beyond 32 bits", true, 0, INT64_MAX, 0, INT32_MAX},
        {"a negative delta beyond 32 bits", true, INT32_MAX, INT64_MIN, 0, INT32_MIN},
        {"back from the top", true, INT32_MAX, -1, 0, INT32_MAX - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left a number in the key; without this the absent case would add to that
        // number and not to its fallback (1 + 1 = 2).
        store->deleteKey("Cash");
        if (c.present) store->setInt("Cash", c.start);
        EXPECT_EQ(store->addInt("Cash", c.delta, c.fallback), c.expect);
        // The returned value and the stored one must agree, also when the sum was cut at a limit.
        EXPECT_EQ(store->getInt("Cash"), c.expect);
    }
}

TEST_P(StoreSemantics, DeleteRemovesTheKey) {
    store->setInt("isGDPRVerified", 1);
    store->deleteKey("isGDPRVerified");
    EXPECT_FALSE(store->hasKey("isGDPRVerified"));
    EXPECT_EQ(store->getInt("isGDPRVerified", 4), 4);
    // Deleting an absent key is allowed and leaves no trace of it.
    store->deleteKey("never-there");
    EXPECT_FALSE(store->hasKey("never-there"));
}

// Bool() yields false and true, so each case above runs twice; the names show which kind of store
// failed.
INSTANTIATE_TEST_SUITE_P(OnDiskAndInMemory, StoreSemantics, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OnDisk" : "InMemory"; });

// The writes cover the ways a row can change before closing: overwritten, deleted, and turned from
// text into a number.
TEST(Store, ValuesSurviveReopen) {
    TempDir dir;
    Store::Map expected;
    {
        auto r = Store::open(dir / "progress.db");
        ASSERT_TRUE(r.store) << r.error;
        Store& s = *r.store;
        s.setInt("LockLevel", 11);
        s.setInt("LockLevel", 21);
        s.setString("TodayLuckDraw", "1700000000");
        s.setInt("gone", 5);
        s.deleteKey("gone");
        s.setString("对话", "谢谢师傅！");
        s.setInt("x'); DROP TABLE kv;--", -7);
        s.setString("flip", "text");
        s.setInt("flip", 3);
        // Taken while the store is open, as the end of the block destroys it.
        expected = s.entries();
    }
    auto r = Store::open(dir / "progress.db");
    ASSERT_EQ(r.status, Store::Status::Opened) << r.error;
    // Equal sizes, together with every expected key being found below, mean that no extra key came
    // back either.
    ASSERT_EQ(r.store->entries().size(), expected.size());
    for (const auto& [k, e] : expected) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(r.store->hasKey(k));
        const auto& got = r.store->entries().at(k);
        EXPECT_EQ(got.text, e.text);
        EXPECT_EQ(got.number, e.number);
        EXPECT_EQ(got.str, e.str);
    }
    EXPECT_FALSE(r.store->hasKey("gone"));
    EXPECT_EQ(r.store->getInt("LockLevel"), 21);
}

// In an SQLite URI, "?" starts the parameters, "#" the fragment and "%" an escape, so a path put
// into one unescaped would name another file.
TEST(Store, FolderNamesWithUriCharactersWork) {
    TempDir dir;
    const auto file = dir / "a b?c#d%e&f=" / "progress.db";
    {
        auto r = Store::open(file);
        ASSERT_EQ(r.status, Store::Status::Opened) << r.error;
        r.store->setInt("Cash", 1);
    }
    EXPECT_TRUE(std::filesystem::exists(file));
    // The temporary store is gone at the end of this statement, so the read-only open below finds
    // the file closed.
    EXPECT_EQ(Store::open(file).store->getInt("Cash"), 1);
    EXPECT_EQ(Store::openReadOnly(file).store->getInt("Cash"), 1);
}

TEST(Store, EachWriteIsCommittedWhenItReturns) {
    TempDir dir;
    auto r = Store::open(dir / "progress.db");
    ASSERT_TRUE(r.store) << r.error;
    r.store->setInt("Cash", 450);
    r.store->setString("CarType", "VIPCar");

    // A second connection sees the writes while the store is still open.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((dir / "progress.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM kv ORDER BY key", -1, &q, nullptr),
              SQLITE_OK);
    // Bytewise order puts "CarType" before "Cash", as "r" comes before "s".
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "CarType");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 1)), "VIPCar");
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    // The type is checked first because sqlite3_column_int would also convert a text "450" to a
    // number.
    EXPECT_EQ(sqlite3_column_type(q, 1), SQLITE_INTEGER);
    EXPECT_EQ(sqlite3_column_int(q, 1), 450);
    sqlite3_finalize(q);

    std::string mode;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &q, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    // Copied into a string because SQLite's text pointer dies with the statement finalized next.
    mode = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    sqlite3_finalize(q);
    sqlite3_close(db);
    EXPECT_EQ(mode, "wal");
}

// Order is checked by position in the raw text: the parsed object sorts its keys itself and would
// hide a wrong order.
TEST(Store, JsonListsEveryKeySortedWithNumbersAndTexts) {
    auto s = Store::inMemory();
    s->setInt("b", 2);
    s->setString("a", "one");
    s->setInt("C", -1);
    s->setString("quote", "say \"hi\"\n");
    std::string text = s->toJson();
    auto j = nlohmann::json::parse(text);
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j.size(), 4u);
    EXPECT_TRUE(j["b"].is_number_integer());
    EXPECT_EQ(j["b"], 2);
    EXPECT_EQ(j["C"], -1);
    EXPECT_TRUE(j["a"].is_string());
    EXPECT_EQ(j["quote"], "say \"hi\"\n");
    // Bytewise key order: "C" < "a" < "b" < "quote".
    EXPECT_LT(text.find("\"C\""), text.find("\"a\""));
    EXPECT_LT(text.find("\"a\""), text.find("\"b\""));
    EXPECT_LT(text.find("\"b\""), text.find("\"quote\""));
    EXPECT_EQ(nlohmann::json::parse(Store::inMemory()->toJson()), nlohmann::json::object());
}

TEST(Store, CurrentIsTheNewestLiveStoreElseAQuietFallback) {
    auto a = Store::inMemory();
    auto b = Store::inMemory();
    EXPECT_EQ(&Store::current(), b.get());
    // Destroying the older store must leave the newer one current.
    a.reset();  // out of order
    EXPECT_EQ(&Store::current(), b.get());
    b.reset();
    EXPECT_FALSE(Store::exists());
    Store& fallback = Store::current();
    fallback.setInt("k", 1);
    EXPECT_EQ(eng::store().getInt("k"), 1);
    // Using the fallback does not count as having a store.
    EXPECT_FALSE(Store::exists());
    // The fallback belongs to no test, so the key is removed lest a later test in the same process
    // find it.
    fallback.deleteKey("k");
}

TEST(Store, ReadOnlyOpenNeverWrites) {
    TempDir dir;
    // A missing file is not an error for a reader: it gets an empty store, and no file is made.
    auto missing = Store::openReadOnly(dir / "progress.db");
    ASSERT_EQ(missing.status, Store::Status::Opened) << missing.error;
    EXPECT_TRUE(missing.store->entries().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "progress.db"));

    {
        auto w = Store::open(dir / "progress.db");
        ASSERT_TRUE(w.store);
        w.store->setInt("Cash", 12);
    }
    auto ro = Store::openReadOnly(dir / "progress.db");
    ASSERT_TRUE(ro.store) << ro.error;
    EXPECT_EQ(ro.store->getInt("Cash"), 12);
    EXPECT_FALSE(std::filesystem::exists(dir / "progress.db-wal")) << "a reader makes no logs";
    EXPECT_FALSE(std::filesystem::exists(dir / "progress.db-shm"));
    ro.store->setInt("Cash", 99);  // memory only
    // Closed before the file is opened again, so a write put off until closing would show up below
    // as 99.
    ro.store.reset();
    auto again = Store::open(dir / "progress.db");
    EXPECT_EQ(again.store->getInt("Cash"), 12);
}

}  // namespace
