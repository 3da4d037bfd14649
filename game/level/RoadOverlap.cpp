/*
 * Finds unjoined road pieces that overlap and works out where one must bridge the other. find
 * narrows the pairs with bounding boxes, then tests their surface polygons by the separating axis
 * method. bridges takes those pairs, samples both centrelines in world positions and looks for a
 * point where they cross. The order of the pieces matters throughout, since the later piece of a
 * pair becomes the upper road.
 */
#include "game/level/RoadOverlap.h"

#include <algorithm>
#include <limits>

#include "game/level/BezierPath.h"
#include "game/level/PathControlPoints.h"

namespace {

// Starts inside out, so the first point added sets all four sides. A box that got no points
// overlaps nothing, which is how a piece without surface polygons drops out.
struct Box {
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = -std::numeric_limits<float>::max(), y1 = x1;
    void add(eng::Vec2 p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    bool overlaps(const Box& o, float margin) const {
        return x0 < o.x1 - margin && o.x0 < x1 - margin && y0 < o.y1 - margin && o.y0 < y1 - margin;
    }
};

// Projects the polygon on an axis.
void project(const std::vector<eng::Vec2>& poly, eng::Vec2 offset, eng::Vec2 axis, float& lo,
             float& hi) {
    lo = std::numeric_limits<float>::max();
    hi = -lo;
    for (eng::Vec2 p : poly) {
        float v = eng::Vec2::dot(p + offset, axis);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
}

bool separatedByEdges(const std::vector<eng::Vec2>& edges, const std::vector<eng::Vec2>& a,
                      eng::Vec2 oa, const std::vector<eng::Vec2>& b, eng::Vec2 ob, float tol) {
    const size_t n = edges.size();
    for (size_t i = 0; i < n; ++i) {
        // Offsets are left out because moving a polygon does not turn its edges. The normal has
        // unit length so that tol is a distance in world units.
        eng::Vec2 e = edges[(i + 1) % n] - edges[i];
        eng::Vec2 axis = eng::Vec2{-e.y, e.x}.normalized();
        // A repeated point gives an edge without direction. Projecting on a zero axis would put
        // both polygons at 0 and wrongly report them as separated.
        if (axis.sqrLength() == 0) continue;
        float alo, ahi, blo, bhi;
        project(a, oa, axis, alo, ahi);
        project(b, ob, axis, blo, bhi);
        // One axis with a gap is enough. An overlap of up to tol counts as a gap: with a ending at
        // 4, b starting at 3.9995 and tol 0.001, 3.9995 >= 3.999 separates them.
        if (alo >= bhi - tol || blo >= ahi - tol) return true;
    }
    return false;
}

std::vector<eng::Vec2> samples(const RoadLayout& layout, const RoadCatalog& roads, size_t i) {
    BezierPath path;
    path.SEGMENTS_PER_CURVE = roads.at(layout.pieces()[i].code).segmentsForCurve;
    path.SetControlPoints(PathControlPoints::build(layout.worldNodes(roads, i), false));
    std::vector<eng::Vec2> out;
    for (const eng::Vec3& p : path.GetDrawingPoints1()) out.push_back(p.xy());
    return out;
}

// Solves a + r*t = c + s*u, with both t and u in 0..1, ends included. For (0,0)-(0,2) and
// (-1,1)-(1,1) both come to 0.5 and the crossing is (0,1). Parallel segments, even ones lying on
// each other, count as not crossing, and `at` is set only on success.
bool segmentsCross(eng::Vec2 a, eng::Vec2 b, eng::Vec2 c, eng::Vec2 d, eng::Vec2& at) {
    eng::Vec2 r = b - a, s = d - c;
    float den = eng::Vec2::cross(r, s);
    if (den == 0) return false;
    float t = eng::Vec2::cross(c - a, s) / den;
    float u = eng::Vec2::cross(c - a, r) / den;
    if (t < 0 || t > 1 || u < 0 || u > 1) return false;
    at = a + r * t;
    return true;
}

}  // namespace

bool RoadOverlap::convexOverlap(const std::vector<eng::Vec2>& a, eng::Vec2 oa,
                                const std::vector<eng::Vec2>& b, eng::Vec2 ob, float tol) {
    // Fewer than three points enclose no area. For convex polygons the edge normals of both are
    // all the axes needed; a concave one could be reported as overlapping where it is not.
    if (a.size() < 3 || b.size() < 3) return false;
    return !separatedByEdges(a, a, oa, b, ob, tol) && !separatedByEdges(b, a, oa, b, ob, tol);
}

bool RoadOverlap::joined(size_t i, size_t k) {
    if (i > k) std::swap(i, k);
    if (i == 0) return k == 1 || k == RoadLayout::kInitialRoads;
    // Pieces 1 and 2 are neighbours in the list but not on the ground: the second initial road
    // lies below the first, while the driven road starts from piece 0. So (0,2) and (2,3) join,
    // and (1,2) does not.
    return k == i + 1 && i + 1 != RoadLayout::kInitialRoads;
}

std::vector<RoadOverlapPair> RoadOverlap::find(const RoadLayout& layout, const RoadCatalog& roads,
                                               float tolerance) {
    const auto& pieces = layout.pieces();
    std::vector<Box> boxes(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i)
        for (const auto& poly : roads.at(pieces[i].code).surface)
            for (eng::Vec2 p : poly) boxes[i].add(p + pieces[i].position.xy());
    std::vector<RoadOverlapPair> out;
    for (size_t i = 0; i < pieces.size(); ++i) {
        for (size_t k = i + 1; k < pieces.size(); ++k) {
            // The box test spares most distant pairs the polygon work. Joined pieces are skipped
            // because they meet at their shared end by design.
            if (joined(i, k) || !boxes[i].overlaps(boxes[k], tolerance)) continue;
            const auto& sa = roads.at(pieces[i].code).surface;
            const auto& sb = roads.at(pieces[k].code).surface;
            const eng::Vec2 oa = pieces[i].position.xy(), ob = pieces[k].position.xy();
            bool hit = false;
            for (size_t p = 0; p < sa.size() && !hit; ++p)
                for (size_t q = 0; q < sb.size() && !hit; ++q)
                    hit = convexOverlap(sa[p], oa, sb[q], ob, tolerance);
            // Both polygon loops stop at the first hit, so a pair is listed once however many of
            // its polygons overlap.
            if (hit) out.push_back({i, k});
        }
    }
    return out;
}

std::vector<RoadBridge> RoadOverlap::bridges(const RoadLayout& layout, const RoadCatalog& roads) {
    std::vector<RoadBridge> out;
    for (const RoadOverlapPair& pair : find(layout, roads)) {
        std::vector<eng::Vec2> lower = samples(layout, roads, pair.first);
        std::vector<eng::Vec2> upper = samples(layout, roads, pair.second);
        bool found = false;
        // Takes the first crossing met along the lower road, so a pair gives at most one bridge.
        // Surfaces that overlap without their centrelines crossing give none.
        for (size_t i = 1; i < lower.size() && !found; ++i) {
            for (size_t k = 1; k < upper.size() && !found; ++k) {
                eng::Vec2 at;
                if (!segmentsCross(lower[i - 1], lower[i], upper[k - 1], upper[k], at)) continue;
                // Only the deck's direction at the crossing sets the rotation: an upper road
                // running right has d = (1,0), which gives -90 degrees.
                eng::Vec2 d = (upper[k] - upper[k - 1]).normalized();
                // Degrees counter-clockwise from +y, the way a picture of a road running up
                // turns to lie along d.
                float rotation = std::atan2(-d.x, d.y) * eng::kRad2Deg;
                out.push_back({pair.first, pair.second, at, rotation});
                found = true;
            }
        }
    }
    return out;
}
