/*
 * Records where an object has been in a fixed ring of timed points and draws them as a ribbon of
 * triangles. Each lateUpdate drops expired points first, then stores the current position if it is
 * far enough from the newest one. Between stored points, liveHead supplies the object's position
 * as an extra last point, which worldBounds and draw both count, so the ribbon reaches the object.
 * push has no effect until onEnable has sized the ring.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderContext.h"

namespace eng {

// The ring, its counters and released_ are left out, so a copy starts empty and unreleased.
TrailRenderer::TrailRenderer(const TrailRenderer& o)
    : Cloneable(o),
      time(o.time),
      startWidth(o.startWidth),
      endWidth(o.endWidth),
      colorGradient(o.colorGradient),
      minVertexDistance(o.minVertexDistance),
      emitting(o.emitting),
      autodestruct(o.autodestruct),
      maxPoints(o.maxPoints) {}

void TrailRenderer::onEnable() {
    Renderer::onEnable();
    // A released trail keeps its fading points when it is enabled again.
    if (released_) return;
    clear();
    if (ring_.size() != static_cast<size_t>(std::max(maxPoints, 2)))
        ring_.assign(static_cast<size_t>(std::max(maxPoints, 2)), {});
}

double TrailRenderer::now() const {
    return gameObject().world().clock().time;
}

const TrailRenderer::Point& TrailRenderer::at(int i) const {
    // Wraps past the end: with first_ 3 and a ring of 4, i = 2 reads slot 1.
    return ring_[static_cast<size_t>((first_ + i) % static_cast<int>(ring_.size()))];
}

Vec2 TrailRenderer::point(int i) const {
    return at(i).position;
}

void TrailRenderer::clear() {
    first_ = 0;
    count_ = 0;
}

void TrailRenderer::push(Vec2 p, double t) {
    if (ring_.empty()) return;
    int cap = static_cast<int>(ring_.size());
    if (count_ == cap) {  // full: the oldest point goes
        first_ = (first_ + 1) % cap;
        --count_;
    }
    ring_[static_cast<size_t>((first_ + count_) % cap)] = {p, t};
    ++count_;
}

void TrailRenderer::expire(double t) {
    // Points are stored in time order, so the first one still young enough ends the search.
    while (count_ > 0 && t - at(0).born >= time) {
        first_ = (first_ + 1) % static_cast<int>(ring_.size());
        --count_;
    }
}

void TrailRenderer::release() {
    if (released_) return;
    // Must come before the flags change: liveHead gives nothing once released, and the ribbon
    // would shrink back to the last stored point.
    if (emitting && isActiveAndEnabled()) push(transform().position().xy(), now());
    released_ = true;
    emitting = false;
    gameObject().setParent(nullptr, true);
}

void TrailRenderer::restart() {
    released_ = false;
    emitting = true;
    clear();
}

void TrailRenderer::lateUpdate() {
    double t = now();
    expire(t);
    if (emitting && !released_) {
        Vec2 p = transform().position().xy();
        if (count_ == 0 || Vec2::distance(p, at(count_ - 1).position) >= minVertexDistance)
            push(p, t);
    }
    if (released_ && count_ == 0 && autodestruct) gameObject().world().destroy(&gameObject());
}

bool TrailRenderer::liveHead(Vec2& head) const {
    if (!emitting || released_ || count_ == 0) return false;
    head = transform().position().xy();
    // A head on top of the newest point would add a segment with no length and so no direction.
    return Vec2::distance(head, at(count_ - 1).position) > 1e-4f;
}

bool TrailRenderer::worldBounds(Bounds& out) const {
    Vec2 head;
    bool live = liveHead(head);
    if (count_ + (live ? 1 : 0) < 2) return false;
    out = Bounds::around(at(0).position);
    for (int i = 1; i < count_; ++i) out.include(at(i).position);
    if (live) out.include(head);
    out.grow(std::max(startWidth, endWidth) * 0.5f);
    return true;
}

void TrailRenderer::draw(RenderContext& ctx) const {
    Vec2 head;
    bool live = liveHead(head);
    int n = count_ + (live ? 1 : 0);
    if (n < 2 || time <= 0) return;
    auto pos = [&](int i) { return i < count_ ? at(i).position : head; };
    auto age = [&](int i) {
        // The live head counts as born now, so its age is 0 and it gets startWidth.
        double born = i < count_ ? at(i).born : ctx.time;
        return clamp01(static_cast<float>((ctx.time - born) / time));
    };
    auto& v = ctx.vertices;
    auto& idx = ctx.indices;
    v.clear();
    idx.clear();
    for (int i = 0; i < n; ++i) {
        // Clamped at both ends, where the direction comes from the single neighbour.
        Vec2 prev = pos(std::max(i - 1, 0)), next = pos(std::min(i + 1, n - 1));
        Vec2 dir = (next - prev).normalized();
        Vec2 normal{-dir.y, dir.x};
        float a = age(i);
        float half = lerp(startWidth, endWidth, a) * 0.5f;
        Rgba8 c = Rgba8::from(colorGradient.evaluate(a));
        Vec2 l = ctx.toPixel(pos(i) + normal * half), r = ctx.toPixel(pos(i) - normal * half);
        v.push_back({l.x, l.y, c, 0, 0});
        v.push_back({r.x, r.y, c, 0, 1});
        if (i > 0) {
            int b = (i - 1) * 2;
            // Two triangles join this pair of vertices to the one before: i = 1 gives 0, 1, 2 and
            // 1, 3, 2.
            idx.insert(idx.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
        }
    }
    ctx.device.drawGeometry(nullptr, 0, v.data(), static_cast<int>(v.size()), idx.data(),
                            static_cast<int>(idx.size()));
}

}  // namespace eng
