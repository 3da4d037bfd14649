/*
 * Turns a frame's draw calls into raster and text requests. Images and geometry both go through
 * want(), which converts the size on screen into a raster size and adds it to the batch; texts
 * pass straight to the text batch, if there is one.
 */
#include "engine/render/RasterGather.h"

#include <algorithm>

#include "engine/render/RasterBatch.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/TextBatch.h"

namespace eng {

RasterGather::RasterGather(RasterBatch& batch, Vec2 output, int maxTexture, TextBatch* texts)
    : batch_(batch), output_(output), maxTexture_(maxTexture), texts_(texts) {}

void RasterGather::want(const SpriteAsset& sprite, float w, float h) {
    sprite.ensureLoaded();
    if (!sprite.valid) return;
    int rw = 0, rh = 0;
    // RasterBatch::find() matches width and height exactly, so the size must come from the
    // device's own rule.
    SdlRenderDevice::firstRaster(sprite, w, h, maxTexture_, rw, rh);
    batch_.add(sprite, rw, rh);
}

void RasterGather::drawImage(const SpriteAsset* sprite, const ImageQuad& q) {
    if (!sprite || q.w <= 0 || q.h <= 0) return;
    // The quad may show part of the picture: u from 0 to 0.5 across 100 pixels asks for a whole
    // 200 wide. The floor avoids dividing by zero.
    want(*sprite, q.w / std::max(q.u1 - q.u0, 1e-3f), q.h / std::max(q.v1 - q.v0, 1e-3f));
}

void RasterGather::drawGeometry(const SpriteAsset* sprite, float pixelSize, const Vertex*,
                                int count, const int*, int) {
    if (!sprite || count <= 0) return;
    // Loading comes first because pixelSize is read below, before want() is reached.
    sprite->ensureLoaded();
    if (!sprite->valid) return;
    const float px = std::max(pixelSize, 1.0f);
    // A 200 x 100 picture at 64 pixels asks for 64 x 32.
    want(*sprite, px, px * sprite->pixelSize.y / sprite->pixelSize.x);
}

void RasterGather::drawText(const TextRequest& text, const TextPlacement& place) {
    // As the SDL device skips them.
    if (!texts_ || text.text.empty() || place.color.a <= 0) return;
    texts_->add(text);
}

}  // namespace eng
