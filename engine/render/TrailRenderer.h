#pragma once
// A ribbon left behind by its object: a point is added whenever the object has moved
// `minVertexDistance`, and each point lives `time` seconds. Along its age a point goes from
// `startWidth` to `endWidth` and through `colorGradient` (0 at the head, 1 when it expires).
// release() leaves the trail where it lies: it is taken off its parent, stops growing and fades
// out as its points expire (skid marks). restart() makes a released trail new again, for trails
// kept in a pool. Points live in a ring of `maxPoints`, made when the trail is switched on.
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace eng {

class TrailRenderer : public Cloneable<TrailRenderer, Renderer> {
  public:
    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer& o);

    float time = 5;
    float startWidth = 0.1f, endWidth = 0.1f;
    Gradient colorGradient;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    bool autodestruct = false;  // destroy the object once a released trail has faded
    int maxPoints = 256;

    void release();
    // A fresh trail where its object is now (no points, growing again), released or not: what
    // a new copy of it would be, without making one.
    void restart();
    bool released() const { return released_; }
    void clear();
    int pointCount() const { return count_; }
    // Oldest first.
    Vec2 point(int i) const;

    void onEnable() override;
    void lateUpdate() override;
    bool worldBounds(Bounds& out) const override;
    void draw(RenderContext& ctx) const override;

  private:
    struct Point {
        Vec2 position;
        double born;
    };
    const Point& at(int i) const;
    void push(Vec2 p, double now);
    void expire(double now);
    double now() const;
    bool liveHead(Vec2& head) const;

    std::vector<Point> ring_;
    int first_ = 0, count_ = 0;
    bool released_ = false;
};

}  // namespace eng
