// Remembered text values: a hit is the same text under the same key, never only the same hash,
// and the ring the texts are copied into forgets the oldest rather than answering wrongly.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/TextCache.h"

namespace {

using eng::TextCache;

// Every text hashes alike: each lookup meets the others' entries first.
uint64_t sameHash(std::string_view) {
    return 42;
}

TEST(TextCache, TextsThatHashAlikeKeepTheirOwnValues) {
    TextCache<float> cache(64, 1024, &sameHash);
    const std::string texts[] = {"342", "343", "+42", "LEVEL 1"};
    for (size_t i = 0; i < std::size(texts); ++i) cache.put(texts[i], 7, float(i + 1));
    for (size_t i = 0; i < std::size(texts); ++i) {
        const float* v = cache.find(texts[i], 7);
        ASSERT_NE(v, nullptr) << texts[i];
        EXPECT_EQ(*v, float(i + 1)) << texts[i];
    }
    // Same hash, never stored: a miss, not a neighbour's value.
    EXPECT_EQ(cache.find("344", 7), nullptr);
    EXPECT_EQ(cache.find("34", 7), nullptr);
    // Same text under another key (another size or style) is another entry.
    EXPECT_EQ(cache.find("342", 8), nullptr);
}

TEST(TextCache, AFullSetGivesUpItsLeastRecentlyUsedEntry) {
    TextCache<int> cache(4, 1024, &sameHash);  // one set of four
    // Keys made by append: GCC 12 at -O3 warns falsely (-Wrestrict) on "t" + std::to_string(i).
    for (int i = 0; i < 4; ++i) cache.put(std::string("t").append(std::to_string(i)), 0, i);
    ASSERT_NE(cache.find("t0", 0), nullptr);  // t0 used again: t1 is now the oldest
    cache.put("t4", 0, 4);
    EXPECT_EQ(cache.find("t1", 0), nullptr);
    for (int i : {0, 2, 3, 4}) {
        const int* v = cache.find(std::string("t").append(std::to_string(i)), 0);
        ASSERT_NE(v, nullptr) << i;
        EXPECT_EQ(*v, i);
    }
}

TEST(TextCache, TextsWrittenOverInTheRingAreForgotten) {
    // Room for about three texts of ten bytes: the first ones are written over as more come.
    TextCache<int> cache(64, 32);
    const std::string texts[] = {"aaaaaaaaaa", "bbbbbbbbbb", "cccccccccc", "dddddddddd",
                                 "eeeeeeeeee"};
    for (int i = 0; i < 5; ++i) cache.put(texts[i], 0, i);
    EXPECT_EQ(cache.find(texts[0], 0), nullptr);
    EXPECT_EQ(cache.find(texts[1], 0), nullptr);
    for (int i : {3, 4}) {
        const int* v = cache.find(texts[i], 0);
        ASSERT_NE(v, nullptr) << texts[i];
        EXPECT_EQ(*v, i);
    }
    // Longer than the whole ring: not remembered, and nothing breaks.
    cache.put(std::string(40, 'x'), 0, 9);
    EXPECT_EQ(cache.find(std::string(40, 'x'), 0), nullptr);
}

}  // namespace
