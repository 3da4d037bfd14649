#pragma once
// Box2D's dynamic tree with a broad phase of our own over it: b2BroadPhase forgets a destroyed
// proxy by scanning its whole move buffer, and that buffer holds every proxy made or moved since
// the last step, so a level that makes thousands of colliders and drops many of them before its
// first step (or a scene torn down just after it was built) paid for it quadratically. Here a
// proxy leaves the buffer in constant time: each entry carries the proxy's generation, which
// destroying it bumps, and stale entries are passed over. Everything else is b2BroadPhase's
// algorithm over the same tree, so proxy ids, fat boxes and the pairs reported (and their order)
// stay what they were.
#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class BroadPhase {
  public:
    BroadPhase();

    // The proxy takes part in the next updatePairs.
    int32_t createProxy(const b2AABB& aabb, void* userData);
    // Its pairs are the caller's to drop.
    void destroyProxy(int32_t proxy);
    // Re-examined by the next updatePairs if its box left its fat box.
    void moveProxy(int32_t proxy, const b2AABB& aabb, const b2Vec2& displacement);
    // Re-examined by the next updatePairs whatever its box did.
    void touchProxy(int32_t proxy);

    void* userData(int32_t proxy) const { return tree_.GetUserData(proxy); }
    bool testOverlap(int32_t a, int32_t b) const {
        return b2TestOverlap(tree_.GetFatAABB(a), tree_.GetFatAABB(b));
    }
    int32_t proxyCount() const { return proxyCount_; }
    // Entries waiting for the next updatePairs, stale ones included.
    size_t bufferedMoves() const { return moves_.size(); }

    // Reports callback->AddPair(userDataA, userDataB) for each pair of overlapping fat boxes of
    // which at least one proxy was made, moved or touched since the last call (possibly more
    // than once), then empties the move buffer.
    template <typename T>
    void updatePairs(T* callback);

    template <typename T>
    void query(T* callback, const b2AABB& aabb) const {
        tree_.Query(callback, aabb);
    }
    template <typename T>
    void rayCast(T* callback, const b2RayCastInput& input) const {
        tree_.RayCast(callback, input);
    }

    // Called back by the tree during updatePairs.
    bool QueryCallback(int32_t proxy);

  private:
    struct Move {
        int32_t proxy;
        uint32_t generation;
    };
    struct Pair {
        int32_t a, b;  // a < b
    };
    void bufferMove(int32_t proxy);
    bool current(const Move& m) const {
        return generation_[static_cast<size_t>(m.proxy)] == m.generation;
    }

    b2DynamicTree tree_;
    int32_t proxyCount_ = 0;
    std::vector<uint32_t> generation_;  // by proxy id, bumped as the proxy is destroyed
    std::vector<Move> moves_;
    std::vector<Pair> pairs_;
    int32_t queryProxy_ = b2_nullNode;
};

template <typename T>
void BroadPhase::updatePairs(T* callback) {
    pairs_.clear();
    for (const Move& m : moves_) {
        if (!current(m)) continue;
        queryProxy_ = m.proxy;
        // The fat box, so that a pair that may touch later is found now.
        tree_.Query(this, tree_.GetFatAABB(queryProxy_));
    }
    for (const Pair& p : pairs_) callback->AddPair(tree_.GetUserData(p.a), tree_.GetUserData(p.b));
    for (const Move& m : moves_)
        if (current(m)) tree_.ClearMoved(m.proxy);
    moves_.clear();
}

}  // namespace eng
