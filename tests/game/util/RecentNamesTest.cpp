/*
 * Fills a RecentNames past its capacity and with over-long names, then reads it back by index, as
 * a list and by count to check which names stay, in what order and how much of each.
 */
#include "game/util/RecentNames.h"

#include <gtest/gtest.h>

#include <string>

TEST(RecentNames, KeepsTheLastNamesOldestFirstOnceTheRingIsFull) {
    RecentNames names;
    // Three more than fit, so n0 to n2 drop out and n3 becomes the oldest.
    const size_t n = RecentNames::kCount + 3;
    for (size_t i = 0; i < n; ++i) {
        names.add("n" + std::to_string(i));
        ASSERT_EQ(names[names.size() - 1], "n" + std::to_string(i));
    }
    ASSERT_EQ(names.size(), RecentNames::kCount);
    EXPECT_EQ(names[0], "n3");
    const std::vector<std::string> all = names.list();
    ASSERT_EQ(all.size(), RecentNames::kCount);
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], "n" + std::to_string(i + 3));
    EXPECT_EQ(names.count("n2"), 0u);
    // Holds only while kCount is at least 198, as n200 must have been added.
    EXPECT_EQ(names.count("n200"), 1u);
}

TEST(RecentNames, ANameLongerThanTheRoomIsKeptCutAndOthersWhole) {
    RecentNames names;
    const std::string longest(RecentNames::kLongest, 'a');
    names.add("");
    names.add(longest);
    names.add(longest + "tail");
    EXPECT_EQ(names[0], "");
    EXPECT_EQ(names[1], longest);
    EXPECT_EQ(names[2], longest);
    EXPECT_EQ(names.count(longest), 2u);
}
