/*
 * Draws a sprite, or the filled part of it, into an element's frame, and answers whether a point
 * lies on the shown part and whether the picture covers the whole canvas. draw fits the rect to
 * the picture's aspect, places it through ScreenPlacement and hands the fill settings to the
 * renderer. shows works out the same fill itself through linearFill and radialFill, so a change to
 * fill methods or origins has to be made on both paths.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/ui/ScreenPlacement.h"

namespace eng::ui {

UiRect Image::drawRect(const UiRect& r, float aspect) const {
    if (!preserveAspect || aspect <= 0 || r.w <= 0 || r.h <= 0) return r;
    const RectTransform* rt = rectTransform();
    Vec2 pv = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    UiRect out = r;
    // The pivot decides how the spare room is split. A 200 x 100 rect with aspect 1 becomes 100 x
    // 100: with pivot x 0.5 its left edge moves in by 50, with pivot x 0 it stays.
    if (r.w / r.h > aspect) {
        out.w = r.h * aspect;
        out.x = r.x + (r.w - out.w) * pv.x;
    } else {
        out.h = r.w / aspect;
        out.y = r.y + (r.h - out.h) * pv.y;
    }
    return out;
}

Image::LinearFill Image::linearFill(const UiRect& r) const {
    LinearFill f{r, {0, 0, 1, 1}};
    if (!filled()) return f;
    float a = fillAmount_;
    if (fillMethod == FillMethod::Horizontal) {
        // Rect and uv are cut by the same share, so the picture is cropped and not squeezed. A 200
        // wide rect filled to 0.25 from the right is 50 wide, starts 150 further right and shows
        // uv 0.75 to 1.
        f.rect.w = r.w * a;
        f.uv.w = a;
        if (fillOrigin == FillOrigin::Right) {
            f.rect.x = r.x + r.w - f.rect.w;
            f.uv.x = 1 - a;
        }
    } else if (fillMethod == FillMethod::Vertical) {
        f.rect.h = r.h * a;
        f.uv.h = a;
        if (fillOrigin == FillOrigin::Top) {
            f.rect.y = r.y + r.h - f.rect.h;
            f.uv.y = 1 - a;
        }
    }
    return f;
}

Image::RadialFill Image::radialFill() const {
    float start = 90;
    switch (fillOrigin) {
        case FillOrigin::Right:
            start = 0;
            break;
        case FillOrigin::Top:
            start = 90;
            break;
        case FillOrigin::Left:
            start = 180;
            break;
        case FillOrigin::Bottom:
            start = 270;
            break;
    }
    float sweep = 360 * (filled() ? fillAmount_ : 1);
    // Angles grow counter-clockwise from the right, matching atan2 in shows, so a clockwise fill
    // is a negative sweep.
    return {start, fillClockwise ? -sweep : sweep};
}

Sprite Image::picture() {
    // Compared with the picture's own name: a sprite changed in play to a name resolved before
    // (see makeImage) copies nothing and finds its picture without a new entry.
    if (sprite != picture_.name()) picture_ = sprite.empty() ? Sprite{} : Sprite::load(sprite);
    return picture_;
}

void Image::draw(ScreenDraw& d, const UiFrame& frame, float k) {
    Color c = drawColor();
    if (c.a <= 0 || (filled() && fillAmount_ <= 0)) return;
    ScreenImage img;
    img.sprite = picture();
    UiRect r = frame.rect;
    if (preserveAspect && img.sprite) {
        Vec2 ps = img.sprite.pixelSize();
        if (ps.y > 0) r = drawRect(r, ps.x / ps.y);
    }
    ScreenPlacement p = ScreenPlacement::of(frame, r, k);
    img.rect = p.rect;
    img.pivot = p.pivot;
    img.rotation = p.rotation;
    img.color = c;
    if (filled()) {
        img.fillAmount = fillAmount_;
        img.fillClockwise = fillClockwise;
        switch (fillMethod) {
            case FillMethod::Horizontal:
                img.fill = eng::FillMethod::Horizontal;
                img.fillOrigin = fillOrigin == FillOrigin::Right ? 1 : 0;
                break;
            case FillMethod::Vertical:
                img.fill = eng::FillMethod::Vertical;
                img.fillOrigin = fillOrigin == FillOrigin::Top ? 1 : 0;
                break;
            case FillMethod::Radial360:
                img.fill = eng::FillMethod::Radial360;
                img.fillOrigin = fillOrigin == FillOrigin::Bottom  ? 0
                                 : fillOrigin == FillOrigin::Right ? 1
                                 : fillOrigin == FillOrigin::Top   ? 2
                                                                   : 3;
                break;
        }
    }
    d.image(img);
}

bool Image::hidesAll(const UiFrame& frame, float k, Vec2 canvas) const {
    // Each of these may let something below show through or leave part of the frame bare.
    if (!opaque || sprite.empty() || filled() || preserveAspect || drawColor().a < 1) return false;
    // Upright (no turn, no skew) and over the whole canvas, to within a hundredth of a unit.
    Vec2 c[4];
    frame.corners(c);
    constexpr float eps = 0.01f;
    const auto same = [](float a, float b) { return std::abs(a - b) <= eps; };
    if (!same(c[0].x, c[1].x) || !same(c[2].x, c[3].x) || !same(c[0].y, c[3].y) ||
        !same(c[1].y, c[2].y))
        return false;
    const UiRect b = frame.bounds();
    // The bounds are scaled by k first, because canvas is given in the draw's units.
    return b.x * k <= eps && b.y * k <= eps && (b.x + b.w) * k >= canvas.x - eps &&
           (b.y + b.h) * k >= canvas.y - eps;
}

bool Image::shows(const UiRect& r, Vec2 p) const {
    if (!r.contains(p)) return false;
    if (!filled()) return true;
    if (fillMethod != FillMethod::Radial360) return linearFill(r).rect.contains(p);
    if (fillAmount_ >= 1) return true;
    // Settled before the angle test, which would accept a point exactly on the start ray even with
    // a sweep of 0.
    if (fillAmount_ <= 0) return false;
    RadialFill rf = radialFill();
    Vec2 c = r.center();
    float angle = std::atan2(p.y - c.y, p.x - c.x) * kRad2Deg;
    // How far the point lies along the sweep, in degrees from its start.
    float along = rf.sweepDegrees < 0 ? rf.startDegrees - angle : angle - rf.startDegrees;
    // fmod keeps the sign, so a negative result is moved up by a turn. Take a clockwise fill from
    // the top at 0.25, a sweep of -90: a point to the right has angle 0 and lies 90 along, just
    // inside; one to the left has angle 180, gives -90, becomes 270 and is outside.
    along = std::fmod(along, 360.0f);
    if (along < 0) along += 360;
    return along <= std::fabs(rf.sweepDegrees);
}

}  // namespace eng::ui
