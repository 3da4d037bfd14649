/*
 * Turns each draw call into a count and, while `record` is on, an entry that keeps call order.
 * begin() empties the list but does not reset the counts, so records() covers only what came since
 * the last begin().
 */
#include "engine/render/NullRenderDevice.h"

namespace eng {

void NullRenderDevice::begin(Color clear) {
    clear_ = clear;
    records_.clear();
}

void NullRenderDevice::drawImage(const SpriteAsset* sprite, const ImageQuad& q) {
    ++stats_.images;
    if (record) records_.push_back({Record::Kind::Image, sprite, q, 0, {}, {}, {}});
}

void NullRenderDevice::drawGeometry(const SpriteAsset* sprite, float, const Vertex*, int count,
                                    const int*, int) {
    ++stats_.geometries;
    if (record) records_.push_back({Record::Kind::Geometry, sprite, {}, count, {}, {}, {}});
}

void NullRenderDevice::drawText(const TextRequest& text, const TextPlacement& place) {
    ++stats_.texts;
    if (record)
        records_.push_back({Record::Kind::Text, nullptr, {}, 0, std::string(text.text), place, {}});
}

// A null clip is stored with width and height -1, which tells it apart from an empty clip of width
// 0.
void NullRenderDevice::setClip(const ClipRect* clip) {
    if (record)
        records_.push_back(
            {Record::Kind::Clip, nullptr, {}, 0, {}, {}, clip ? *clip : ClipRect{0, 0, -1, -1}});
}

}  // namespace eng
