// Our broad phase against Box2D's own over the same operations: the same proxy ids and the same
// pairs in the same order, through bursts of proxies made and dropped between updates (ids
// handed out again before the update that would have seen the old proxy), touches, and moves
// small and large.
#include <box2d/b2_broad_phase.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/BroadPhase.h"

namespace {

using Pairs = std::vector<std::pair<intptr_t, intptr_t>>;

struct Collect {
    Pairs* out;
    void AddPair(void* a, void* b) {
        out->emplace_back(reinterpret_cast<intptr_t>(a), reinterpret_cast<intptr_t>(b));
    }
};

b2AABB boxAt(float x, float y, float size) {
    b2AABB box;
    box.lowerBound = b2Vec2(x, y);
    box.upperBound = b2Vec2(x + size, y + size);
    return box;
}

struct Both {
    b2BroadPhase box2d;
    eng::BroadPhase ours;
    std::vector<int32_t> live;  // proxy ids, the same in both
    intptr_t nextTag = 1;

    void create(const b2AABB& box) {
        void* tag = reinterpret_cast<void*>(nextTag++);
        const int32_t a = box2d.CreateProxy(box, tag), b = ours.createProxy(box, tag);
        ASSERT_EQ(a, b);
        live.push_back(a);
    }
    void destroyAt(size_t i) {
        box2d.DestroyProxy(live[i]);
        ours.destroyProxy(live[i]);
        live[i] = live.back();
        live.pop_back();
    }
    void update() {
        Pairs expected, got;
        Collect e{&expected}, g{&got};
        box2d.UpdatePairs(&e);
        ours.updatePairs(&g);
        ASSERT_EQ(got, expected);
        EXPECT_EQ(ours.bufferedMoves(), 0u);
        EXPECT_EQ(ours.proxyCount(), box2d.GetProxyCount());
    }
};

TEST(BroadPhase, ReportsTheSamePairsInTheSameOrderAsBox2DsOwn) {
    eng::Random::seed(11);
    Both both;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // A burst of new proxies, some of them dropped again before the update, so that ids
        // come back while the old proxy's entry still waits in the move buffer.
        const int made = eng::rand(0, 80);
        for (int i = 0; i < made; ++i)
            both.create(
                boxAt(eng::rand(-20.0f, 20.0f), eng::rand(-20.0f, 20.0f), eng::rand(0.2f, 3.0f)));
        const int dropped = eng::rand(0, static_cast<int>(both.live.size()) / 2 + 1);
        for (int i = 0; i < dropped && !both.live.empty(); ++i)
            both.destroyAt(static_cast<size_t>(eng::rand(0, static_cast<int>(both.live.size()))));
        for (size_t i = 0; i < both.live.size(); ++i) {
            const int32_t id = both.live[i];
            const int what = eng::rand(0, 10);
            if (what == 0) {
                both.box2d.TouchProxy(id);
                both.ours.touchProxy(id);
            } else if (what <= 2) {
                // Moves within the fat box buffer nothing; jumps and long moves do.
                const b2AABB fat = both.box2d.GetFatAABB(id);
                const float step = what == 1 ? 0.05f : eng::rand(-8.0f, 8.0f);
                const b2AABB box = boxAt(fat.lowerBound.x + 0.1f + step, fat.lowerBound.y + 0.1f,
                                         fat.upperBound.y - fat.lowerBound.y - 0.2f);
                const b2Vec2 d(step, 0);
                both.box2d.MoveProxy(id, box, d);
                both.ours.moveProxy(id, box, d);
            }
        }
        if (eng::rand(0, 4) != 0) both.update();
    }
    both.update();
}

TEST(BroadPhase, AProxyDroppedBeforeTheUpdateFormsNoPairsAndItsIdServesTheNextOne) {
    eng::BroadPhase bp;
    Pairs got;
    Collect c{&got};
    bp.createProxy(boxAt(0, 0, 1), reinterpret_cast<void*>(1));
    const int32_t dropped = bp.createProxy(boxAt(0.5f, 0, 1), reinterpret_cast<void*>(2));
    bp.destroyProxy(dropped);
    bp.updatePairs(&c);
    EXPECT_TRUE(got.empty());

    // The id comes back for a proxy far away, then one lands on the kept proxy.
    const int32_t far = bp.createProxy(boxAt(50, 50, 1), reinterpret_cast<void*>(3));
    EXPECT_EQ(far, dropped);
    bp.destroyProxy(far);
    bp.createProxy(boxAt(0.2f, 0.2f, 1), reinterpret_cast<void*>(4));
    bp.updatePairs(&c);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(std::min(got[0].first, got[0].second), 1);
    EXPECT_EQ(std::max(got[0].first, got[0].second), 4);
    EXPECT_EQ(bp.proxyCount(), 2);
}

}  // namespace
