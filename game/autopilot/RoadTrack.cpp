#include "game/autopilot/RoadTrack.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "game/car/TargetWalker.h"
#include "game/level/FollowPath.h"
#include "game/level/PathPoints.h"

namespace {

// Where p falls on segment a-b: the parameter in [0, 1] and the squared distance.
float closest(eng::Vec2 a, eng::Vec2 b, eng::Vec2 p, float* d2) {
    const eng::Vec2 ab = b - a;
    const float len2 = eng::Vec2::dot(ab, ab);
    float t = len2 > 0 ? eng::Vec2::dot(p - a, ab) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const eng::Vec2 q = a + ab * t;
    *d2 = eng::Vec2::dot(p - q, p - q);
    return t;
}

}  // namespace

bool RoadTrack::Build(TargetWalker& car) {
    points_.clear();
    cum_.clear();
    near_ = 0;
    eng::GameObject* roads = car.Roads.get();
    if (!roads) return false;
    for (size_t i = 0; i < roads->childCount(); ++i) {
        auto* piece = roads->child(i)->getComponent<PathPoints>();
        FollowPath* path = piece ? piece->m_pathController.get() : nullptr;
        if (!path) continue;
        for (const eng::Vec3& q : path->GetBerzierPoints(path->segmentsForCurve)) {
            const eng::Vec2 p = q.xy();
            if (!points_.empty() && eng::Vec2::distance(points_.back(), p) < 1e-3f) continue;
            cum_.push_back(points_.empty() ? 0
                                           : cum_.back() + eng::Vec2::distance(points_.back(), p));
            points_.push_back(p);
        }
    }
    return !Empty();
}

float RoadTrack::Locate(eng::Vec2 p) {
    if (Empty()) return 0;
    // The car moves a little each frame: look a short way back and further ahead.
    const size_t from = near_ > 8 ? near_ - 8 : 0;
    const size_t to = std::min(points_.size() - 1, near_ + 60);
    float best = std::numeric_limits<float>::max();
    float bestS = cum_[near_];
    for (size_t i = from; i < to; ++i) {
        float d2;
        const float t = closest(points_[i], points_[i + 1], p, &d2);
        if (d2 < best) {
            best = d2;
            near_ = i;
            bestS = cum_[i] + t * (cum_[i + 1] - cum_[i]);
        }
    }
    return bestS;
}

float RoadTrack::Project(eng::Vec2 p, float from, float maxDistance) const {
    float best = maxDistance * maxDistance;
    float bestS = -1;
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        if (cum_[i + 1] < from) continue;
        float d2;
        const float t = closest(points_[i], points_[i + 1], p, &d2);
        if (d2 <= best) {
            const float s = cum_[i] + t * (cum_[i + 1] - cum_[i]);
            if (s < from) continue;
            best = d2;
            bestS = s;
        }
    }
    return bestS;
}

eng::Vec2 RoadTrack::PointAt(float s, eng::Vec2* direction, size_t* hint) const {
    if (Empty()) {
        if (direction) *direction = {0, 1};
        return {};
    }
    size_t i = hint ? std::min(*hint, points_.size() - 2) : 0;
    if (cum_[i] > s) i = 0;
    while (i + 2 < points_.size() && cum_[i + 1] < s) ++i;
    if (hint) *hint = i;
    const eng::Vec2 a = points_[i], b = points_[i + 1];
    const float span = cum_[i + 1] - cum_[i];
    const float t = span > 0 ? std::clamp((s - cum_[i]) / span, 0.0f, 1.0f) : 0;
    if (direction) *direction = (b - a).normalized();
    return a + (b - a) * t;
}
