#pragma once
// Finds where laid road pieces share ground they should not: two pieces that do not join but
// whose road surfaces overlap. The one place a layout must cross itself is drawn as a bridge.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "game/level/RoadCatalog.h"
#include "game/level/RoadLayout.h"

struct RoadOverlapPair {
    size_t first = 0;   // index in RoadLayout::pieces(), the earlier piece
    size_t second = 0;  // the later piece
};

// A road passing over another: the later piece is the deck.
struct RoadBridge {
    size_t lower = 0, upper = 0;  // indices in RoadLayout::pieces()
    eng::Vec2 centre;             // where the two centrelines cross
    float rotation = 0;           // of a bridge picture drawn for a road running up
};

class RoadOverlap {
  public:
    // True when the convex polygons a + offsetA and b + offsetB overlap by more than
    // `tolerance` along every separating axis (touching edges do not count).
    static bool convexOverlap(const std::vector<eng::Vec2>& a, eng::Vec2 offsetA,
                              const std::vector<eng::Vec2>& b, eng::Vec2 offsetB, float tolerance);
    // Whether pieces i < k of a layout join end to end (neighbours in driving order, and the
    // first initial road with both its neighbours).
    static bool joined(size_t i, size_t k);
    // Every pair of pieces that do not join and whose surfaces overlap, in index order.
    static std::vector<RoadOverlapPair> find(const RoadLayout& layout, const RoadCatalog& roads,
                                             float tolerance = 1e-3f);
    // The bridges of a layout: one per overlapping pair whose centrelines cross.
    static std::vector<RoadBridge> bridges(const RoadLayout& layout, const RoadCatalog& roads);
};
