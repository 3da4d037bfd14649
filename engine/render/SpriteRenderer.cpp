/*
 * Works out where a sprite lies in the world, then paints it there. worldBounds reads the object's
 * transform, keeps the result in placed_ and gives the box. draw turns that copy into a pixel quad
 * without looking at the transform again, so worldBounds has to run first.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"

namespace eng {

Vec2 SpriteRenderer::drawnSize() const {
    if (size.x > 0 && size.y > 0) return size;
    if (!sprite) return {};
    if (!sprite.valid()) return {1, 1};  // the placeholder
    return sprite.size();
}

bool SpriteRenderer::worldBounds(Bounds& out) const {
    if (!sprite || color.a <= 0) return false;
    const Transform& t = transform();
    Placed p{t.position().xy(), t.lossyScale(), drawnSize(), t.rotation()};
    placed_ = p;
    float w = p.size.x * std::fabs(p.scale.x), h = p.size.y * std::fabs(p.scale.y);
    if (w <= 0 || h <= 0) return false;
    // A negative scale mirrors the picture about its pivot, so the fraction counts from the other
    // side: pivot.x 0.2 becomes 0.8, and a box 10 wide spans -8 to 2.
    float px = p.scale.x < 0 ? 1 - pivot.x : pivot.x;
    float py = p.scale.y < 0 ? 1 - pivot.y : pivot.y;
    Vec2 lo{-px * w, -py * h}, hi{(1 - px) * w, (1 - py) * h};
    if (p.rotation == 0) {
        out = {p.position + lo, p.position + hi};
        return true;
    }
    out = Bounds::ofTurned(p.position, lo, hi, t.right());
    return true;
}

void SpriteRenderer::draw(RenderContext& ctx) const {
    const Placed& p = placed_;
    float k = ctx.pixelsPerUnit();
    float w = p.size.x * std::fabs(p.scale.x) * k, h = p.size.y * std::fabs(p.scale.y) * k;
    float px = p.scale.x < 0 ? 1 - pivot.x : pivot.x;
    float py = p.scale.y < 0 ? 1 - pivot.y : pivot.y;
    Vec2 at = ctx.toPixel(p.position);
    ImageQuad q;
    q.cx = px * w;
    q.cy = (1 - py) * h;
    q.x = at.x - q.cx;
    q.y = at.y - q.cy;
    q.w = w;
    q.h = h;
    q.angle = -p.rotation;
    // A flip and a negative scale on the same axis cancel out.
    q.flipX = flipX != (p.scale.x < 0);
    q.flipY = flipY != (p.scale.y < 0);
    q.color = color;
    ctx.device.drawImage(sprite.asset(), q);
}

}  // namespace eng
