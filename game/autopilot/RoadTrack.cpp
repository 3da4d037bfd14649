/*
 * Flattens the road's pieces into one list of points with the running distance beside them, and
 * plays a car's movement along it. Build or FromPoints fills the list; Start or FromCar then makes
 * a cursor, Step moves it on, and Distance, Heading and LegStretch read it. Project and PointAt
 * turn a position into a distance along the road and back. points_, cum_ and pieceEnd_ grow
 * together, one entry a point, while pieceStart_ has one entry a piece.
 */
#include "game/autopilot/RoadTrack.h"

#include <algorithm>
#include <cmath>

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

void RoadTrack::clear() {
    points_.clear();
    cum_.clear();
    pieceStart_.clear();
    pieceEnd_.clear();
}

void RoadTrack::addPoint(eng::Vec2 p) {
    // The distance is taken before p joins the list, while back() is still the previous point.
    // Points (0,0), (3,4), (3,10) give 0, 5, 11.
    cum_.push_back(points_.empty() ? 0 : cum_.back() + eng::Vec2::distance(points_.back(), p));
    points_.push_back(p);
    pieceEnd_.push_back(false);
}

void RoadTrack::endPiece() {
    if (!pieceEnd_.empty() && points_.size() > pieceStart_.back()) pieceEnd_.back() = true;
}

bool RoadTrack::Build(TargetWalker& car) {
    clear();
    eng::GameObject* roads = car.Roads.get();
    if (!roads) return false;
    for (size_t i = 0; i < roads->childCount(); ++i) {
        // Recorded even for a piece without a path, so that an index into pieceStart_ stays the
        // child index FromCar derives from nextRoad.
        pieceStart_.push_back(points_.size());
        auto* piece = roads->child(i)->getComponent<PathPoints>();
        FollowPath* path = piece ? piece->m_pathController.get() : nullptr;
        if (!path) continue;
        // Same segmentsForCurve as in the car's own loadSamples, so that m_currentNode can be
        // added to a piece's start.
        for (const eng::Vec3& q : path->GetBerzierPoints(path->segmentsForCurve)) addPoint(q.xy());
        endPiece();
    }
    return !Empty();
}

RoadTrack RoadTrack::FromPoints(const std::vector<std::vector<eng::Vec2>>& pieces) {
    RoadTrack road;
    for (const std::vector<eng::Vec2>& piece : pieces) {
        road.pieceStart_.push_back(road.points_.size());
        for (eng::Vec2 p : piece) road.addPoint(p);
        road.endPiece();
    }
    return road;
}

RoadTrack::Cursor RoadTrack::Start() const {
    Cursor c;
    if (Empty()) return c;
    c.target = 1;
    c.legStart = c.position = points_[0];
    c.legLength = eng::Vec2::distance(points_[0], points_[1]);
    c.heading = Heading(c);
    c.valid = true;
    return c;
}

RoadTrack::Cursor RoadTrack::FromCar(const TargetWalker& car) const {
    Cursor c;
    if (car.nextRoad < 1 || static_cast<size_t>(car.nextRoad) > pieceStart_.size()) return c;
    // nextRoad is already one past the piece being driven, hence the minus one.
    c.target = pieceStart_[static_cast<size_t>(car.nextRoad - 1)] +
               static_cast<size_t>(std::max(0, car.m_currentNode));
    c.time = car.m_time;
    c.legStart = car.m_lastStartPoint.xy();
    c.legLength = car.m_currentDistance;
    c.position = car.transform().position().xy();
    c.valid = !car.m_list.empty();
    c.heading = Heading(c);
    return c;
}

void RoadTrack::Step(Cursor& c, float v, float dt) const {
    if (c.target >= points_.size()) return;
    // What overshoots is dropped: on a leg of 0.5 at speed 20 and dt 0.02 the share goes to 0.8,
    // then 1.6 is cut to 1.
    c.time = c.legLength > 0 ? std::min(1.0f, c.time + dt * v / c.legLength) : 1.0f;
    if (c.time < 1) {
        c.position = c.legStart + (points_[c.target] - c.legStart) * c.time;
        return;
    }
    // The point is reached: this step only turns to the next one (the car does not move), except
    // at a piece's end, where it is put on the joint as it takes the next piece.
    if (pieceEnd_[c.target]) c.position = points_[c.target];
    c.time = 0;
    // Away from a piece's end the next leg starts where the car stood, short of the point it has
    // just ticked off.
    c.legStart = c.position;
    ++c.target;
    if (c.target < points_.size()) {
        c.legLength = eng::Vec2::distance(c.position, points_[c.target]);
        c.heading = Heading(c);
    }
}

float RoadTrack::Distance(const Cursor& c) const {
    if (points_.empty()) return 0;
    if (c.target >= points_.size()) return cum_.back();
    if (c.target == 0) return 0;
    // The position lies on the leg, this share of it short of the target.
    return cum_[c.target] - c.legLength * (1 - c.time);
}

eng::Vec2 RoadTrack::Heading(const Cursor& c) const {
    if (c.target >= points_.size()) {
        const size_t n = points_.size();
        return n >= 2 ? (points_[n - 1] - points_[n - 2]).normalized() : eng::Vec2{0, 1};
    }
    const eng::Vec2 d = points_[c.target] - c.legStart;
    if (d.length() > 1e-4f) return d.normalized();
    // A leg this short gives no reliable direction, so the road's next segment supplies it.
    const size_t i = c.target;
    if (i + 1 < points_.size()) return (points_[i + 1] - points_[i]).normalized();
    return {0, 1};
}

float RoadTrack::LegStretch(const Cursor& c) const {
    if (c.target >= points_.size()) return 1;
    // A leg of no length is left at once, but at a piece's end onto its last point: no bound.
    if (c.legLength <= 0) return eng::Vec2::distance(points_[c.target], c.position) > 0 ? 1e9f : 1;
    return std::max(1.0f, eng::Vec2::distance(points_[c.target], c.legStart) / c.legLength);
}

float RoadTrack::Project(eng::Vec2 p, float from, float maxDistance) const {
    float best = maxDistance * maxDistance;
    float bestS = -1;
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        if (cum_[i + 1] < from) continue;
        float d2;
        const float t = closest(points_[i], points_[i + 1], p, &d2);
        // Because best starts at the squared limit, a point exactly maxDistance away still counts;
        // a tie goes to the later segment.
        if (d2 <= best) {
            const float s = cum_[i] + t * (cum_[i + 1] - cum_[i]);
            if (s < from) continue;
            best = d2;
            bestS = s;
        }
    }
    return bestS;
}

eng::Vec2 RoadTrack::PointAt(float s, size_t* hint) const {
    if (Empty()) return {};
    size_t i = hint ? std::min(*hint, points_.size() - 2) : 0;
    // The walk below only goes forward, so a hint past s starts over from 0. With cum_ 0, 4, 10
    // and s = 7 it stops at i = 1, and t is 0.5.
    if (cum_[i] > s) i = 0;
    while (i + 2 < points_.size() && cum_[i + 1] < s) ++i;
    if (hint) *hint = i;
    const eng::Vec2 a = points_[i], b = points_[i + 1];
    const float span = cum_[i + 1] - cum_[i];
    const float t = span > 0 ? std::clamp((s - cum_[i]) / span, 0.0f, 1.0f) : 0;
    return a + (b - a) * t;
}
