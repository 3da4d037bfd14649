/*
 * Turns images, rectangles, text and clips given in canvas units into RenderDevice calls in window
 * pixels. Plain rectangles go through the image path, and a partial radial fill leaves it for a
 * triangle fan. Canvas y points up and pixel y down, so top edges are worked out from the window's
 * height and angles handed to the device change sign. Clips nest, each push being cut to the one
 * around it, so pushes and pops must be paired.
 */
#include "engine/render/DeviceScreenDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteAsset.h"

namespace eng {
namespace {

// A canvas rectangle as window pixels (top-left corner and size).
struct PixelRect {
    float x, y, w, h;
};
// The rectangle's top edge, y + h, becomes the pixel y: in a window 960 high at scale 0.5, y 100
// and h 200 give 960 - 150 = 810, with a height of 100.
PixelRect toPixels(const CanvasMapping& m, const ScreenRect& r) {
    return {r.x * m.scale, m.window.y - (r.y + r.h) * m.scale, r.w * m.scale, r.h * m.scale};
}

// Shrinks the rectangle to the picture's proportions and centres it: a 50 x 50 picture in a 200 x
// 100 rectangle gets k = 2, so 100 x 100 set in by 50 from the left. Empty sizes return unchanged,
// which avoids dividing by zero.
ScreenRect fitAspect(ScreenRect r, Vec2 picture) {
    if (picture.x <= 0 || picture.y <= 0 || r.w <= 0 || r.h <= 0) return r;
    float k = std::min(r.w / picture.x, r.h / picture.y);
    float w = picture.x * k, h = picture.y * k;
    return {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
}

}  // namespace

DeviceScreenDraw::DeviceScreenDraw(RenderDevice& device, CanvasMapping mapping)
    : dev_(device), map_(mapping) {}

void DeviceScreenDraw::image(const ScreenImage& img) {
    if (img.color.a <= 0) return;
    ScreenRect r = img.rect;
    if (img.preserveAspect && img.sprite) r = fitAspect(r, img.sprite.pixelSize());
    // The pivot stays where the full rectangle puts it, whatever part is shown.
    Vec2 pivot{r.x + img.pivot.x * r.w, r.y + img.pivot.y * r.h};
    float amount = clamp01(img.fillAmount);
    if (img.fill != FillMethod::None && amount <= 0) return;
    if (img.fill == FillMethod::Radial360 && amount < 1) {
        radial(img, r);
        return;
    }
    ImageQuad q;
    if (img.fill == FillMethod::Horizontal && amount < 1) {
        // Rectangle and texture range are cut alike, so the picture is revealed, not squeezed.
        // From the right with amount 0.25 and width 100, x moves by 75 and u starts at 0.75.
        if (img.fillOrigin == 1) {
            r.x += r.w * (1 - amount);
            q.u0 = 1 - amount;
        } else {
            q.u1 = amount;
        }
        r.w *= amount;
    } else if (img.fill == FillMethod::Vertical && amount < 1) {
        // Texture v runs down from the top while canvas y runs up, so a fill from the bottom keeps
        // the end of the v range and one from the top its beginning.
        if (img.fillOrigin == 1) {
            r.y += r.h * (1 - amount);
            q.v1 = amount;
        } else {
            q.v0 = 1 - amount;
        }
        r.h *= amount;
    }
    PixelRect p = toPixels(map_, r);
    Vec2 pp = map_.toPixel(pivot);
    q.x = p.x;
    q.y = p.y;
    q.w = p.w;
    q.h = p.h;
    q.angle = -img.rotation;
    // The pivot is given relative to the quad's own corner and may lie outside the quad when only
    // a part is shown.
    q.cx = pp.x - p.x;
    q.cy = pp.y - p.y;
    q.color = img.color;
    dev_.drawImage(img.sprite.asset(), q);
}

// Expects an amount strictly between 0 and 1 and a rectangle with non-zero sides, by which the
// texture coordinates are divided.
void DeviceScreenDraw::radial(const ScreenImage& img, const ScreenRect& r) {
    // A fan from the centre over the swept part of the rectangle: the start and end of the sweep
    // and every corner in between lie on its edge.
    const float start[4] = {-90, 0, 90, 180};
    float a0 = start[std::clamp(img.fillOrigin, 0, 3)];
    float sweep = 360.0f * clamp01(img.fillAmount) * (img.fillClockwise ? -1.0f : 1.0f);
    Vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    float hw = r.w * 0.5f, hh = r.h * 0.5f;
    auto edge = [&](float deg) {
        float a = deg * kDeg2Rad, dx = std::cos(a), dy = std::sin(a);
        float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
        float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
        float t = std::min(tx, ty);
        return Vec2{c.x + dx * t, c.y + dy * t};
    };
    float corners[4] = {std::atan2(hh, hw) * kRad2Deg, 180 - std::atan2(hh, hw) * kRad2Deg,
                        180 + std::atan2(hh, hw) * kRad2Deg, 360 - std::atan2(hh, hw) * kRad2Deg};
    Vec2 pts[8];
    int n = 0;
    pts[n++] = edge(a0);
    // Corners strictly inside the sweep, in sweep order.
    float dir = sweep < 0 ? -1.0f : 1.0f;
    float steps[4];
    int ns = 0;
    for (float k : corners)
        for (float base : {-360.0f, 0.0f, 360.0f}) {
            // Measures each corner as degrees travelled from the start, trying it a full turn
            // either way because the sweep may leave 0 to 360. For a square, a start of 90 and a
            // clockwise half turn, the corner at 45 gives 45 and the one at 315, taken as -45,
            // gives 135.
            float rel = (k + base - a0) * dir;
            if (rel > 0 && rel < std::fabs(sweep) && ns < 4) steps[ns++] = rel;
        }
    for (int i = 1; i < ns; ++i)  // at most four: insertion sort
        for (int j = i; j > 0 && steps[j] < steps[j - 1]; --j) std::swap(steps[j], steps[j - 1]);
    for (int i = 0; i < ns; ++i) pts[n++] = edge(a0 + steps[i] * dir);
    pts[n++] = edge(a0 + sweep);

    Vec2 pivot{r.x + img.pivot.x * r.w, r.y + img.pivot.y * r.h};
    float rot = img.rotation * kDeg2Rad, cs = std::cos(rot), sn = std::sin(rot);
    Rgba8 col = Rgba8::from(img.color);
    auto vertex = [&](Vec2 p) {
        Vec2 d = p - pivot;
        // The turn happens in canvas space, where y points up, so the angle keeps its sign here.
        // Texture coordinates come from the unturned point, so the picture turns with the shape.
        Vec2 q = pivot + Vec2{d.x * cs - d.y * sn, d.x * sn + d.y * cs};
        Vec2 px = map_.toPixel(q);
        return Vertex{px.x, px.y, col, (p.x - r.x) / r.w, 1 - (p.y - r.y) / r.h};
    };
    // At most the centre, two sweep ends and four corners: seven vertices and five triangles, so
    // fan_ needs room for 7 and fanIndex_ for 15.
    int count = 0;
    fan_[count++] = vertex(c);
    for (int i = 0; i < n; ++i) fan_[count++] = vertex(pts[i]);
    int ni = 0;
    for (int i = 1; i + 1 < count; ++i) {
        fanIndex_[ni++] = 0;
        fanIndex_[ni++] = i;
        fanIndex_[ni++] = i + 1;
    }
    float px = std::max(r.w, r.h) * map_.scale;
    dev_.drawGeometry(img.sprite.asset(), px, fan_, count, fanIndex_, ni);
}

void DeviceScreenDraw::rect(const ScreenRect& r, Color color) {
    ScreenImage img;
    img.rect = r;
    img.color = color;
    image(img);
}

void DeviceScreenDraw::text(const ScreenText& t) {
    if (t.text.empty() || t.color.a <= 0 || t.fontSize <= 0) return;
    PixelRect p = toPixels(map_, t.rect);
    float want = t.fontSize * map_.scale;
    // Text is requested at a whole pixel size and scaled to the exact one afterwards, so the wrap
    // width is converted back: a wanted 10.25 gives size 10 and scale 1.025, and a rectangle 205
    // pixels wide wraps at 200.
    int px = std::max(1, static_cast<int>(std::lround(want)));
    TextRequest req{t.text, px, t.bold, t.wrap ? static_cast<int>(p.w * px / want) : 0, t.align};
    TextPlacement place;
    float fx = t.align == TextAlign::Left ? 0.0f : t.align == TextAlign::Center ? 0.5f : 1.0f;
    float fy = t.valign == TextVAlign::Top ? 0.0f : t.valign == TextVAlign::Middle ? 0.5f : 1.0f;
    place.anchor = {p.x + p.w * fx, p.y + p.h * fy};
    // The same fractions pick the point in the rectangle and in the text block, so right-aligned
    // text puts its right edge on the rectangle's.
    place.anchorFraction = {fx, fy};
    place.scale = {want / px, want / px};
    place.angle = -t.rotation;
    place.pivot = map_.toPixel({t.rect.x + t.pivot.x * t.rect.w, t.rect.y + t.pivot.y * t.rect.h});
    place.color = t.color;
    dev_.drawText(req, place);
}

void DeviceScreenDraw::pushClip(const ScreenRect& r) {
    PixelRect p = toPixels(map_, r);
    // Rounding outwards keeps pixels that the rectangle covers only in part.
    int x0 = static_cast<int>(std::floor(p.x)), y0 = static_cast<int>(std::floor(p.y));
    int x1 = static_cast<int>(std::ceil(p.x + p.w)), y1 = static_cast<int>(std::ceil(p.y + p.h));
    if (clipDepth_ > 0) {
        const ClipRect& o = clips_[clipDepth_ - 1];
        x0 = std::max(x0, o.x);
        y0 = std::max(y0, o.y);
        x1 = std::min(x1, o.x + o.w);
        y1 = std::min(y1, o.y + o.h);
    }
    // Clips that don't meet would give a negative size; zero leaves an empty clip instead.
    ClipRect c{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    ++pushes_;
    if (clipDepth_ < 16)
        clips_[clipDepth_++] = c;
    else
        clips_[15] = c;
    dev_.setClip(&clips_[clipDepth_ - 1]);
}

void DeviceScreenDraw::popClip() {
    // A pop without a push is ignored, so the depth can't go below zero.
    if (pushes_ == 0) return;
    if (pushes_-- <= 16) --clipDepth_;
    dev_.setClip(clipDepth_ > 0 ? &clips_[clipDepth_ - 1] : nullptr);
}

Vec2 DeviceScreenDraw::measureText(std::string_view text, float fontSize, bool bold,
                                   float wrapWidth) {
    // The qualifier is needed: the bare name would find this member and call itself without end.
    return eng::measureText(text, fontSize, bold, wrapWidth);
}

Vec2 measureText(std::string_view text, float fontSize, bool bold, float wrapWidth) {
    return FontLibrary::instance().measure(text, fontSize, bold, wrapWidth);
}

}  // namespace eng
