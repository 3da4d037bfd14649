// The pair map against a reference map, through growth and deletions inside probe chains.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.h"
#include "engine/physics/PairTable.h"

namespace {

TEST(PairTable, AgreesWithAReferenceMapThroughGrowthAndDeletes) {
    eng::PairTable table(4);  // tiny, so it grows several times and chains collide
    std::map<uint64_t, int32_t> ref;
    eng::Random::seed(7);
    for (int i = 0; i < 20000; ++i) {
        int32_t a = eng::rand(0, 60), b = eng::rand(0, 60);
        if (a == b) continue;
        uint64_t k = eng::PairTable::key(a, b);
        ASSERT_EQ(k, eng::PairTable::key(b, a));
        if (eng::rand(0, 3) == 0) {
            table.erase(k);
            ref.erase(k);
        } else {
            table.set(k, i);
            ref[k] = i;
        }
        if (i % 997 == 0) {
            for (int32_t x = 0; x < 60; ++x)
                for (int32_t y = x + 1; y < 60; ++y) {
                    uint64_t q = eng::PairTable::key(x, y);
                    auto it = ref.find(q);
                    ASSERT_EQ(table.find(q), it == ref.end() ? -1 : it->second) << x << "," << y;
                }
            ASSERT_EQ(table.size(), ref.size());
        }
    }
}

}  // namespace
