#include "engine/render/SdlRenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/AssetRelease.h"
#include "engine/core/Log.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/RasterBatch.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SvgStretch.h"
#include "engine/render/TextBatch.h"

namespace eng {
namespace {

constexpr uint64_t kReviewFrames = 120;  // how often caches are looked over
constexpr uint64_t kTextKeepFrames = 300;
// A picture not drawn for this long lets its raster go (a screen closed, the splash gone, a
// city's panel after the start): it is rasterised again if it comes back.
constexpr uint64_t kSpriteKeepFrames = 240;
// A large raster (a splash, a panel: a quarter of the screen or more) costs as much memory as
// dozens of small ones, so it goes after half a second out of sight; looked for this often.
constexpr uint64_t kLargeKeepFrames = 30;
constexpr uint64_t kLargeReviewFrames = 10;
// A raster is let go when the sprite was drawn this many times smaller for a review, and redone
// at the size drawn when it was drawn a little smaller (after growing, say).
constexpr float kShrinkRatio = 2.5f;
constexpr float kRefitRatio = 1.03f;

// Rounds a scale up to the next quarter power of two, so that slowly growing sprites are
// rasterised a few times rather than every frame.
float bucket(float scale) {
    float e = std::ceil(std::log2(std::max(scale, 1e-4f)) * 4.0f) / 4.0f;
    return std::exp2(e);
}

uint64_t hashText(const TextRequest& t) {
    uint64_t h = 1469598103934665603ull;
    for (char c : t.text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    auto mix = [&](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    mix(static_cast<uint64_t>(t.pixelSize));
    mix(static_cast<uint64_t>(t.wrapWidth) << 8);
    mix(t.bold ? 0x9e37u : 0x1u);
    mix(static_cast<uint64_t>(t.align) + 17);
    return h;
}

void tint(SDL_Texture* t, Color c) {
    Rgba8 k = Rgba8::from(c);
    SDL_SetTextureColorMod(t, k.r, k.g, k.b);
    SDL_SetTextureAlphaMod(t, k.a);
}

constexpr Color kMissing{1, 0, 1, 1};

// 1 to 3 for an angle of a whole number of quarter turns but not of whole turns, else 0.
int quarterTurns(float angle) {
    float turns = angle / 90.0f, whole = std::round(turns);
    if (std::abs(turns - whole) > 1e-3f) return 0;
    return ((static_cast<int>(whole) % 4) + 4) % 4;
}

// `src` turned clockwise by `quarters` on a w x h surface; the result is (w, h) swapped for odd
// quarters.
SDL_Surface* turnSurface(SDL_Surface* src, int quarters) {
    SDL_Surface* in = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!in) return nullptr;
    const int w = in->w, h = in->h;
    const bool odd = quarters % 2 == 1;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, odd ? h : w, odd ? w : h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        for (int y = 0; y < out->h; ++y) {
            auto* row =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
            for (int x = 0; x < out->w; ++x) {
                // The source pixel that lands on (x, y).
                int sx = x, sy = y;
                if (quarters == 1) sx = y, sy = h - 1 - x;
                if (quarters == 2) sx = w - 1 - x, sy = h - 1 - y;
                if (quarters == 3) sx = w - 1 - y, sy = x;
                row[x] = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(in->pixels) +
                                                         sy * in->pitch)[sx];
            }
        }
    }
    SDL_FreeSurface(in);
    return out;
}

// A point's offset from the turning centre, turned clockwise on the screen (y down).
SDL_FPoint turnOffset(float dx, float dy, int quarters) {
    switch (quarters) {
        case 1:
            return {-dy, dx};
        case 2:
            return {-dx, -dy};
        case 3:
            return {dy, -dx};
        default:
            return {dx, dy};
    }
}
// A picture drawn larger than this (and than twice the screen) is cut to the screen first.
constexpr float kCopyLimit = 4096;

// One axis of narrowToScreen: [lo, hi] of the quad's length `len` is on the screen; `texels` of
// the picture span it, and `flip` mirrors it. Moves the edge and the fractions shown.
void narrowAxis(float lo, float hi, float texels, bool flip, float& pos, float& len, float& centre,
                float& f0, float& f1) {
    const float texel = len / std::max(texels, 1.0f);
    // Whole texels, one more either way for the filtering at the edge, so the picture lies
    // where it lay; a texel wider than a screen is not rounded to.
    if (texel < 4096) {
        lo = std::max(0.0f, (std::floor(lo / texel) - 1) * texel);
        hi = std::min(len, (std::ceil(hi / texel) + 1) * texel);
    }
    const float df = f1 - f0;
    const float a = lo / len, b = hi / len;
    const float n0 = flip ? f1 - b * df : f0 + a * df;
    const float n1 = flip ? f1 - a * df : f0 + b * df;
    f0 = n0;
    f1 = n1;
    pos += lo;
    centre -= lo;
    len = hi - lo;
}

// Narrows `q` to the part of it that can cover a screen of `out` pixels (the screen's bounds
// seen in the quad's own turned frame); false when none of it is on the screen.
bool narrowToScreen(ImageQuad& q, Vec2 out, float texelsX, float texelsY) {
    const float a = -q.angle * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
    const float ox = q.x + q.cx, oy = q.y + q.cy;
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (Vec2 p : {Vec2{0, 0}, Vec2{out.x, 0}, Vec2{out.x, out.y}, Vec2{0, out.y}}) {
        const float dx = p.x - ox, dy = p.y - oy;
        const float lx = q.cx + dx * cs - dy * sn, ly = q.cy + dx * sn + dy * cs;
        x0 = std::min(x0, lx);
        x1 = std::max(x1, lx);
        y0 = std::min(y0, ly);
        y1 = std::max(y1, ly);
    }
    x0 = std::max(x0, 0.0f);
    y0 = std::max(y0, 0.0f);
    x1 = std::min(x1, q.w);
    y1 = std::min(y1, q.h);
    if (!(x0 < x1 && y0 < y1)) return false;
    narrowAxis(x0, x1, texelsX, q.flipX, q.x, q.w, q.cx, q.u0, q.u1);
    narrowAxis(y0, y1, texelsY, q.flipY, q.y, q.h, q.cy, q.v0, q.v1);
    return true;
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* r, SDL_Surface* s) : renderer_(r), surface_(s) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0 && info.max_texture_width > 0)
        maxTexture_ = std::min({maxTexture_, info.max_texture_width, info.max_texture_height});
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    software_ = SDL_GetRendererInfo(r, &info) == 0 && info.flags & SDL_RENDERER_SOFTWARE;
    sprites_.reserve(256);
    texts_.reserve(256);
    releaser_ = AssetRelease::add([this] { releaseUndrawnRasters(); });
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::forWindow(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        log(LogLevel::Error, "no renderer: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(r, nullptr));
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::offscreen(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(r, s));
}

void SdlRenderDevice::dropTextures(SpriteTexture& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    for (SDL_Texture*& t : e.turned) {
        if (t) SDL_DestroyTexture(t);
        t = nullptr;
    }
}

SdlRenderDevice::~SdlRenderDevice() {
    AssetRelease::remove(releaser_);
    for (auto& e : sprites_) dropTextures(e);
    for (auto& [k, e] : texts_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderDevice::resize(int width, int height) {
    if (!surface_ || (surface_->w == width && surface_->h == height)) return;
    // Textures belong to the renderer, which goes with the surface.
    for (auto& e : sprites_) dropTextures(e);
    sprites_.clear();
    for (auto& [k, e] : texts_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    texts_.clear();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Vec2 SdlRenderDevice::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderDevice::begin(Color clear) {
    ++frame_;
    rastersThisFrame_ = 0;
    if (frame_ % kReviewFrames == 0) review();
    if (frame_ % kLargeReviewFrames == 0) letGoLargeUndrawn(kLargeKeepFrames);
    SDL_RenderSetClipRect(renderer_, nullptr);
    Rgba8 c = Rgba8::from(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
    if (log_) {
        log_->clearAll();
        log_->clear = c;
    }
}

void SdlRenderDevice::logCopy(SDL_Texture* t, int tw, int th, const SDL_Rect& src,
                              const SDL_FRect& dst, double angle, SDL_FPoint centre, int flip,
                              Rgba8 tint) {
    CopyLog::Step st;
    st.kind = CopyLog::Step::Copy;
    st.texture = log_->textureId(t, tw, th);
    st.src = src;
    st.dst = dst;
    st.angle = angle;
    st.centre = centre;
    st.flip = flip;
    st.tint = tint;
    log_->steps.push_back(st);
}

void SdlRenderDevice::logTriangles(SDL_Texture* t, int tw, int th, const Vertex* v, int count,
                                   const int* idx, int indexCount) {
    CopyLog::Step st;
    st.kind = CopyLog::Step::Triangles;
    st.texture = log_->textureId(t, tw, th);
    st.firstVertex = static_cast<int>(log_->vertices.size());
    st.vertexCount = count;
    st.firstIndex = static_cast<int>(log_->indices.size());
    st.indexCount = indexCount;
    log_->vertices.insert(log_->vertices.end(), v, v + count);
    log_->indices.insert(log_->indices.end(), idx, idx + indexCount);
    log_->steps.push_back(st);
}

void SdlRenderDevice::review() {
    for (auto& e : sprites_) {
        if (e.texture && frame_ - e.lastFrame > kSpriteKeepFrames) {
            dropTextures(e);
            e = SpriteTexture{};
            continue;
        }
        if (e.texture && e.peak > 0 && e.peak * kShrinkRatio < e.scale)
            dropTextures(e);
        else if (e.texture && e.peak > 0 && e.peak * kRefitRatio < e.scale)
            e.redo = e.peak;
        e.peak = 0;
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastFrame > kTextKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderDevice::letGoLargeRasters() {
    // Called after begin(): those drawn in the last frame go too.
    letGoLargeUndrawn(0);
}

void SdlRenderDevice::letGoLargeUndrawn(uint64_t frames) {
    const Vec2 out = outputSize();
    const float large = out.x * out.y / 4;
    for (auto& e : sprites_)
        if (e.texture && frame_ - e.lastFrame > frames &&
            static_cast<float>(e.w) * static_cast<float>(e.h) >= large) {
            dropTextures(e);
            e = SpriteTexture{};
        }
}

void SdlRenderDevice::releaseUndrawnRasters() {
    for (auto& e : sprites_)
        if (e.texture && e.lastFrame < releasedAt_) {
            dropTextures(e);
            e = SpriteTexture{};
        }
    // Frames from the next one on count as drawn since this release.
    releasedAt_ = frame_ + 1;
}

SDL_Texture* SdlRenderDevice::spriteTexture(const SpriteAsset& s, float w, float h,
                                            SpriteTexture** entry) {
    if (s.index >= sprites_.size()) sprites_.resize(s.index + 1);
    SpriteTexture& e = sprites_[s.index];
    *entry = &e;
    e.lastFrame = frame_;
    Vec2 nat = s.pixelSize;
    float want = std::max(w / nat.x, h / nat.y);
    e.peak = std::max(e.peak, want);
    bool stale = e.texture && e.version != s.version;
    bool grow = e.texture && want > e.scale * 1.001f && rastersThisFrame_ < kRasterBudget;
    bool refit = e.texture && e.redo > 0 && rastersThisFrame_ < kRasterBudget;
    if (e.texture && !stale && !grow && !refit) return e.texture;

    // A first raster is made at the size drawn, so that it is copied pixel for pixel; one that
    // must grow goes up to the next quarter power of two, so that slowly growing sprites are
    // redone a few times rather than every frame, and is refitted once they settle.
    float scale = grow ? bucket(want) : std::max(want, e.redo);
    e.redo = 0;
    int rw = 0, rh = 0;
    scale = fitRaster(nat, scale, maxTexture_, rw, rh, rasterShape(s, w, h));
    if (e.texture && !stale && rw == e.w && rh == e.h) {
        e.scale = std::max(e.scale, want);
        return e.texture;
    }
    bool lent = false;
    SDL_Surface* img = raster(s, rw, rh, lent);
    if (!img) return e.texture && !stale ? e.texture : nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, img);
    if (!lent) SDL_FreeSurface(img);
    if (!t) return e.texture && !stale ? e.texture : nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    dropTextures(e);
    e.texture = t;
    e.w = rw;
    e.h = rh;
    if (s.stretchable && !SvgStretch::fills(nat, rw, rh)) {
        // Stretched to fill the raster.
        e.cw = rw;
        e.ch = rh;
    } else {
        float used = std::min(static_cast<float>(rw) / nat.x, static_cast<float>(rh) / nat.y);
        e.cw = std::clamp(static_cast<int>(nat.x * used + 1e-3f), 1, rw);
        e.ch = std::clamp(static_cast<int>(nat.y * used + 1e-3f), 1, rh);
    }
    e.scale = scale;
    e.version = s.version;
    return t;
}

Vec2 SdlRenderDevice::rasterShape(const SpriteAsset& s, float w, float h) {
    if (!s.stretchable) return {1, 1};
    const float sx = w / s.pixelSize.x, sy = h / s.pixelSize.y, most = std::max(sx, sy);
    if (!(most > 0) || std::min(sx, sy) >= kStretchBelow * most) return {1, 1};
    return {sx / most, sy / most};
}

float SdlRenderDevice::fitRaster(Vec2 nat, float scale, int maxTexture, int& w, int& h,
                                 Vec2 shape) {
    const Vec2 side{nat.x * shape.x, nat.y * shape.y};
    const float longest = std::max(side.x, side.y) * scale;
    if (longest > static_cast<float>(maxTexture)) scale *= static_cast<float>(maxTexture) / longest;
    w = std::max(1, static_cast<int>(std::lround(side.x * scale)));
    h = std::max(1, static_cast<int>(std::lround(side.y * scale)));
    return scale;
}

void SdlRenderDevice::firstRaster(const SpriteAsset& s, float w, float h, int maxTexture, int& rw,
                                  int& rh) {
    const Vec2 nat = s.pixelSize;
    fitRaster(nat, std::max(w / nat.x, h / nat.y), maxTexture, rw, rh, rasterShape(s, w, h));
}

SDL_Surface* SdlRenderDevice::raster(const SpriteAsset& s, int w, int h, bool& lent) {
    ++rastersThisFrame_;
    ++stats_.rasters;
    SDL_Surface* made = batch_ ? batch_->find(s, w, h) : nullptr;
    lent = made != nullptr;
    if (made) {
        ++stats_.lentRasters;
        return made;
    }
    std::string text;
    return RasterBatch::rasterise(s.text(text), w, h, s.stretchable);
}

int SdlRenderDevice::rasterSize(const SpriteAsset* s) const {
    if (!s || s->index >= sprites_.size() || !sprites_[s->index].texture) return 0;
    return std::max(sprites_[s->index].w, sprites_[s->index].h);
}

int SdlRenderDevice::rasterPixels(const SpriteAsset* s) const {
    if (!s || s->index >= sprites_.size() || !sprites_[s->index].texture) return 0;
    return sprites_[s->index].w * sprites_[s->index].h;
}

void SdlRenderDevice::solid(const ImageQuad& q, Color c) {
    float a = q.angle * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
    Rgba8 col = Rgba8::from(c);
    SDL_Vertex v[4];
    const float cx[4] = {0, q.w, q.w, 0}, cy[4] = {0, 0, q.h, q.h};
    for (int i = 0; i < 4; ++i) {
        float dx = cx[i] - q.cx, dy = cy[i] - q.cy;
        v[i].position = {q.x + q.cx + dx * cs - dy * sn, q.y + q.cy + dx * sn + dy * cs};
        v[i].color = {col.r, col.g, col.b, col.a};
        v[i].tex_coord = {0, 0};
    }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
    if (log_) {
        Vertex lv[4];
        for (int i = 0; i < 4; ++i)
            lv[i] = {v[i].position.x, v[i].position.y, {col.r, col.g, col.b, col.a}, 0, 0};
        logTriangles(nullptr, 0, 0, lv, 4, idx, 6);
    }
}

void SdlRenderDevice::drawImage(const SpriteAsset* sprite, const ImageQuad& q) {
    ++stats_.images;
    if (q.w <= 0 || q.h <= 0) return;
    if (!sprite) {
        solid(q, q.color);
        return;
    }
    sprite->ensureLoaded();
    SpriteTexture* e = nullptr;
    SDL_Texture* t = nullptr;
    if (sprite->valid) {
        float fw = q.w / std::max(q.u1 - q.u0, 1e-3f), fh = q.h / std::max(q.v1 - q.v0, 1e-3f);
        t = spriteTexture(*sprite, fw, fh, &e);
    }
    if (!t) {
        solid(q, kMissing.withAlpha(q.color.a));
        return;
    }
    float cw = static_cast<float>(e->cw), ch = static_cast<float>(e->ch);
    // The software renderer copies a scaled or turned picture through a scratch surface the size
    // of its whole destination: a picture drawn far past the screen (a hostile declared size)
    // would ask for gigabytes. Only its part over the screen is drawn.
    const Vec2 out = outputSize();
    if (std::max(q.w, q.h) > std::max(kCopyLimit, 2 * std::max(out.x, out.y))) {
        ImageQuad part = q;
        if (narrowToScreen(part, out, (q.u1 - q.u0) * cw, (q.v1 - q.v0) * ch))
            drawPart(t, e->w, e->h, part, cw, ch);
        return;
    }
    if (int quarters = software_ && !q.flipX && !q.flipY ? quarterTurns(q.angle) : 0)
        if (SDL_Texture* turned = turnedTexture(*sprite, *e, quarters)) {
            drawTurned(turned, *e, quarters, q);
            return;
        }
    drawPart(t, e->w, e->h, q, cw, ch);
}

SDL_Texture* SdlRenderDevice::turnedTexture(const SpriteAsset& s, SpriteTexture& e, int quarters) {
    SDL_Texture*& t = e.turned[quarters - 1];
    if (t || rastersThisFrame_ >= kRasterBudget) return t;
    bool lent = false;
    SDL_Surface* img = raster(s, e.w, e.h, lent);
    if (!img) return nullptr;
    SDL_Surface* turned = turnSurface(img, quarters);
    if (!lent) SDL_FreeSurface(img);
    if (!turned) return nullptr;
    t = SDL_CreateTextureFromSurface(renderer_, turned);
    SDL_FreeSurface(turned);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

void SdlRenderDevice::drawTurned(SDL_Texture* t, const SpriteTexture& e, int quarters,
                                 const ImageQuad& q) {
    // The part shown, in the raster and then in its turned copy.
    const float cw = static_cast<float>(e.cw), ch = static_cast<float>(e.ch);
    const int sx = static_cast<int>(std::lround(q.u0 * cw)),
              sy = static_cast<int>(std::lround(q.v0 * ch));
    const int sw = std::max(1, static_cast<int>(std::lround(q.u1 * cw)) - sx),
              sh = std::max(1, static_cast<int>(std::lround(q.v1 * ch)) - sy);
    SDL_Rect src{sx, sy, sw, sh};
    if (quarters == 1) src = {e.h - sy - sh, sx, sh, sw};
    if (quarters == 2) src = {e.w - sx - sw, e.h - sy - sh, sw, sh};
    if (quarters == 3) src = {sy, e.w - sx - sw, sh, sw};
    // The quad's corners turned about its centre of rotation: an upright rectangle again.
    const float px = q.x + q.cx, py = q.y + q.cy;
    SDL_FPoint a = turnOffset(-q.cx, -q.cy, quarters),
               b = turnOffset(q.w - q.cx, q.h - q.cy, quarters);
    SDL_FRect dst{px + std::min(a.x, b.x), py + std::min(a.y, b.y), std::abs(b.x - a.x),
                  std::abs(b.y - a.y)};
    copy(t, 0, 0, src, dst, 0, {0, 0}, 0, q.color, false);
    // The log keeps the copy asked for: a bare program would turn the raster itself.
    if (log_)
        logCopy(e.texture, e.w, e.h, {sx, sy, sw, sh}, {q.x, q.y, q.w, q.h}, q.angle, {q.cx, q.cy},
                0, Rgba8::from(q.color));
}

void SdlRenderDevice::copy(SDL_Texture* t, int tw, int th, const SDL_Rect& src, SDL_FRect dst,
                           double angle, SDL_FPoint centre, int flip, Color color, bool logged) {
    if (log_ && logged) logCopy(t, tw, th, src, dst, angle, centre, flip, Rgba8::from(color));
    // The log keeps the copy asked for (above); the software renderer blits a copy drawn at its
    // texture's size pixel for pixel and
    // stretches any other; a size within a pixel of it is the same picture, so it is blitted.
    if (software_ && flip == 0 && angle == 0 && std::abs(dst.w - static_cast<float>(src.w)) < 1 &&
        std::abs(dst.h - static_cast<float>(src.h)) < 1) {
        dst = {std::round(dst.x + (dst.w - static_cast<float>(src.w)) * 0.5f),
               std::round(dst.y + (dst.h - static_cast<float>(src.h)) * 0.5f),
               static_cast<float>(src.w), static_cast<float>(src.h)};
    }
    tint(t, color);
    SDL_RenderCopyExF(renderer_, t, &src, &dst, angle, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderDevice::drawPart(SDL_Texture* t, int tw, int th, const ImageQuad& q, float cw,
                               float ch) {
    SDL_Rect src{static_cast<int>(std::lround(q.u0 * cw)), static_cast<int>(std::lround(q.v0 * ch)),
                 0, 0};
    src.w = std::max(1, static_cast<int>(std::lround(q.u1 * cw)) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround(q.v1 * ch)) - src.y);
    SDL_FRect dst{q.x, q.y, q.w, q.h};
    SDL_FPoint centre{q.cx, q.cy};
    int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
    copy(t, tw, th, src, dst, q.angle, centre, flip, q.color);
}

void SdlRenderDevice::drawGeometry(const SpriteAsset* sprite, float pixelSize,
                                   const Vertex* vertices, int count, const int* indices,
                                   int indexCount) {
    ++stats_.geometries;
    if (count <= 0) return;
    SDL_Texture* t = nullptr;
    int tw = 0, th = 0;
    if (sprite) {
        sprite->ensureLoaded();
        SpriteTexture* e = nullptr;
        if (sprite->valid) {
            float px = std::max(pixelSize, 1.0f);
            float aspect = sprite->pixelSize.y / sprite->pixelSize.x;
            t = spriteTexture(*sprite, px, px * aspect, &e);
        }
        if (t) {
            tw = e->w;
            th = e->h;
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
        }
    }
    static_assert(sizeof(Rgba8) == sizeof(SDL_Color));
    SDL_RenderGeometryRaw(renderer_, t, &vertices[0].x, sizeof(Vertex),
                          reinterpret_cast<const SDL_Color*>(&vertices[0].color), sizeof(Vertex),
                          &vertices[0].u, sizeof(Vertex), count, indices, indexCount, sizeof(int));
    if (log_) logTriangles(t, tw, th, vertices, count, indices, indexCount);
}

void SdlRenderDevice::drawText(const TextRequest& req, const TextPlacement& place) {
    ++stats_.texts;
    if (req.text.empty() || place.color.a <= 0) return;
    uint64_t key = hashText(req);
    auto it = texts_.find(key);
    if (it != texts_.end() && (it->second.text != req.text || it->second.size != req.pixelSize ||
                               it->second.bold != req.bold || it->second.wrap != req.wrapWidth ||
                               it->second.align != req.align)) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        texts_.erase(it);
        it = texts_.end();
    }
    if (it == texts_.end()) {
        TextTexture e{std::string(req.text),
                      req.pixelSize,
                      req.wrapWidth,
                      req.bold,
                      req.align,
                      nullptr,
                      0,
                      0,
                      frame_};
        SDL_Surface* s = textBatch_ ? textBatch_->take(req) : nullptr;
        if (s) {
            ++stats_.lentTexts;
        } else {
            FontLibrary& fonts = FontLibrary::instance();
            fonts.layout(req.text, req.pixelSize, req.bold, req.wrapWidth, layout_);
            s = fonts.render(req.text, layout_, req.align);
        }
        if (s) {
            e.texture = SDL_CreateTextureFromSurface(renderer_, s);
            e.w = s->w;
            e.h = s->h;
            SDL_FreeSurface(s);
            if (e.texture) {
                SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
            }
        }
        ++stats_.textRenders;
        it = texts_.emplace(key, std::move(e)).first;
    }
    TextTexture& e = it->second;
    e.lastFrame = frame_;
    if (!e.texture) return;
    float w = static_cast<float>(e.w) * place.scale.x, h = static_cast<float>(e.h) * place.scale.y;
    SDL_FRect dst{place.anchor.x - place.anchorFraction.x * w,
                  place.anchor.y - place.anchorFraction.y * h, w, h};
    SDL_FPoint centre{place.pivot.x - dst.x, place.pivot.y - dst.y};
    copy(e.texture, e.w, e.h, {0, 0, e.w, e.h}, dst, place.angle, centre, 0, place.color);
}

void SdlRenderDevice::setClip(const ClipRect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (log_) log_->steps.push_back({CopyLog::Step::NoClip});
        return;
    }
    SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
    if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};  // nothing shows
    SDL_RenderSetClipRect(renderer_, &r);
    if (log_) {
        CopyLog::Step st;
        st.kind = CopyLog::Step::Clip;
        st.src = r;
        log_->steps.push_back(st);
    }
}

SDL_Surface* SdlRenderDevice::capture() const {
    Vec2 size = outputSize();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    if (surface_) {
        SDL_RenderFlush(renderer_);
        SDL_BlitSurface(surface_, nullptr, out, nullptr);
    } else if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels,
                                    out->pitch) != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

bool SdlRenderDevice::savePng(const std::string& path) const {
    SDL_Surface* s = capture();
    if (!s) {
        log(LogLevel::Warning, "cannot read the picture for %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    // Opaque, whatever the blending left in the alpha channel.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(s);
    const ImageLibrary* images = ImageLibrary::get();
    bool ok = rgb && images && images->SavePNG(rgb, path.c_str()) == 0;
    if (!ok) log(LogLevel::Warning, "cannot save %s: %s", path.c_str(), SDL_GetError());
    if (rgb) SDL_FreeSurface(rgb);
    return ok;
}

}  // namespace eng
