#include "engine/physics/BroadPhase.h"

namespace eng {
namespace {

// Past what a level uses, so that no step grows them.
constexpr size_t kReservedProxies = 2048;
constexpr size_t kReservedPairs = 8192;

}  // namespace

BroadPhase::BroadPhase() {
    generation_.reserve(kReservedProxies);
    moves_.reserve(kReservedProxies);
    pairs_.reserve(kReservedPairs);
}

int32_t BroadPhase::createProxy(const b2AABB& aabb, void* userData) {
    const int32_t proxy = tree_.CreateProxy(aabb, userData);
    if (static_cast<size_t>(proxy) >= generation_.size())
        generation_.resize(static_cast<size_t>(proxy) + 1, 0);
    ++proxyCount_;
    bufferMove(proxy);
    return proxy;
}

void BroadPhase::destroyProxy(int32_t proxy) {
    // Its entries in the move buffer go stale; the tree may hand the id out again at once.
    ++generation_[static_cast<size_t>(proxy)];
    --proxyCount_;
    tree_.DestroyProxy(proxy);
}

void BroadPhase::moveProxy(int32_t proxy, const b2AABB& aabb, const b2Vec2& displacement) {
    if (tree_.MoveProxy(proxy, aabb, displacement)) bufferMove(proxy);
}

void BroadPhase::touchProxy(int32_t proxy) {
    bufferMove(proxy);
}

void BroadPhase::bufferMove(int32_t proxy) {
    moves_.push_back(Move{proxy, generation_[static_cast<size_t>(proxy)]});
}

bool BroadPhase::QueryCallback(int32_t proxy) {
    if (proxy == queryProxy_) return true;  // not a pair with itself
    // Both moved: the pair is reported from the query of the one with the higher id.
    if (tree_.WasMoved(proxy) && proxy > queryProxy_) return true;
    pairs_.push_back(Pair{std::min(proxy, queryProxy_), std::max(proxy, queryProxy_)});
    return true;
}

}  // namespace eng
